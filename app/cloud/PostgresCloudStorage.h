#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "services/CloudStorage.h"

struct pg_conn;
struct pg_result;

namespace cloud {

// The cloud service's storage in PostgreSQL, with the same tables as the SQLite one. Each
// operation is one statement, and so one transaction. A few connections are opened up
// front and lent to one request at a time; a broken one is re-opened on its next use.
class PostgresCloudStorage : public CloudStorage {
public:
    // Connects `connections` times to the address (postgresql://...) and creates the
    // tables; throws CloudStorageError when it cannot.
    PostgresCloudStorage(const std::string& address, int connections);
    ~PostgresCloudStorage() override;
    PostgresCloudStorage(const PostgresCloudStorage&) = delete;
    PostgresCloudStorage& operator=(const PostgresCloudStorage&) = delete;

    bool CreateAccount(const StoredAccount& account, std::int64_t now) override;
    std::optional<StoredAccount> FindAccount(std::string_view email) override;
    void AddSession(std::string_view tokenHash, std::string_view uid,
                    std::int64_t expiresAt) override;
    std::optional<std::string> SessionAccount(std::string_view tokenHash,
                                              std::int64_t now) override;
    void PutRecord(std::string_view uid, std::string_view json, std::int64_t now) override;
    std::optional<std::string> GetRecord(std::string_view uid) override;
    void AddEvent(std::string_view name, std::string_view uid, std::int64_t now) override;
    std::int64_t CountEvents(std::string_view name) override;
    void AddFailure(std::string_view scope, std::string_view key, std::int64_t now) override;
    int CountFailures(std::string_view scope, std::string_view key, std::int64_t since) override;
    void ClearFailures(std::string_view scope, std::string_view key) override;

private:
    class Lease;
    class Result;
    pg_conn* Acquire();
    void Release(pg_conn* conn);
    // Runs one statement with text parameters; throws CloudStorageError on failure.
    Result Exec(const char* sql, const std::vector<std::string>& params);

    std::string address_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<pg_conn*> idle_;
    std::vector<pg_conn*> all_;
};

}  // namespace cloud
