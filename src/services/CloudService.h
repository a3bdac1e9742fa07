#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/CloudStorage.h"
#include "services/CloudTypes.h"

// The cloud service's rules, over a storage: accounts by e-mail and password, sign-ins as
// expiring random tokens, one JSON record per account readable and writable by that
// account only, analytics events, and a bound on failed sign-ins.
//
// Passwords are hashed with argon2id and checked in constant time; neither a password nor
// a token is ever stored or logged in clear (tokens are stored as their BLAKE2b hash).
// Safe to call from several threads at once.
class CloudService {
public:
    struct Options {
        // argon2id's cost; the defaults are libsodium's "interactive" limits.
        std::uint64_t hashOps = 2;
        std::size_t hashMemory = 64u * 1024 * 1024;
        std::int64_t sessionSeconds = 7 * 24 * 3600;
        std::size_t maxRecordBytes = 64 * 1024;
        std::size_t maxPasswordBytes = 1024;
        // Failed sign-ins allowed per account and per address within the window.
        int maxFailures = 5;
        std::int64_t failureWindowSeconds = 15 * 60;
    };

    // `now` gives seconds since the epoch (the system clock when empty).
    CloudService(std::unique_ptr<CloudStorage> storage, Options options,
                 std::function<std::int64_t()> now = {});

    CloudReply Health() const;
    // `peer` names where the request came from (an address), for the failure bound.
    CloudAuthReply SignUp(std::string_view email, std::string_view password, std::string_view peer);
    CloudAuthReply SignIn(std::string_view email, std::string_view password, std::string_view peer);
    CloudReply Write(std::string_view token, std::string_view path, std::string_view json);
    CloudReadReply Read(std::string_view token, std::string_view path);
    CloudReply Event(std::string_view token, std::string_view name);

    CloudStorage& storage() { return *storage_; }
    const Options& options() const { return options_; }

    // The one path a signed-in account may use: "UserData/<uid>".
    static std::string RecordPath(std::string_view uid);

private:
    std::string Issue(const StoredAccount& account, CloudAuthReply& reply);
    // The account a token signs in, or why none.
    CloudError Authenticate(std::string_view token, std::string& uid);
    template <class Reply, class F>
    Reply Guarded(F&& body);

    std::unique_ptr<CloudStorage> storage_;
    Options options_;
    std::function<std::int64_t()> now_;
};

// A CloudApi served by a CloudService in this process (the game's embedded cloud).
class LocalCloudApi : public CloudApi {
public:
    explicit LocalCloudApi(std::shared_ptr<CloudService> service, std::string peer = "local")
        : service_(std::move(service)), peer_(std::move(peer)) {}

    CloudReply Health() override { return service_->Health(); }
    bool HealthIsImmediate() const override { return true; }
    CloudAuthReply SignUp(const std::string& email, const std::string& password) override {
        return service_->SignUp(email, password, peer_);
    }
    CloudAuthReply SignIn(const std::string& email, const std::string& password) override {
        return service_->SignIn(email, password, peer_);
    }
    CloudReply Write(const std::string& token, const std::string& path,
                     const std::string& json) override {
        return service_->Write(token, path, json);
    }
    CloudReadReply Read(const std::string& token, const std::string& path) override {
        return service_->Read(token, path);
    }
    CloudReply Event(const std::string& token, const std::string& name) override {
        return service_->Event(token, name);
    }

private:
    std::shared_ptr<CloudService> service_;
    std::string peer_;
};
