#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrefBackend.h"
#include "platform/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Which of SQLite's side files were beside a store file before it was opened.
struct CompanionsFound;

// Keeps entries in one SQLite file, table prefs(key, type, value): ints as INTEGER, floats
// as REAL (a float widened to double and narrowed back is exact), text as TEXT. A NaN
// float is kept as its 32-bit pattern in an INTEGER, because SQLite turns a NaN REAL into
// NULL. The file runs in WAL mode with synchronous=NORMAL: a commit survives the game
// crashing or being killed at any moment, and the file is never left half-written.
// Checkpoints run on a thread of their own (WalCheckpointer) once the WAL holds
// kCheckpointFrames pages, so a commit pays only for its own writes.
class SqlitePrefBackend : public PrefBackend {
public:
    // The layout this build writes, kept in PRAGMA user_version.
    static constexpr int kSchemaVersion = 1;
    // WAL pages (a megabyte) after which a checkpoint is asked for; at 16 times as many,
    // when commits come too fast for the checkpoints to catch up, the commit copies back.
    static constexpr int kCheckpointFrames = 256;

    // Opens (creating if needed, with its parent folders) the store file.
    //
    // A file that is not a database, is damaged, or holds no readable preference table is
    // reported with a Log::Error naming both paths and renamed, with its -wal/-shm/-journal
    // companions, to "<file>.corrupt-YYYYMMDD-HHMMSS"; it is never written to, deleted or
    // overwritten. A new store then starts in `file`, and `notice` (if given) receives a
    // one-line explanation for the player; otherwise it is left empty.
    //
    // Rows of a damaged file that still read are carried into the new store, and the notice
    // says how many.
    //
    // A store that cannot be written is opened read-only, with a Log::Error and a notice,
    // and is never touched: its file, side files or folder are write-protected, or another
    // copy of the program has it open (each open store holds a lock on "<file>.lock").
    //
    // Returns nullptr, with a Log::Error and a notice, when the file cannot be used at all:
    // it was written by a newer version of the game (left untouched, so that version still
    // finds it), the folder or file cannot be opened, or a damaged file cannot be moved
    // aside. PrefStore then keeps entries for the session only.
    static std::unique_ptr<SqlitePrefBackend> Open(const std::filesystem::path& file,
                                                   std::string* notice = nullptr);
    ~SqlitePrefBackend() override;
    SqlitePrefBackend(const SqlitePrefBackend&) = delete;
    SqlitePrefBackend& operator=(const SqlitePrefBackend&) = delete;

    // Rows that do not hold a value of their stated type are skipped with a warning.
    std::vector<std::pair<std::string, PrefValue>> LoadAll() override;
    bool Commit(bool clearAll, const std::vector<Change>& changes) override;

    bool Writable() const override { return !readOnly_; }

    const std::filesystem::path& File() const { return file_; }

private:
    SqlitePrefBackend(sqlite3* db, std::filesystem::path file, bool readOnly, int lockFd);
    // The parts of Open: a store that is only read (`busy`: another copy holds it), and a
    // damaged file moved aside for a new store with what could be saved from it. Each
    // takes over `lockFd`.
    static std::unique_ptr<SqlitePrefBackend> OpenReadOnly(const std::filesystem::path& file,
                                                           bool busy, int lockFd,
                                                           std::string* notice);
    static std::unique_ptr<SqlitePrefBackend> ReplaceDamaged(const std::filesystem::path& file,
                                                             const std::string& reason,
                                                             const CompanionsFound& companions,
                                                             int lockFd, std::string* notice);
    bool Prepare();
    // Runs one prepared statement to completion and resets it.
    bool Run(sqlite3_stmt* stmt);
    // Binds key, type and value as parameters `at`, `at`+1, `at`+2; false if they are
    // too large to bind.
    static bool Bind(sqlite3_stmt* stmt, int at, const std::string& key, const PrefValue& value);
    bool Apply(bool clearAll, const std::vector<Change>& changes);
    // Writes `count` entries (at most kBatchRows) in one statement.
    bool WriteRows(const Change* first, int count);
    // The statement writing `count` rows, prepared the first time it is needed.
    sqlite3_stmt* UpsertFor(int count);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // One statement per number of rows written at once: a commit of a hundred entries
    // runs two statements rather than a hundred.
    static constexpr int kBatchRows = 64;
    std::array<sqlite3_stmt*, kBatchRows + 1> upserts_{};
    std::vector<sqlite3_stmt*> bound_;  // upserts that hold bindings of this commit
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int frames);

    std::unique_ptr<WalCheckpointer> checkpointer_;
    bool readOnly_ = false;
    int lockFd_ = -1;        // the held "<file>.lock", or -1
    std::string lastError_;  // first failure of the commit under way
    bool failing_ = false;
};

}  // namespace eng
