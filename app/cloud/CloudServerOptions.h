#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "services/CloudService.h"

namespace cloud {

// How brittle-cloud runs: where it listens, what it stores in, and the service's costs.
struct CloudServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0: any free port (the one taken is printed)
    // A SQLite file path or a postgresql:// connection address; empty: <folder>/cloud.db.
    std::string database;
    std::filesystem::path folder = ".";
    std::string certFile;  // both given: HTTPS
    std::string keyFile;
    int threads = 16;  // requests served at once (each sign-in holds its hash memory)
    CloudService::Options service;

    // The SQLite file or PostgreSQL address the storage opens.
    std::string DatabaseName() const;
    static bool IsPostgres(const std::string& database);
};

// Parses --listen ADDR:PORT, --database DB, --folder DIR, --cert FILE, --key FILE,
// --threads N, --hash-ops N, --hash-memory-kib N and --session-seconds N. Returns an error text for
// anything malformed or unknown.
std::optional<std::string> ParseCloudServerOptions(int argc, char** argv, CloudServerOptions& out);

}  // namespace cloud
