#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "services/CloudStorage.h"

struct sqlite3;

// The cloud service's storage in one SQLite file (WAL, synchronous FULL: a transaction that
// returned is on disk). Calls are serialised on one connection; the expensive part of a
// sign-in, the password hash, happens outside it.
class SqliteCloudStorage : public CloudStorage {
public:
    // Opens or creates the file and its folders; throws CloudStorageError when it cannot.
    explicit SqliteCloudStorage(const std::filesystem::path& file);
    ~SqliteCloudStorage() override;
    SqliteCloudStorage(const SqliteCloudStorage&) = delete;
    SqliteCloudStorage& operator=(const SqliteCloudStorage&) = delete;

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
    class Statement;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};
