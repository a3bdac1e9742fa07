/*
 * Stores accounts, sessions, records, events and failures in one SQLite file. The constructor
 * opens the file and applies the schema; after that each method takes the mutex, prepares a
 * Statement, binds its values in order and steps it. Database errors leave as CloudStorageError,
 * while constraint failures are returned by Run for the caller to judge. Times come in as
 * arguments, so the class reads no clock and only needs its callers to use one unit throughout.
 */
#include "services/SqliteCloudStorage.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

namespace {}  // namespace

// One prepared statement, bound by position, finalised when it goes.
class SqliteCloudStorage::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // When preparing fails, SQLite leaves the statement null. The throw skips the destructor,
        // and there is nothing to finalise.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(std::string_view text) {
        // SQLite numbers parameters from 1, hence the increment before use; calls must follow the
        // order of the question marks. SQLITE_TRANSIENT makes SQLite copy the text, so the view
        // need not outlive the call.
        Check(sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, ++index_, value));
        return *this;
    }
    // True while a row is there.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail();
    }
    // Runs to the end; the sqlite result code (SQLITE_DONE or a constraint failure).
    int Run() {
        const int rc = sqlite3_step(stmt_);
        // The low byte holds the primary code, so extended constraint codes match as well: 2067 &
        // 0xff is 19, which is SQLITE_CONSTRAINT.
        if (rc == SQLITE_DONE || (rc & 0xff) == SQLITE_CONSTRAINT) return rc;
        Fail();
    }
    std::string Text(int col) const {
        // The text is fetched before its length, because fetching may convert the value and the
        // byte count must describe the converted form. A NULL column gives an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail();
    }
    [[noreturn]] void Fail() {
        // The message belongs to the connection and the next call on it may replace it, so this
        // must directly follow the failed call, with the mutex still held.
        throw CloudStorageError(std::string("cloud storage: ") + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

SqliteCloudStorage::SqliteCloudStorage(const std::filesystem::path& file) {
    std::error_code ec;
    // An error here is not checked, because a folder that is still missing makes the open below
    // fail with a proper message.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message and must be closed.
        // The text is copied first, and the closing is done here because the destructor does not
        // run after a constructor throws.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw CloudStorageError("cloud storage: cannot open " + file.string() + ": " + why);
    }
    // Waits up to 5000 ms for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    char* err = nullptr;
    // Runs at every open. SQLite keeps foreign_keys per connection, so it has to be switched on
    // each time, and FULL makes commits wait for the disk even in WAL mode.
    const std::string setup =
        std::string(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;") +
        CloudSchemaSql("INTEGER", "INTEGER PRIMARY KEY");
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied before sqlite3_free releases SQLite's own buffer.
        const std::string why = err ? err : "unknown error";
        sqlite3_free(err);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw CloudStorageError("cloud storage: cannot set up " + file.string() + ": " + why);
    }
}

SqliteCloudStorage::~SqliteCloudStorage() { sqlite3_close_v2(db_); }

bool SqliteCloudStorage::CreateAccount(const StoredAccount& account, std::int64_t now) {
    // Declared before the statement and so released after it: the statement is finalised while the
    // mutex is still held. The other methods keep the same order.
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO accounts(uid, email, password_hash, created_at) VALUES (?, ?, ?, ?)");
    s.Bind(account.uid).Bind(account.email).Bind(account.passwordHash).Bind(now);
    // False means that the row broke a constraint of the table and nothing was added; any other
    // failure throws.
    return s.Run() == SQLITE_DONE;
}

std::optional<StoredAccount> SqliteCloudStorage::FindAccount(std::string_view email) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT uid, email, password_hash FROM accounts WHERE email = ?");
    s.Bind(email);
    if (!s.Step()) return std::nullopt;
    return StoredAccount{s.Text(0), s.Text(1), s.Text(2)};
}

void SqliteCloudStorage::AddSession(std::string_view tokenHash, std::string_view uid,
                                    std::int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO sessions(token_hash, uid, expires_at) VALUES (?, ?, ?)");
    s.Bind(tokenHash).Bind(uid).Bind(expiresAt);
    // The caller gets no result to test, so here a constraint failure also becomes an exception.
    if (s.Run() != SQLITE_DONE) throw CloudStorageError("cloud storage: session not stored");
}

std::optional<std::string> SqliteCloudStorage::SessionAccount(std::string_view tokenHash,
                                                              std::int64_t now) {
    std::lock_guard lock(mutex_);
    // The expiry moment itself is too late: a session with expires_at 100 is found at 99 but not
    // at 100. Unknown and expired tokens both give nullopt.
    Statement s(db_, "SELECT uid FROM sessions WHERE token_hash = ? AND expires_at > ?");
    s.Bind(tokenHash).Bind(now);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

void SqliteCloudStorage::PutRecord(std::string_view uid, std::string_view json, std::int64_t now) {
    std::lock_guard lock(mutex_);
    // Insert and overwrite are one statement, so an account has one record and a second write
    // replaces its text and time.
    Statement s(
        db_,
        "INSERT INTO records(uid, json, updated_at) VALUES (?, ?, ?) "
        "ON CONFLICT(uid) DO UPDATE SET json = excluded.json, updated_at = excluded.updated_at");
    s.Bind(uid).Bind(json).Bind(now);
    if (s.Run() != SQLITE_DONE) throw CloudStorageError("cloud storage: record not stored");
}

std::optional<std::string> SqliteCloudStorage::GetRecord(std::string_view uid) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT json FROM records WHERE uid = ?");
    s.Bind(uid);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

void SqliteCloudStorage::AddEvent(std::string_view name, std::string_view uid, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO events(name, uid, at) VALUES (?, ?, ?)");
    s.Bind(name).Bind(uid).Bind(now);
    s.Run();
}

std::int64_t SqliteCloudStorage::CountEvents(std::string_view name) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM events WHERE name = ?");
    s.Bind(name);
    // COUNT(*) yields a row even when nothing matches, so an unknown name gives 0.
    return s.Step() ? s.Int(0) : 0;
}

void SqliteCloudStorage::AddFailure(std::string_view scope, std::string_view key,
                                    std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO failures(scope, key, at) VALUES (?, ?, ?)");
    s.Bind(scope).Bind(key).Bind(now);
    s.Run();
}

int SqliteCloudStorage::CountFailures(std::string_view scope, std::string_view key,
                                      std::int64_t since) {
    std::lock_guard lock(mutex_);
    // The lower bound is included: with since at 100, a failure at 100 counts and one at 99 does
    // not.
    Statement s(db_, "SELECT COUNT(*) FROM failures WHERE scope = ? AND key = ? AND at >= ?");
    s.Bind(scope).Bind(key).Bind(since);
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

void SqliteCloudStorage::ClearFailures(std::string_view scope, std::string_view key) {
    std::lock_guard lock(mutex_);
    // Removes the pair's failures whatever their age; the same key under another scope keeps its
    // own. Having none to delete is no error.
    Statement s(db_, "DELETE FROM failures WHERE scope = ? AND key = ?");
    s.Bind(scope).Bind(key);
    s.Run();
}
