#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The tables every storage of the cloud service keeps, in its SQL: `integer` names the
// 64-bit integer type, `serialKey` the self-numbering key column of the events.
std::string CloudSchemaSql(std::string_view integer, std::string_view serialKey);

// An account as stored: the password only as its argon2id hash string.
struct StoredAccount {
    std::string uid;
    std::string email;
    std::string passwordHash;
};

// The storage failed (disk, connection); the operation changed nothing.
struct CloudStorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the cloud service keeps accounts, sessions, records, events and failed sign-ins.
// Every operation is one transaction: it happens whole or not at all, also when the
// process is killed during it. Safe to call from several threads at once.
class CloudStorage {
public:
    virtual ~CloudStorage() = default;

    // False (and nothing stored) when the e-mail already has an account.
    virtual bool CreateAccount(const StoredAccount& account, std::int64_t now) = 0;
    virtual std::optional<StoredAccount> FindAccount(std::string_view email) = 0;

    // Sessions by the hash of their token.
    virtual void AddSession(std::string_view tokenHash, std::string_view uid,
                            std::int64_t expiresAt) = 0;
    // The session's account while it has not expired.
    virtual std::optional<std::string> SessionAccount(std::string_view tokenHash,
                                                      std::int64_t now) = 0;

    // One record per account, replaced whole.
    virtual void PutRecord(std::string_view uid, std::string_view json, std::int64_t now) = 0;
    virtual std::optional<std::string> GetRecord(std::string_view uid) = 0;

    virtual void AddEvent(std::string_view name, std::string_view uid, std::int64_t now) = 0;
    virtual std::int64_t CountEvents(std::string_view name) = 0;

    // Failed sign-ins by scope ("account", "address") and key, counted since a time.
    virtual void AddFailure(std::string_view scope, std::string_view key, std::int64_t now) = 0;
    virtual int CountFailures(std::string_view scope, std::string_view key, std::int64_t since) = 0;
    virtual void ClearFailures(std::string_view scope, std::string_view key) = 0;
};
