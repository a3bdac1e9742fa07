/*
 * Runs the storage operations as parameterised SQL over a fixed pool of libpq connections. The
 * public operations hand a statement and text parameters to Exec, which borrows a connection
 * through Lease, reconnects it if broken, and returns a Result owning the rows. Two threads must
 * not use one libpq connection at once, so each is lent to one holder, and callers wait on freed_
 * when none is idle. all_ owns the connections; idle_, guarded by mutex_, lists those free now.
 */
#include "cloud/PostgresCloudStorage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace cloud {

namespace {

std::string Why(pg_conn* conn) {
    std::string why = conn ? PQerrorMessage(conn) : "out of memory";
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    return "cloud storage: " + why;
}

pg_conn* Connect(const std::string& address) {
    pg_conn* conn = PQconnectdb(address.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // The message lives in the connection, so it is copied before PQfinish frees it; a failed
        // connection needs PQfinish too.
        const std::string why = Why(conn);
        PQfinish(conn);
        throw CloudStorageError(why);
    }
    return conn;
}

}  // namespace

// A statement's result, cleared when it goes.
class PostgresCloudStorage::Result {
public:
    explicit Result(pg_result* r) : r_(r, &PQclear) {}
    pg_result* get() const { return r_.get(); }
    bool ok() const {
        // A null result, which libpq gives when memory runs out, reads as a fatal error and so
        // fails here too.
        const auto status = PQresultStatus(r_.get());
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int Rows() const { return PQntuples(r_.get()); }
    std::string Text(int row, int col) const {
        return std::string(PQgetvalue(r_.get(), row, col),
                           static_cast<std::size_t>(PQgetlength(r_.get(), row, col)));
    }
    std::int64_t Int(int row, int col) const { return std::stoll(Text(row, col)); }
    // Rows an INSERT, UPDATE or DELETE touched.
    int Changed() const {
        const char* n = PQcmdTuples(r_.get());
        return n && *n ? std::atoi(n) : 0;
    }

private:
    std::unique_ptr<pg_result, void (*)(pg_result*)> r_;
};

// One connection, borrowed from the pool for one operation.
class PostgresCloudStorage::Lease {
public:
    // This can block until another holder gives a connection back. A thread holding one Lease must
    // not take a second: with a pool of one it would wait for itself.
    explicit Lease(PostgresCloudStorage& pool) : pool_(pool), conn_(pool.Acquire()) {}
    ~Lease() { pool_.Release(conn_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pg_conn* get() const { return conn_; }

private:
    PostgresCloudStorage& pool_;
    pg_conn* conn_;
};

PostgresCloudStorage::PostgresCloudStorage(const std::string& address, int connections)
    : address_(address) {
    try {
        // A count of 0 or less still opens one connection; with none, Acquire would wait forever.
        for (int i = 0; i < std::max(1, connections); ++i) {
            all_.push_back(Connect(address_));
            idle_.push_back(all_.back());
        }
        Lease lease(*this);
        // Quiet the notices CREATE ... IF NOT EXISTS gives on a second start.
        Result quiet(PQexec(lease.get(), "SET client_min_messages = warning"));
        Result r(PQexec(lease.get(), CloudSchemaSql("BIGINT", "BIGSERIAL PRIMARY KEY").c_str()));
        if (!r.ok()) throw CloudStorageError(Why(lease.get()));
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connections opened so
        // far are closed here. The lease has already ended, as it was local to the try block.
        for (pg_conn* c : all_) PQfinish(c);
        all_.clear();
        throw;
    }
}

PostgresCloudStorage::~PostgresCloudStorage() {
    for (pg_conn* c : all_) PQfinish(c);
}

pg_conn* PostgresCloudStorage::Acquire() {
    std::unique_lock lock(mutex_);
    // The predicate is tested again on each wake-up, since another thread may have taken the
    // connection first. There is no timeout.
    freed_.wait(lock, [this] { return !idle_.empty(); });
    pg_conn* conn = idle_.back();
    idle_.pop_back();
    return conn;
}

void PostgresCloudStorage::Release(pg_conn* conn) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(conn);
    }
    // Signalled after the lock is gone, so the woken thread does not run into it; one connection
    // came back, so one waiter is enough.
    freed_.notify_one();
}

PostgresCloudStorage::Result PostgresCloudStorage::Exec(const char* sql,
                                                        const std::vector<std::string>& params) {
    Lease lease(*this);
    pg_conn* conn = lease.get();
    // A connection the server dropped is opened again before it is used.
    if (PQstatus(conn) != CONNECTION_OK) {
        // PQreset blocks while it reconnects. PQstatus knows only of breaks libpq has already
        // noticed, so the statement that meets a fresh break still fails, and the next borrower
        // reconnects.
        PQreset(conn);
        if (PQstatus(conn) != CONNECTION_OK) throw CloudStorageError(Why(conn));
    }
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& p : params) {
        // These pointers borrow from params, which must stay alive and unchanged until
        // PQexecParams returns.
        values.push_back(p.c_str());
        lengths.push_back(static_cast<int>(p.size()));
    }
    // The first nullptr lets the server infer the parameter types, which is why numbers can be
    // sent as text; the last one marks the parameters as text, and the 0 asks for text results, as
    // Result::Int expects.
    Result r(PQexecParams(conn, sql, static_cast<int>(params.size()), nullptr, values.data(),
                          lengths.data(), nullptr, 0));
    // Read while the lease still holds the connection; after that another thread's statement could
    // replace the message.
    if (!r.ok()) throw CloudStorageError(Why(conn));
    return r;
}

bool PostgresCloudStorage::CreateAccount(const StoredAccount& account, std::int64_t now) {
    // A clash with a unique key becomes zero changed rows and so false, not an exception. One
    // statement both checks and inserts, so no other request can slip in between.
    const Result r = Exec(
        "INSERT INTO accounts(uid, email, password_hash, created_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT DO NOTHING",
        {account.uid, account.email, account.passwordHash, std::to_string(now)});
    return r.Changed() == 1;
}

std::optional<StoredAccount> PostgresCloudStorage::FindAccount(std::string_view email) {
    const Result r = Exec("SELECT uid, email, password_hash FROM accounts WHERE email = $1",
                          {std::string(email)});
    if (r.Rows() == 0) return std::nullopt;
    // Filled by position: the column numbers follow the SELECT list, so change both together.
    return StoredAccount{r.Text(0, 0), r.Text(0, 1), r.Text(0, 2)};
}

void PostgresCloudStorage::AddSession(std::string_view tokenHash, std::string_view uid,
                                      std::int64_t expiresAt) {
    Exec("INSERT INTO sessions(token_hash, uid, expires_at) VALUES ($1, $2, $3)",
         {std::string(tokenHash), std::string(uid), std::to_string(expiresAt)});
}

std::optional<std::string> PostgresCloudStorage::SessionAccount(std::string_view tokenHash,
                                                                std::int64_t now) {
    // The comparison is strict: a session with expires_at 1000 is found at 999 but not at 1000.
    // Expired and unknown tokens give the same nullopt.
    const Result r = Exec("SELECT uid FROM sessions WHERE token_hash = $1 AND expires_at > $2",
                          {std::string(tokenHash), std::to_string(now)});
    if (r.Rows() == 0) return std::nullopt;
    return r.Text(0, 0);
}

void PostgresCloudStorage::PutRecord(std::string_view uid, std::string_view json,
                                     std::int64_t now) {
    // The first write for a uid inserts and later ones overwrite the same row, so the last write
    // wins; excluded is the row that was offered for insertion.
    Exec(
        "INSERT INTO records(uid, json, updated_at) VALUES ($1, $2, $3) "
        "ON CONFLICT(uid) DO UPDATE SET json = excluded.json, updated_at = excluded.updated_at",
        {std::string(uid), std::string(json), std::to_string(now)});
}

std::optional<std::string> PostgresCloudStorage::GetRecord(std::string_view uid) {
    const Result r = Exec("SELECT json FROM records WHERE uid = $1", {std::string(uid)});
    if (r.Rows() == 0) return std::nullopt;
    return r.Text(0, 0);
}

void PostgresCloudStorage::AddEvent(std::string_view name, std::string_view uid, std::int64_t now) {
    Exec("INSERT INTO events(name, uid, at) VALUES ($1, $2, $3)",
         {std::string(name), std::string(uid), std::to_string(now)});
}

std::int64_t PostgresCloudStorage::CountEvents(std::string_view name) {
    const Result r = Exec("SELECT COUNT(*) FROM events WHERE name = $1", {std::string(name)});
    return r.Rows() ? r.Int(0, 0) : 0;
}

void PostgresCloudStorage::AddFailure(std::string_view scope, std::string_view key,
                                      std::int64_t now) {
    Exec("INSERT INTO failures(scope, key, at) VALUES ($1, $2, $3)",
         {std::string(scope), std::string(key), std::to_string(now)});
}

int PostgresCloudStorage::CountFailures(std::string_view scope, std::string_view key,
                                        std::int64_t since) {
    // The lower bound is inclusive: with since at 500, a failure at 500 counts and one at 499 does
    // not.
    const Result r =
        Exec("SELECT COUNT(*) FROM failures WHERE scope = $1 AND key = $2 AND at >= $3",
             {std::string(scope), std::string(key), std::to_string(since)});
    return r.Rows() ? static_cast<int>(r.Int(0, 0)) : 0;
}

void PostgresCloudStorage::ClearFailures(std::string_view scope, std::string_view key) {
    Exec("DELETE FROM failures WHERE scope = $1 AND key = $2",
         {std::string(scope), std::string(key)});
}

}  // namespace cloud
