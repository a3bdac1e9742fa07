/*
 * Exercises the SQLite store for saved preferences against real files: round trips, batched
 * commits, damage, locks, read-only places and writers killed in mid-run. Each test works in a
 * temporary folder of its own, writes through PrefStore or directly through a backend, then opens
 * the file again and compares what loads with a map of expected entries. Besides the entries, many
 * tests check the two channels by which a backend reports trouble: the notice string filled by
 * Open and the error entries in the shared Log. A store must be closed before it is opened again
 * for writing, so blocks and reset calls mark where each one ends.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/ReadOnlyPlaces.h"
#include "platform/SqlitePrefBackend.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Entries = std::map<std::string, PrefValue>;

// Binary mode keeps each byte as stored, which the before-and-after comparisons need. A missing
// file gives an empty string, just like an empty file, so callers that care check for existence
// first.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content. The stream is flushed and closed on return, so the next open sees
// all the bytes.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file through a connection of its own, as another program would.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns only from this helper, not from the test that called it; the caller
    // has to check HasFatalFailure if it must stop.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // One call runs all statements in the string, separated by semicolons, and stops at the first
    // that fails. The message must be released with sqlite3_free, which accepts null when there
    // was no error.
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Going through a sorted map makes comparisons independent of the order in which rows are read. If
// a key were delivered twice, emplace would keep the first value.
Entries Load(PrefBackend& backend) {
    Entries out;
    for (auto& [k, v] : backend.LoadAll()) out.emplace(k, v);
    return out;
}

// Collects the error entries logged since the last Log::Reset, so tests that count errors reset
// the log just before the step they measure.
std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : Log::Peek()) {
        if (e.level == LogLevel::Error) out.push_back(e.text);
    }
    return out;
}

// Gives each test an empty log and a folder of its own, so that neither files nor log entries
// carry over from one test to the next.
class SqlitePrefBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        std::string tmpl = (fs::temp_directory_path() / "brittle-prefs-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder, so it needs a writable
        // buffer, and dir_ can be taken from tmpl only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override {
        // The error_code overload reports failure without throwing, so a folder that cannot be
        // removed does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A store over the file, opened without complaint.
    std::unique_ptr<PrefStore> OpenStore() {
        // An empty notice means a plain, writable open: the tests below get a text when the file
        // was moved aside, is in use elsewhere or cannot be written. EXPECT is used because ASSERT
        // needs a function that returns void.
        std::string notice;
        auto backend = SqlitePrefBackend::Open(file_, &notice);
        EXPECT_NE(backend, nullptr);
        EXPECT_EQ(notice, "");
        return std::make_unique<PrefStore>(std::move(backend));
    }

    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
                out.push_back(e.path());
            }
        }
        // Sorting puts a database before its companions, since a name sorts ahead of longer names
        // that begin with it: X comes before X-shm and X-wal. Callers rely on this when they take
        // element 0 as the database itself.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    // Need not exist yet. A test may point it elsewhere before the first open, as the one for
    // nested folders does.
    fs::path file_;
};

TEST_F(SqlitePrefBackendTest, EveryTypeSurvivesReopenExactly) {
    // The values are ones that a careless conversion would change. SQLite turns a NaN bound as
    // REAL into NULL, -0.0 equals 0.0 under ==, and 0xffc0beef is a negative NaN whose low bits
    // must come back too. The text with a zero byte is built with length 3, as it would otherwise
    // end after "a".
    const Entries values = {
        {"int.max", PrefValue::Int(std::numeric_limits<std::int32_t>::max())},
        {"int.min", PrefValue::Int(std::numeric_limits<std::int32_t>::min())},
        {"int.zero", PrefValue::Int(0)},
        {"f.tenth", PrefValue::Float(0.1f)},
        {"f.whole", PrefValue::Float(3.0f)},
        {"f.negzero", PrefValue::Float(-0.0f)},
        {"f.denorm", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
        {"f.max", PrefValue::Float(std::numeric_limits<float>::max())},
        {"f.inf", PrefValue::Float(std::numeric_limits<float>::infinity())},
        {"f.-inf", PrefValue::Float(-std::numeric_limits<float>::infinity())},
        {"f.nan", PrefValue::Float(std::numeric_limits<float>::quiet_NaN())},
        {"f.nanpayload", PrefValue::Float(std::bit_cast<float>(0xffc0beefu))},
        {"t.empty", PrefValue::Text("")},
        {"t.nul", PrefValue::Text(std::string("a\0b", 3))},
        {"t.utf8", PrefValue::Text("Gold \xe2\x98\x85 \xf0\x9f\x92\xb0")},
        {"t.number", PrefValue::Text("1.7976931348623157E+308")},
        {"t.long", PrefValue::Text(std::string(100000, 'q'))},
        {"", PrefValue::Text("empty key")},
    };
    {
        // The block ends before the file is opened again: a store still open would make the next
        // one read-only, and only a fresh connection proves that the values reached the disk.
        auto store = OpenStore();
        for (const auto& [k, v] : values) {
            switch (v.type) {
                case PrefType::Int: store->SetInt(k, v.i); break;
                case PrefType::Float: store->SetFloat(k, v.f); break;
                case PrefType::Text: store->SetString(k, v.s); break;
            }
        }
        ASSERT_TRUE(store->Save());
    }
    auto backend = SqlitePrefBackend::Open(file_);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(Load(*backend), values);  // PrefValue compares floats by bit pattern
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePrefBackendTest, DeletionsAndTypeChangesPersist) {
    {
        auto store = OpenStore();
        for (const char* k : {"a", "b", "c"}) store->SetInt(k, 1);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = OpenStore();
        // Of the three rows on disk, one is deleted, one changes from Int to Text under the same
        // key, and "c" is left alone and must survive a save that does not mention it.
        store->DeleteKey("a");
        store->SetString("b", "now text");
        ASSERT_TRUE(store->Save());
    }
    // The backend is a temporary that dies at the end of this statement, which frees the file for
    // the writable open in the next block.
    EXPECT_EQ(Load(*SqlitePrefBackend::Open(file_)),
              (Entries{{"b", PrefValue::Text("now text")}, {"c", PrefValue::Int(1)}}));
    {
        // DeleteAll then writes in the same frame: the writes survive, nothing else.
        auto store = OpenStore();
        // The file holds "b" and "c" here. Clearing must take effect before the new writes: "b"
        // goes, "c" returns as 2 and "d" is added. Clearing last would lose both writes.
        store->DeleteAll();
        store->SetInt("c", 2);
        store->SetFloat("d", 0.5f);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(Load(*SqlitePrefBackend::Open(file_)),
              (Entries{{"c", PrefValue::Int(2)}, {"d", PrefValue::Float(0.5f)}}));
    {
        auto store = OpenStore();
        // A clear with no writes after it still has to count as a change, or Save would leave "c"
        // and "d" on disk.
        store->DeleteAll();
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(Load(*SqlitePrefBackend::Open(file_)).empty());
}

// Writes go in batches of rows: runs longer than a batch, deletions between runs, new
// keys beside existing ones and a key given twice must all land as one by one would.
TEST_F(SqlitePrefBackendTest, LongCommitsLandAsTheirChangesInOrder) {
    auto backend = SqlitePrefBackend::Open(file_);
    ASSERT_TRUE(backend);
    std::vector<PrefBackend::Change> changes;
    Entries want;
    // 150 writes with no deletion between them form a single long run, all of new keys.
    for (int i = 0; i < 150; ++i) {
        const std::string key = "k" + std::to_string(i);
        changes.push_back({key, PrefValue::Int(i)});
        want[key] = PrefValue::Int(i);
    }
    ASSERT_TRUE(backend->Commit(false, changes));
    ASSERT_EQ(Load(*backend), want);

    changes.clear();
    for (int i = 0; i < 140; ++i) {
        // 3 and 200 share no factor, so 140 steps give 140 different keys. Step 1 gives k3, which
        // exists; step 50 gives k150, which is new; step 67 wraps round to k1.
        const std::string key = "k" + std::to_string(i * 3 % 200);  // old and new keys
        // Hits steps 44, 89 and 134, which delete k132, k67 and k2, all present from the first
        // commit. The writes are thus cut into three runs of 44 and a short last one.
        if (i % 45 == 44) {
            changes.push_back({key, std::nullopt});
            want.erase(key);
        } else {
            PrefValue v =
                i % 2 ? PrefValue::Text("t" + std::to_string(i)) : PrefValue::Float(0.5f * i);
            changes.push_back({key, v});
            want[key] = v;
        }
    }
    // Step 1 already set k3 to the text "t1". The later change has to win, in type as well as in
    // value.
    changes.push_back({"k3", PrefValue::Int(-1)});  // again, later in the same commit
    want["k3"] = PrefValue::Int(-1);
    // Rows of the first commit that are not named here must stay, which is why want was not
    // cleared along with changes.
    ASSERT_TRUE(backend->Commit(false, changes));
    EXPECT_EQ(Load(*backend), want);
    // Closing first makes the last check read from the file through a new connection, not from any
    // state the old backend held.
    backend.reset();
    EXPECT_EQ(Load(*SqlitePrefBackend::Open(file_)), want);
}

TEST_F(SqlitePrefBackendTest, OpenCreatesMissingFoldersAndUsesWal) {
    file_ = dir_ / "nested" / "deeper" / "prefs.db";
    {
        auto store = OpenStore();
        store->SetInt("k", 1);
        ASSERT_TRUE(store->Save());
        // Checked while the store is still open, because SQLite removes the WAL file when the last
        // connection closes cleanly.
        EXPECT_TRUE(fs::exists(file_.string() + "-wal"));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // Statements must be finalized before sqlite3_close, which refuses to close a connection that
    // still has some. The text read above is valid only until this point.
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), SqlitePrefBackend::kSchemaVersion);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Builds a store file of several pages, closed cleanly, and returns its bytes.
std::string ValidStoreBytes(const fs::path& file) {
    {
        // The inner block closes the store before the file is read: until the WAL is folded back
        // on close, the main file may lack the newest rows. 400 values of 200 bytes make 80000
        // bytes of text, enough for many pages.
        auto backend = SqlitePrefBackend::Open(file);
        PrefStore store(std::move(backend));
        for (int n = 0; n < 400; ++n) {
            store.SetString("key" + std::to_string(n),
                            std::string(200, static_cast<char>('a' + n % 26)));
        }
        store.Save();
    }
    return ReadFile(file);
}

TEST_F(SqlitePrefBackendTest, UnreadableFileIsMovedAsideAndAFreshStoreWorks) {
    // One kind of unusable file: the name appears in failure messages, and make puts the file,
    // with any companions, at the given path.
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& f) {
             // The fixed seed gives the same bytes on each run, so a failure can be repeated.
             std::mt19937 rng(42);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             WriteFile(f, bytes);
         }},
        {"short text file", [](const fs::path& f) { WriteFile(f, "not a database\n"); }},
        {"wrong table shape",
         [](const fs::path& f) {
             // A valid SQLite file with a table of the right name but other columns: the name
             // alone must not be enough to accept it.
             Sql(f, "CREATE TABLE prefs(name TEXT, amount REAL); INSERT INTO prefs VALUES('x', 1)");
         }},
        {"another program's database",
         [](const fs::path& f) {
             // The version number is set, but there is no prefs table, so a matching version alone
             // must not pass either.
             Sql(f, "CREATE TABLE songs(title TEXT); PRAGMA user_version=1");
         }},
        {"truncated store",
         [](const fs::path& f) {
             const std::string bytes = ValidStoreBytes(f);
             // Over 16384 bytes means that the half kept exceeds 8192. The first page, with the
             // file header, stays whole and the loss shows only further in.
             ASSERT_GT(bytes.size(), 16384u);
             WriteFile(f, bytes.substr(0, bytes.size() / 2));
         }},
        {"store with a damaged page",
         [](const fs::path& f) {
             // Page 1, with the header and the schema, is untouched, so the file still looks like
             // a proper database until its table is read.
             std::string bytes = ValidStoreBytes(f);
             // Page 2 onward are the table's b-tree pages: scribble over one's header.
             for (std::size_t n = 4096; n < 4096 + 64; ++n) bytes[n] = '\xff';
             WriteFile(f, bytes);
         }},
        {"damaged store with the WAL of a crashed run",
         [](const fs::path& f) {
             ValidStoreBytes(f);
             // A run that died after committing, before any checkpoint...
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
             // Closing the last connection would normally copy the WAL into the database and
             // delete it. This setting leaves the WAL in place, as a crash would.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             const int rc = sqlite3_exec(db, "UPDATE prefs SET value = 'x' WHERE key = 'key1'",
                                         nullptr, nullptr, nullptr);
             // The connection is closed before rc is checked, so a failed ASSERT cannot return
             // with it still open.
             sqlite3_close(db);
             ASSERT_EQ(rc, SQLITE_OK);
             ASSERT_GT(fs::file_size(f.string() + "-wal"), 0u);
             // ...on a disk that then damaged the table's root page.
             std::string bytes = ReadFile(f);
             for (std::size_t n = 4096; n < 4096 + 64; ++n) bytes[n] = '\xff';
             WriteFile(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in a new folder; otherwise copies moved aside by the case before would
        // be counted in this one. The first pass replaces the folder the framework has just made.
        TearDown();
        SetUp();
        c.make(file_);
        // An ASSERT that fails inside SetUp or a case's make ends only that function, so the test
        // has to stop itself here.
        if (HasFatalFailure()) return;
        std::map<std::string, std::string> original;  // file name suffix -> bytes
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path p = file_.string() + suffix;
            if (fs::exists(p)) original[suffix] = ReadFile(p);
        }
        // Building some cases opens a real store, which may log. The count of exactly one error
        // further down must cover only the open under test.
        Log::Reset();

        std::string notice;
        auto backend = SqlitePrefBackend::Open(file_, &notice);
        ASSERT_NE(backend, nullptr);
        // In these cases nothing can be salvaged, even from the damaged stores, since the damage
        // is at the root of the table and not in one leaf.
        EXPECT_TRUE(Load(*backend).empty());

        // The file and the companions it had, and nothing else. The -shm file is only an
        // index that any reader refreshes, so it is moved along but may differ.
        const auto moved = MovedAside();
        // Must come before moved[0] is used. It also shows that a companion is moved only if it
        // existed.
        ASSERT_EQ(moved.size(), original.size());
        for (const auto& [suffix, bytes] : original) {
            const std::string kept = ReadFile(moved[0].string() + suffix);
            if (std::string(suffix) != "-shm") {
                // Comparing inside EXPECT_TRUE keeps a failure to one line instead of printing two
                // binary files.
                EXPECT_TRUE(kept == bytes) << "prefs.db" << suffix << " changed";
            }
        }
        const std::string name = moved[0].filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix. The next check compares lengths only: a name that is still free gets the
        // time and nothing after it.
        EXPECT_EQ(name.rfind("prefs.db.corrupt-", 0), 0u) << name;
        EXPECT_EQ(name.size(), std::string("prefs.db.corrupt-YYYYMMDD-HHMMSS").size()) << name;
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(moved[0].string()), std::string::npos) << errors[0];
        EXPECT_NE(notice, "");
        EXPECT_NE(notice.find(name), std::string::npos) << notice;
        EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;

        {
            // The store owns the backend from here, and the end of the block closes both.
            // OpenStore below expects an empty notice, which it would not get while this one was
            // open.
            PrefStore store(std::move(backend));
            store.SetInt("fresh", 1);
            ASSERT_TRUE(store.Save());
        }
        auto again = OpenStore();
        EXPECT_EQ(again->GetInt("fresh"), 1);
        // The replacement must open as a normal store: a higher count would mean it had been moved
        // aside as well.
        EXPECT_EQ(MovedAside().size(), original.size());
    }
}

TEST_F(SqlitePrefBackendTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    for (int n = 0; n < 3; ++n) {
        // The backend opened in the last pass is already closed, so this overwrites the fresh
        // store it made with new garbage for the next open to reject.
        WriteFile(file_, "garbage " + std::to_string(n));
        ASSERT_NE(SqlitePrefBackend::Open(file_), nullptr);
    }
    // All three land in the same second or two: each keeps its own bytes.
    std::vector<std::string> kept;
    for (const auto& p : MovedAside()) kept.push_back(ReadFile(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST_F(SqlitePrefBackendTest, UnusableStoreIsLeftWhereItIs) {
    // A readable store with a schema version above the supported one. It is not damaged, so it has
    // to stay in place with its bytes unchanged.
    Sql(file_,
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('gold', 0, 5); PRAGMA user_version = 99");
    const std::string original = ReadFile(file_);
    std::string notice;
    EXPECT_EQ(SqlitePrefBackend::Open(file_, &notice), nullptr);
    EXPECT_NE(notice, "");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("newer"), std::string::npos) << Errors()[0];
    EXPECT_EQ(ReadFile(file_), original);
    EXPECT_TRUE(MovedAside().empty());

    // A folder where the file should be is not damage either: nothing is moved.
    const fs::path folder = dir_ / "folder.db";
    fs::create_directory(folder);
    // Drops the error from the first half, so that the count below belongs to the folder alone.
    Log::Reset();
    EXPECT_EQ(SqlitePrefBackend::Open(folder, &notice), nullptr);
    EXPECT_NE(notice, "");
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqlitePrefBackendTest, RowsOfTheWrongStorageAreSkippedNotFatal) {
    // Only "good" fits its type. The others are text under type 0, 5000000000, which is above the
    // 32-bit maximum of 2147483647, NULL under type 1, and the unknown type 9. Each of the four is
    // dropped with one warning and the file stays in use.
    Sql(file_,
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
        "WITHOUT ROWID; PRAGMA user_version = 1;"
        "INSERT INTO prefs VALUES('good', 0, 7), ('textint', 0, 'seven'), "
        "('big', 0, 5000000000), ('nullfloat', 1, NULL), ('what', 9, 1)");
    auto backend = SqlitePrefBackend::Open(file_);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(Load(*backend), (Entries{{"good", PrefValue::Int(7)}}));
    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for any other level.
    for (const auto& e : Log::Peek()) warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 4);
}

TEST_F(SqlitePrefBackendTest, FailedCommitWritesNothingAndIsRetried) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());

    // A commit that fails halfway must roll back what it had written.
    Sql(file_,
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    // This write is acceptable by itself. If the commit were not all or nothing, 2 would be on
    // disk after "refused" is rejected.
    store->SetInt("a", 2);
    store->SetInt("refused", 1);
    EXPECT_FALSE(store->Save());
    // The retry fails for the same reason but must not log again: the error count stays at 1, so a
    // store that saves often does not flood the log.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(store->HasPendingChanges());
    // The first store is still open, so this second backend can only read, which is enough to see
    // that "a" is still 1.
    EXPECT_EQ(Load(*SqlitePrefBackend::Open(file_)), (Entries{{"a", PrefValue::Int(1)}}));

    // Another program holding the write lock: the commit gives up after the busy timeout.
    Sql(file_, "DROP TRIGGER refuse");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything. Readers could go on,
    // but another writer has to wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Save());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing was set again since the first failure. Both changes must have been kept through
    // three failed saves to be written now.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(Load(*SqlitePrefBackend::Open(file_)),
              (Entries{{"a", PrefValue::Int(2)}, {"refused", PrefValue::Int(1)}}));
}

// What pref_writer stores for iteration i; it documents the same list.
Entries WriterEntries(int i) {
    // The padding depends on i and on the length so far, so each iteration has its own text. For i
    // = 1 the start is 12 characters long, and the first number added is 1 * 7 + 12 = 19. Any
    // change here has to be made in pref_writer too.
    std::string text = "iteration " + std::to_string(i) + ":";
    while (text.size() < 300) text += " " + std::to_string(i * 7 + static_cast<int>(text.size()));
    Entries e = {{"counter", PrefValue::Int(i)},
                 {"f", PrefValue::Float(static_cast<float>(i) * 0.5f)},
                 {"text", PrefValue::Text(text)}};
    for (int n = 0; n < 50; ++n) {
        char key[8];
        std::snprintf(key, sizeof key, "k%02d", n);
        switch (n % 3) {
            case 0: e[key] = PrefValue::Int(i * 100 + n); break;
            case 1:
                // Steps of a quarter are exact in binary, so both programs get the same bits: i =
                // 2 and n = 1 give 2.25.
                e[key] = PrefValue::Float(static_cast<float>(i) + static_cast<float>(n) / 4);
                break;
            default: e[key] = PrefValue::Text(std::to_string(n) + ":" + std::to_string(i)); break;
        }
    }
    // The key exists only in odd iterations, so the writer has to delete it in even ones. A
    // deletion that was lost, or came from another iteration, shows up in the comparison.
    if (i % 2 != 0) e["odd"] = PrefValue::Int(i);
    return e;
}

// The last whole line of the status file, or 0.
int LastCommitted(const fs::path& status) {
    std::ifstream in(status);
    std::string line;
    int last = 0;
    while (std::getline(in, line)) {
        // When getline reaches the end of the file without finding a newline, the line may be half
        // written and is skipped: "12", newline, "13" gives 12, since 13 could be the start of
        // 130. A missing file gives 0.
        if (!in.eof()) last = std::stoi(line);
    }
    return last;
}

TEST_F(SqlitePrefBackendTest, KilledWriterLeavesTheLastCommitWhole) {
#ifndef BRITTLE_TOOLS_DIR
    GTEST_SKIP() << "built without BRITTLE_TOOLS_DIR";
#else
    const std::string tool = std::string(BRITTLE_TOOLS_DIR) + "/pref_writer";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const fs::path status = dir_ / "status";
    int previous = 0;
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const bool everyFrame = run % 2 == 1;
        // Without this the wait below could end at once on a number from the previous run. The
        // store itself is kept, so each run continues on what the last kill left.
        fs::remove(status);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The argument list ends at the first null pointer. In runs without the flag that is
            // the conditional one, and the last is ignored. execl returns only if it fails, and
            // _exit then ends the child without running the test framework's cleanup.
            execl(tool.c_str(), tool.c_str(), file_.c_str(), status.c_str(),
                  everyFrame ? "--every-frame" : nullptr, nullptr);
            _exit(127);
        }
        // Let it commit at least once, then kill it at an unplanned moment.
        for (int wait = 0; wait < 1000 && LastCommitted(status) == 0; ++wait) {
            std::this_thread::sleep_for(10ms);
        }
        // The four runs wait 300, 337, 374 and 411 ms, so the kill falls at different points of
        // the writer's work.
        std::this_thread::sleep_for(300ms + run * 37ms);
        int wstatus = 0;
        // With WNOHANG, 0 means that the child is still running. A writer that had already ended
        // would make the kill prove nothing.
        ASSERT_EQ(waitpid(pid, &wstatus, WNOHANG), 0) << "writer exited early, status " << wstatus;
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        // Waiting for the end makes sure that the writer's locks are gone and the status file no
        // longer grows before either file is read.
        ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGKILL);

        const int committed = LastCommitted(status);
        EXPECT_GT(committed, previous);
        Log::Reset();
        std::string notice;
        auto backend = SqlitePrefBackend::Open(file_, &notice);
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(notice, "");
        EXPECT_TRUE(Errors().empty());
        const Entries stored = Load(*backend);
        ASSERT_TRUE(stored.count("counter"));
        const int i = stored.at("counter").i;
        // The stored counter may be ahead of the status file, when the kill came after a commit
        // but before its line was complete. It must not be behind, as that would be a lost commit.
        EXPECT_GE(i, committed);
        EXPECT_EQ(stored, WriterEntries(i));  // one iteration, whole
        previous = i;
    }
#endif
}

// A store whose file cannot be written loads, says so, refuses every commit and leaves
// the file exactly as it was.
TEST_F(SqlitePrefBackendTest, AWriteProtectedFileIsReadButNeverWritten) {
    {
        // There is no Save call here: the values reach the file when the store is destroyed at the
        // end of the block, as the reads below confirm.
        auto store = OpenStore();
        store->SetInt("gem", 5);
        store->SetString("gold", "600");
    }
    const std::string before = ReadFile(file_);
    // Declared before the backend and the store, so it is destroyed after them, yet before
    // TearDown removes the folder.
    testing_places::ImmutableFile locked(file_);
    if (!locked.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    Log::Reset();
    std::string notice;
    auto backend = SqlitePrefBackend::Open(file_, &notice);
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->Writable());
    EXPECT_NE(notice.find("cannot be written"), std::string::npos) << notice;
    EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
    PrefStore store(std::move(backend));
    EXPECT_EQ(store.GetInt("gem"), 5);
    EXPECT_FALSE(store.Persistent());
    store.SetInt("gem", 6);
    // Both saves fail and the change stays pending in memory, while the byte comparison below
    // shows that neither attempt touched the file.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(ReadFile(file_), before);
    EXPECT_TRUE(MovedAside().empty());
}

// WAL mode needs side files beside the store; a folder that cannot hold them still lets
// the save be read, including what a crashed run left in its WAL.
TEST_F(SqlitePrefBackendTest, ASaveInAReadOnlyFolderIsReadAsItStands) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Commits, then dies without closing: the last commit lives only in the WAL.
        auto backend = SqlitePrefBackend::Open(file_);
        PrefStore store(std::move(backend));
        store.SetInt("gem", 9);
        store.SetString("gold", "1E+15");
        // _exit skips the destructors, so the database is not closed and the WAL is not folded
        // back. The exit code tells the parent whether the save worked.
        _exit(store.Save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(file_.string() + "-wal"));
    // The view sits beside dir_, not inside it, so it does not appear in the listings taken before
    // and after.
    const fs::path view = dir_.parent_path() / (dir_.filename().string() + "-ro");
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(dir_)) {
        before[e.path().filename().string()] = ReadFile(e.path());
    }
    {
        testing_places::ReadOnlyView ro(dir_, view);
        if (!ro.ok()) GTEST_SKIP() << "cannot mount a read-only view here";
        std::string notice;
        // Reaches the same files by another path, where the folder refuses new files. The values
        // expected below were committed only to the WAL, so ignoring it would lose them.
        auto backend = SqlitePrefBackend::Open(view / "prefs.db", &notice);
        ASSERT_NE(backend, nullptr) << notice;
        EXPECT_FALSE(backend->Writable());
        EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
        EXPECT_EQ(Load(*backend),
                  (Entries{{"gem", PrefValue::Int(9)}, {"gold", PrefValue::Text("1E+15")}}));
        EXPECT_FALSE(backend->Commit(false, {{"gem", PrefValue::Int(10)}}));

        // With nothing saved there is nothing to read: a session store, said so.
        EXPECT_EQ(SqlitePrefBackend::Open(view / "other.db", &notice), nullptr);
        EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
    }
    std::error_code ec;
    // The block above has ended, so the view is released by now. remove deletes a folder only when
    // it is empty, so it could not take the save with it.
    fs::remove(view, ec);
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(dir_)) {
        after[e.path().filename().string()] = ReadFile(e.path());
    }
    EXPECT_EQ(after, before) << "nothing in the folder changed";
}

// Two copies of the game on one save would interleave their commits: the second one to
// open it only reads, until the first has closed it.
TEST_F(SqlitePrefBackendTest, ASecondOpenOfAStoreInUseOnlyReads) {
    auto first = SqlitePrefBackend::Open(file_);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Commit(false, {{"gem", PrefValue::Int(1)}}));
    std::string notice;
    auto second = SqlitePrefBackend::Open(file_, &notice);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Writable());
    EXPECT_NE(notice.find("another copy of the game"), std::string::npos) << notice;
    EXPECT_EQ(Load(*second), (Entries{{"gem", PrefValue::Int(1)}}));
    // The refusal has to come from Commit itself and not just from Writable, for a caller that
    // does not ask first.
    EXPECT_FALSE(second->Commit(false, {{"gem", PrefValue::Int(2)}}));
    second.reset();
    // Once the first is closed, the next open may write again. That open also has to clear the
    // notice, which still holds the text from the second.
    first.reset();
    auto third = SqlitePrefBackend::Open(file_, &notice);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->Writable());
    EXPECT_EQ(notice, "");

#ifdef BRITTLE_TOOLS_DIR
    // The same between programs: a writer running in another process holds the store.
    third.reset();
    const std::string tool = std::string(BRITTLE_TOOLS_DIR) + "/pref_writer";
    const fs::path status = dir_ / "status";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(tool.c_str(), tool.c_str(), file_.c_str(), status.c_str(), nullptr);
        _exit(127);
    }
    for (int wait = 0; wait < 1000 && LastCommitted(status) == 0; ++wait) {
        std::this_thread::sleep_for(10ms);
    }
    auto reader = SqlitePrefBackend::Open(file_, &notice);
    // The writer is killed before any check, so that a failed ASSERT cannot leave it running after
    // the test.
    kill(pid, SIGKILL);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->Writable());
    EXPECT_NE(notice.find("another copy of the game"), std::string::npos) << notice;
    EXPECT_GE(Load(*reader).count("counter"), 1u);
#endif
}

// Two programs starting on a fresh folder at the same moment: neither fails, and only
// one of them writes.
TEST_F(SqlitePrefBackendTest, TwoProgramsOpeningAFreshFolderAtOnceBothStart) {
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path file = dir_ / ("fresh" + std::to_string(round)) / "prefs.db";
        // Closing the write end serves as the starting signal: a read on an empty pipe blocks
        // until the last copy of that end is closed.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t pids[2];
        for (pid_t& pid : pids) {
            pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // The child inherits its own copy of the write end. If it kept that open, its read
                // would wait for ever.
                close(go[1]);
                char c;
                (void)!read(go[0], &c, 1);  // both start together
                std::string notice;
                auto backend = SqlitePrefBackend::Open(file, &notice);
                // Exit code 0 means opened for writing with no notice, 1 means told that another
                // copy has the store, and 3 means any other outcome, which fails the round.
                if (backend && backend->Writable() && notice.empty()) _exit(0);
                if (notice.find("another copy of the game") != std::string::npos) _exit(1);
                _exit(3);
            }
        }
        close(go[0]);
        close(go[1]);  // end of file releases both at once
        int codes[2];
        for (int n = 0; n < 2; ++n) {
            int status = 0;
            ASSERT_EQ(waitpid(pids[n], &status, 0), pids[n]);
            ASSERT_TRUE(WIFEXITED(status));
            codes[n] = WEXITSTATUS(status);
        }
        // Either child may win. Sorting turns 1 and 0 into 0 and 1, so one condition covers both
        // orders.
        std::sort(std::begin(codes), std::end(codes));
        // Both may also open one after the other, each as the only writer.
        EXPECT_TRUE((codes[0] == 0 && codes[1] == 1) || (codes[0] == 0 && codes[1] == 0))
            << codes[0] << " " << codes[1];
        // Both children are gone, so whatever they left behind must not keep the next start from
        // writing.
        auto backend = SqlitePrefBackend::Open(file);
        ASSERT_NE(backend, nullptr);
        EXPECT_TRUE(backend->Writable());
    }
}

// A few bad bytes in one page must not cost the whole save: every row that still reads
// is carried into the new store, and the damaged file is kept aside as it was.
TEST_F(SqlitePrefBackendTest, ADamagedPageCostsOnlyTheRowsItHeld) {
    constexpr int kRows = 1500;
    auto key = [](int n) {
        char buf[16];
        // Padding to four digits makes text order equal number order, so neighbouring keys lie
        // together in the table and one damaged page costs a limited range of them.
        std::snprintf(buf, sizeof buf, "key%04d", n);
        return std::string(buf);
    };
    {
        auto store = OpenStore();
        for (int n = 0; n < kRows; ++n) {
            store->SetString(key(n), "value " + std::to_string(n) + " of the saved game");
        }
    }
    std::string bytes = ReadFile(file_);
    // Rounds down, and more than 8 pages ensures that the middle one lies well away from the
    // header and the root. With 20 pages, the damage below starts at 10 * 4096 + 3000 = 43960 and
    // ends within the same page.
    const std::size_t pages = bytes.size() / 4096;
    ASSERT_GT(pages, 8u);
    // 64 bytes near the end of a page in the middle, where a leaf keeps its rows.
    for (std::size_t i = 0; i < 64; ++i) bytes[(pages / 2) * 4096 + 3000 + i] = '\xff';
    WriteFile(file_, bytes);

    Log::Reset();
    std::string notice;
    auto backend = SqlitePrefBackend::Open(file_, &notice);
    ASSERT_NE(backend, nullptr);
    const Entries stored = Load(*backend);
    int intact = 0;
    for (int n = 0; n < kRows; ++n) {
        auto it = stored.find(key(n));
        // Counts a row only if its key and its whole value are as written. A row that reads back
        // with damage in it is in stored but not counted here.
        intact += it != stored.end() &&
                  it->second.s == "value " + std::to_string(n) + " of the saved game";
    }
    // At least 1351 of the 1500 rows must survive. The next check, fewer than 1500, shows that the
    // damage did hit rows and that the test is not passing on an undamaged store.
    EXPECT_GT(intact, kRows * 9 / 10);
    EXPECT_LT(intact, kRows);
    // A damaged row may still read, with the damage in it; no more than a page holds.
    EXPECT_LT(stored.size() - static_cast<std::size_t>(intact), 8u);
    // The number told to the player must equal what loads, including rows that read back with
    // damage in them.
    EXPECT_NE(notice.find(std::to_string(stored.size()) + " entries were recovered"),
              std::string::npos)
        << notice;
    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), bytes);
    // Releases the file, so that the next open can be a writable one with an empty notice.
    backend.reset();
    // What was recovered was committed: it is there at the next start, with no notice.
    auto reopened = SqlitePrefBackend::Open(file_, &notice);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Load(*reopened), stored);
}

}  // namespace
}  // namespace eng
