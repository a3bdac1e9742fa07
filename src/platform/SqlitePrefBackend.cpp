#include "platform/SqlitePrefBackend.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <ctime>
#include <map>
#include <system_error>

#include "platform/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// A waiting commit stalls the frame, so another process holding the file gets only a
// short wait; a commit that times out stays pending and is retried.
constexpr int kBusyTimeoutMs = 200;
// What a checkpointed WAL file keeps on disk: more than the WAL holds when a checkpoint is
// asked for, so a restarted WAL reuses its blocks instead of growing the file again.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit = 4194304";

// IF NOT EXISTS: two programs may set up a fresh folder at the same moment.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// How each type is kept in the type column.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// What opening found out about a file.
enum class Verdict {
    Ready,       // opened and set up; the backend may use it
    Unreadable,  // not a database, damaged, or not our table: move it aside
    Refused,     // cannot or must not be used, but leave it where it is
    ReadOnly,    // SQLite could open it for reading only: open it so on purpose
};

struct Probe {
    Verdict verdict = Verdict::Refused;
    sqlite3* db = nullptr;
    std::string reason;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(": ") + msg;
    }
    return text;
}

// Closes without checkpointing, so a file about to be moved aside is not written to.
void CloseUntouched(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

Probe Fail(sqlite3* db, int rc, const std::string& what) {
    Probe p;
    p.verdict = IsDamage(rc) ? Verdict::Unreadable : Verdict::Refused;
    p.reason = what + ": " + Describe(db, rc);
    CloseUntouched(db);
    return p;
}

Probe Verdicted(sqlite3* db, Verdict verdict, std::string reason) {
    CloseUntouched(db);
    return {verdict, nullptr, std::move(reason)};
}

// Runs `sql`, calling `row` for each result row. Returns the final result code.
template <typename RowFn>
int Query(sqlite3* db, const char* sql, RowFn&& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
    return Query(db, sql, [](sqlite3_stmt*) {});
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

// Reads and checks everything about the file before anything is written to it: a damaged
// file must reach the moved-aside name with the bytes it had.
// How a file is opened: for writing, for reading only, or for reading a file in a folder
// where not even SQLite's side files can be made (nothing else may then be changing it).
enum class Access { Write, Read, ReadImmutable };

// "file:" URI of a path with the characters a URI gives meaning to escaped.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

sqlite3* OpenConnection(const fs::path& file, Access access, int& rc) {
    sqlite3* db = nullptr;
    // One connection, used by the main thread only: no need for SQLite's own locking.
    int flags = SQLITE_OPEN_NOMUTEX;
    flags |=
        access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (access == Access::ReadImmutable) {
        rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
    } else {
        rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    }
    return db;
}

Probe ProbeFile(const fs::path& file, Access access = Access::Write) {
    int rc = SQLITE_OK;
    sqlite3* db = OpenConnection(file, access, rc);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot open");
    if (access == Access::Write && sqlite3_db_readonly(db, "main") == 1) {
        return Verdicted(db, Verdict::ReadOnly, "the file cannot be written");
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    int version = 0;
    rc = Query(db, "PRAGMA user_version",
               [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot read the file");
    if (version > SqlitePrefBackend::kSchemaVersion) {
        return Verdicted(db, Verdict::Refused,
                         "written by a newer version of the game (layout " +
                             std::to_string(version) + ", this version reads up to " +
                             std::to_string(SqlitePrefBackend::kSchemaVersion) + ")");
    }

    bool hasPrefs = false;
    bool hasOtherTables = false;
    rc = Query(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", [&](sqlite3_stmt* s) {
        const std::string name = ColumnText(s, 0);
        if (name == "prefs") {
            hasPrefs = true;
        } else if (name.rfind("sqlite_", 0) != 0) {
            hasOtherTables = true;
        }
    });
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot read the schema");

    if (hasPrefs) {
        struct Column {
            std::string name;
            int pk;
        };
        std::vector<Column> columns;
        rc = Query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
            columns.push_back({ColumnText(s, 1), sqlite3_column_int(s, 5)});
        });
        if (rc != SQLITE_OK) return Fail(db, rc, "cannot read the preference table");
        const bool shapeOk = columns.size() == 3 && columns[0].name == "key" &&
                             columns[0].pk == 1 && columns[1].name == "type" &&
                             columns[1].pk == 0 && columns[2].name == "value" && columns[2].pk == 0;
        if (!shapeOk) {
            return Verdicted(db, Verdict::Unreadable, "the preference table has another shape");
        }
    } else if (hasOtherTables || version != 0) {
        return Verdicted(db, Verdict::Unreadable, "it holds no preference table");
    }

    std::string check;
    rc = Query(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { check = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return Fail(db, rc, "integrity check failed");
    if (check != "ok") return Verdicted(db, Verdict::Unreadable, "damaged: " + check);
    if (hasPrefs) {
        rc = Exec(db, "SELECT key, type, value FROM prefs");
        if (rc != SQLITE_OK) return Fail(db, rc, "cannot read the preference table");
    }
    if (access != Access::Write) {
        if (!hasPrefs) return Verdicted(db, Verdict::Refused, "it holds no saved progress yet");
        return {Verdict::Ready, db, {}};
    }

    // The file is sound: from here on it may be written.
    std::string mode;
    rc = Query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot switch to WAL mode");
    if (mode != "wal") {
        // Still one transaction per commit, just with a rollback journal.
        Log::Warning("Preference store " + file.string() + ": WAL mode unavailable, using " + mode);
    }
    if ((rc = Exec(db, "PRAGMA synchronous = NORMAL")) != SQLITE_OK ||
        (rc = Exec(db, kJournalSizeLimit)) != SQLITE_OK) {
        return Fail(db, rc, "cannot set up the file");
    }
    if (!hasPrefs || version != SqlitePrefBackend::kSchemaVersion) {
        const std::string setup =
            std::string("BEGIN IMMEDIATE;") + kCreateTable +
            ";PRAGMA user_version = " + std::to_string(SqlitePrefBackend::kSchemaVersion) +
            ";COMMIT;";
        rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Probe p = Fail(db, rc, "cannot create the preference table");
            p.verdict = Verdict::Refused;
            return p;
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {Verdict::Ready, db, {}};
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

}  // namespace

struct CompanionsFound {
    bool found[std::size(kCompanions)] = {};
};

namespace {

CompanionsFound FindCompanions(const fs::path& file) {
    CompanionsFound c;
    std::error_code ec;
    for (std::size_t n = 0; n < std::size(kCompanions); ++n) {
        c.found[n] = fs::exists(fs::path(file.string() + kCompanions[n]), ec);
    }
    return c;
}

bool AnyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(base, ec) || ec) return true;
    for (const char* suffix : kCompanions) {
        if (fs::exists(fs::path(base.string() + suffix), ec) || ec) return true;
    }
    return false;
}

// Renames the file, and the companions it had before we opened it, to a free
// "<file>.corrupt-<time>[-N]" name; companions that only our look at it created hold
// nothing and are removed. Returns the new path of the file, or an empty path (and
// `error`) if it could not be moved.
fs::path MoveAside(const fs::path& file, const CompanionsFound& before, std::string& error) {
    const std::string stem = file.string() + ".corrupt-" + Timestamp();
    fs::path target = stem;
    for (int n = 2; AnyExists(target); ++n) {
        if (n > 1000) {
            error = "no free name beside it";
            return {};
        }
        target = stem + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (std::size_t n = 0; n < std::size(kCompanions); ++n) {
        const fs::path from = file.string() + kCompanions[n];
        if (!fs::exists(from, ec)) continue;
        if (before.found[n]) {
            fs::rename(from, fs::path(target.string() + kCompanions[n]), ec);
        } else {
            fs::remove(from, ec);
        }
        if (ec) {
            // A stale companion beside a new file could be read into it, so do not go on.
            error = "moved the file but not its companion " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

void SetNotice(std::string* notice, std::string text) {
    if (notice) *notice = std::move(text);
}

// A row's value, if it holds one of its stated type.
std::optional<PrefValue> DecodeRow(sqlite3_stmt* stmt) {
    const int type = sqlite3_column_int(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v >= INT32_MIN && v <= INT32_MAX) return PrefValue::Int(static_cast<std::int32_t>(v));
    } else if (type == kTypeFloat && storage == SQLITE_FLOAT) {
        return PrefValue::Float(static_cast<float>(sqlite3_column_double(stmt, 2)));
    } else if (type == kTypeFloat && storage == SQLITE_INTEGER) {
        const sqlite3_int64 bits = sqlite3_column_int64(stmt, 2);
        if (bits >= 0 && bits <= UINT32_MAX) {
            return PrefValue::Float(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        }
    } else if (type == kTypeText && storage == SQLITE_TEXT) {
        return PrefValue::Text(ColumnText(stmt, 2));
    }
    return std::nullopt;
}

// The rows of a damaged file that still read, found without writing to it: in key order
// up to the damage, then backwards from the last key to it. Damage in one page so costs
// only the rows on that page.
std::vector<PrefBackend::Change> Salvage(const fs::path& file) {
    int rc = SQLITE_OK;
    sqlite3* db = OpenConnection(file, Access::Read, rc);
    std::map<std::string, PrefValue> rows;
    if (rc == SQLITE_OK) {
        for (const char* sql : {"SELECT key, type, value FROM prefs ORDER BY key",
                                "SELECT key, type, value FROM prefs ORDER BY key DESC"}) {
            Query(db, sql, [&](sqlite3_stmt* stmt) {
                if (auto value = DecodeRow(stmt)) rows.emplace(ColumnText(stmt, 0), *value);
            });
        }
    }
    CloseUntouched(db);
    std::vector<PrefBackend::Change> out;
    out.reserve(rows.size());
    for (auto& [key, value] : rows) out.push_back({key, std::move(value)});
    return out;
}

// Whether the file (if it exists), its side files and its folder can all be written.
// Asked before SQLite opens the file: SQLite would open a write-protected file for
// reading without a word, and a read-only folder would stop it making its side files.
bool CanWrite(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (access(dir.c_str(), W_OK | X_OK) != 0) return false;
    const std::string base = file.string();
    for (const std::string& path : {base, base + "-wal", base + "-shm", base + "-journal"}) {
        if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;
    }
    return true;
}

// An advisory lock on "<file>.lock", held while the store is open, so that a second copy
// of the game on the same save only reads it: two writers would interleave their
// commits and each would undo the other's progress.
enum class LockState { Held, Busy, Unavailable };

int TakeLock(const fs::path& file, LockState& state) {
    const std::string path = file.string() + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        state = LockState::Unavailable;  // e.g. a read-only folder with no lock file yet
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        state = LockState::Held;
        return fd;
    }
    state = errno == EWOULDBLOCK ? LockState::Busy : LockState::Unavailable;
    close(fd);
    return -1;
}

}  // namespace

namespace {
const std::string kUnsaved = " Progress in this session will not be saved.";
}  // namespace

std::unique_ptr<SqlitePrefBackend> SqlitePrefBackend::Open(const fs::path& file,
                                                           std::string* notice) {
    SetNotice(notice, {});
    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error("Preference store: cannot create folder " + file.parent_path().string() +
                       ": " + ec.message());
            SetNotice(notice, "The save folder could not be created." + kUnsaved);
            return nullptr;
        }
    }

    LockState lock = LockState::Unavailable;
    const int lockFd = TakeLock(file, lock);
    const bool busy = lock == LockState::Busy;
    if (busy || !CanWrite(file)) return OpenReadOnly(file, busy, lockFd, notice);

    const CompanionsFound companions = FindCompanions(file);
    Probe probe = ProbeFile(file);
    if (probe.verdict == Verdict::ReadOnly) return OpenReadOnly(file, false, lockFd, notice);
    if (probe.verdict == Verdict::Unreadable) {
        return ReplaceDamaged(file, probe.reason, companions, lockFd, notice);
    }
    if (probe.verdict != Verdict::Ready) {
        Log::Error("Preference store " + file.string() + " cannot be used (" + probe.reason + ")");
        SetNotice(notice, "Saved progress could not be opened (" + probe.reason + ")." + kUnsaved);
        if (lockFd >= 0) close(lockFd);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefBackend> backend(
        new SqlitePrefBackend(probe.db, file, false, lockFd));
    if (!backend->Prepare()) {
        SetNotice(notice, "Saved progress could not be opened." + kUnsaved);
        return nullptr;
    }
    return backend;
}

std::unique_ptr<SqlitePrefBackend> SqlitePrefBackend::OpenReadOnly(const fs::path& file, bool busy,
                                                                   int lockFd,
                                                                   std::string* notice) {
    // Read what is there and never touch it; a file in a folder that cannot hold SQLite's
    // side files is read as it stands.
    Probe probe = ProbeFile(file, Access::Read);
    if (probe.verdict == Verdict::Refused && !busy) probe = ProbeFile(file, Access::ReadImmutable);
    const std::string why = busy ? "another copy of the game is using this save"
                                 : "the save file or its folder cannot be written";
    if (probe.verdict != Verdict::Ready) {
        Log::Error("Preference store " + file.string() + " cannot be used (" + why + "; " +
                   probe.reason + ")");
        SetNotice(notice, "Saved progress could not be opened (" + why + ")." + kUnsaved);
        if (lockFd >= 0) close(lockFd);
        return nullptr;
    }
    Log::Error("Preference store " + file.string() + " opened read-only: " + why);
    SetNotice(notice, "Saved progress was loaded, but " + why + "." + kUnsaved);
    std::unique_ptr<SqlitePrefBackend> backend(new SqlitePrefBackend(probe.db, file, true, lockFd));
    if (!backend->Prepare()) return nullptr;
    return backend;
}

std::unique_ptr<SqlitePrefBackend> SqlitePrefBackend::ReplaceDamaged(
    const fs::path& file, const std::string& reason, const CompanionsFound& companions, int lockFd,
    std::string* notice) {
    std::vector<Change> rows = Salvage(file);
    std::string error;
    const fs::path moved = MoveAside(file, companions, error);
    if (moved.empty()) {
        Log::Error("Preference store " + file.string() + " is unreadable (" + reason +
                   ") and could not be moved aside (" + error + "); it was left as it is");
        SetNotice(notice, "Saved progress could not be read and was left untouched." + kUnsaved);
        if (lockFd >= 0) close(lockFd);
        return nullptr;
    }
    const Probe probe = ProbeFile(file);
    if (probe.verdict != Verdict::Ready) {
        Log::Error("Preference store " + file.string() + " was moved to " + moved.string() +
                   " but a new one cannot be made (" + probe.reason + ")");
        SetNotice(notice,
                  "Saved progress could not be read, and no new save could be made." + kUnsaved);
        if (lockFd >= 0) close(lockFd);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefBackend> backend(
        new SqlitePrefBackend(probe.db, file, false, lockFd));
    if (!backend->Prepare() || (!rows.empty() && !backend->Commit(false, rows))) {
        SetNotice(notice, "Saved progress could not be opened." + kUnsaved);
        return nullptr;
    }
    const std::string kept = moved.filename().string();
    if (rows.empty()) {
        Log::Error("Preference store " + file.string() + " is unreadable (" + reason +
                   "); moved it to " + moved.string() + " and started a new store");
        SetNotice(notice,
                  "Saved progress could not be read, so the game starts fresh; the old "
                  "file was kept as " +
                      kept + ".");
    } else {
        Log::Error("Preference store " + file.string() + " is damaged (" + reason +
                   "); moved it to " + moved.string() + " and recovered " +
                   std::to_string(rows.size()) + " entries into a new store");
        SetNotice(notice, "Saved progress was damaged: " + std::to_string(rows.size()) +
                              " entries were recovered, the rest starts fresh; the damaged file "
                              "was kept as " +
                              kept + ".");
    }
    return backend;
}

SqlitePrefBackend::SqlitePrefBackend(sqlite3* db, fs::path file, bool readOnly, int lockFd)
    : db_(db), file_(std::move(file)), readOnly_(readOnly), lockFd_(lockFd) {
    if (readOnly_) return;
    std::string mode;
    Query(db_, "PRAGMA journal_mode", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (mode != "wal") return;
    // Without a thread to checkpoint, SQLite's own checkpoints stay on.
    checkpointer_ = WalCheckpointer::Start(file_);
    if (checkpointer_) sqlite3_wal_hook(db_, &SqlitePrefBackend::OnWalCommit, this);
}

int SqlitePrefBackend::OnWalCommit(void* self, sqlite3* db, const char*, int frames) {
    auto* backend = static_cast<SqlitePrefBackend*>(self);
    if (frames >= kCheckpointFrames) backend->checkpointer_->Request();
    // The WAL only starts over at a commit that finds all of it copied back, which commits
    // in quick succession may never allow: past a bound, this commit copies the rest.
    if (frames >= kCheckpointFrames * 16) {
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

SqlitePrefBackend::~SqlitePrefBackend() {
    // Its connection goes first: the last one to close checkpoints what is left.
    checkpointer_.reset();
    for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, erase_, eraseAll_, selectAll_}) {
        sqlite3_finalize(stmt);
    }
    for (sqlite3_stmt* stmt : upserts_) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
    // Only after the connection is closed: the next copy of the game may then write.
    if (lockFd_ >= 0) close(lockFd_);
}

bool SqlitePrefBackend::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
        {&selectAll_, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (const auto& [stmt, sql] : statements) {
        // A read-only connection only ever reads its entries.
        if (readOnly_ && stmt != &selectAll_) continue;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            Log::Error("Preference store " + file_.string() + ": cannot prepare \"" + sql +
                       "\": " + Describe(db_, rc));
            return false;
        }
    }
    return true;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefBackend::LoadAll() {
    std::vector<std::pair<std::string, PrefValue>> out;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        std::string key = ColumnText(selectAll_, 0);
        std::optional<PrefValue> value = DecodeRow(selectAll_);
        if (value) {
            out.emplace_back(std::move(key), std::move(*value));
        } else {
            Log::Warning("Preference store " + file_.string() + ": skipped entry \"" + key +
                         "\", its value does not match its type");
        }
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Preference store " + file_.string() +
                   ": reading entries failed: " + Describe(db_, rc));
    }
    sqlite3_reset(selectAll_);
    return out;
}

bool SqlitePrefBackend::Run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && lastError_.empty()) lastError_ = Describe(db_, rc);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool SqlitePrefBackend::Bind(sqlite3_stmt* stmt, int at, const std::string& key,
                             const PrefValue& v) {
    if (key.size() > INT_MAX) return false;
    sqlite3_bind_text(stmt, at, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (v.type) {
        case PrefType::Int:
            sqlite3_bind_int(stmt, at + 1, kTypeInt);
            sqlite3_bind_int64(stmt, at + 2, v.i);
            break;
        case PrefType::Float:
            sqlite3_bind_int(stmt, at + 1, kTypeFloat);
            if (std::isnan(v.f)) {
                sqlite3_bind_int64(stmt, at + 2, std::bit_cast<std::uint32_t>(v.f));
            } else {
                sqlite3_bind_double(stmt, at + 2, static_cast<double>(v.f));
            }
            break;
        case PrefType::Text:
            if (v.s.size() > INT_MAX) return false;
            sqlite3_bind_int(stmt, at + 1, kTypeText);
            sqlite3_bind_text(stmt, at + 2, v.s.data(), static_cast<int>(v.s.size()),
                              SQLITE_STATIC);
            break;
    }
    return true;
}

sqlite3_stmt* SqlitePrefBackend::UpsertFor(int count) {
    sqlite3_stmt*& stmt = upserts_[static_cast<std::size_t>(count)];
    if (stmt) return stmt;
    // Rows of one statement go in order, so a key given twice ends with its last value.
    std::string sql = "INSERT INTO prefs(key, type, value) VALUES ";
    for (int i = 0; i < count; ++i) sql += i == 0 ? "(?, ?, ?)" : ", (?, ?, ?)";
    sql += " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    const int rc =
        sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        if (lastError_.empty()) lastError_ = Describe(db_, rc);
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    return stmt;
}

bool SqlitePrefBackend::WriteRows(const Change* first, int count) {
    sqlite3_stmt* stmt = UpsertFor(count);
    if (!stmt) return false;
    bound_.push_back(stmt);
    for (int i = 0; i < count; ++i) {
        if (!Bind(stmt, 3 * i + 1, first[i].key, *first[i].value)) return false;
    }
    return Run(stmt);
}

bool SqlitePrefBackend::Apply(bool clearAll, const std::vector<Change>& changes) {
    if (clearAll && !Run(eraseAll_)) return false;
    // Runs of writes go in batches of rows; a deletion lands between them, in its place.
    std::size_t i = 0;
    while (i < changes.size()) {
        const Change& change = changes[i];
        if (change.key.size() > INT_MAX) return false;
        if (!change.value) {
            sqlite3_bind_text(erase_, 1, change.key.data(), static_cast<int>(change.key.size()),
                              SQLITE_STATIC);
            if (!Run(erase_)) return false;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < changes.size() && changes[end].value && end - i < kBatchRows) ++end;
        if (!WriteRows(&changes[i], static_cast<int>(end - i))) return false;
        i = end;
    }
    return Run(commit_);
}

bool SqlitePrefBackend::Commit(bool clearAll, const std::vector<Change>& changes) {
    if (readOnly_) return false;
    lastError_.clear();
    bool ok = Run(begin_);
    if (ok) {
        ok = Apply(clearAll, changes);
        if (!ok && !sqlite3_get_autocommit(db_)) Run(rollback_);
    }
    // No statement keeps pointers into this commit's changes.
    for (sqlite3_stmt* stmt : bound_) sqlite3_clear_bindings(stmt);
    bound_.clear();
    sqlite3_clear_bindings(erase_);
    if (!ok) {
        if (!failing_) {
            Log::Error("Preference store " + file_.string() + ": commit failed (" +
                       (lastError_.empty() ? "entry too large" : lastError_) +
                       "); changes are kept and retried");
        }
        failing_ = true;
        return false;
    }
    failing_ = false;
    return true;
}

}  // namespace eng
