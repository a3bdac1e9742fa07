#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Options both front ends take.
struct RunOptions {
    std::optional<std::filesystem::path> dataDir;  // where the store file lives
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> settingsFile;  // in place of DIR/settings.json
    std::optional<std::string> cloudUrl;  // a brittle-cloud server, over the settings file's
    std::vector<std::string> rest;        // arguments the front end reads itself
};

// Parses --data-dir DIR, --seed N, --assets DIR, --settings FILE and --cloud URL; anything else
// goes to `rest`. Returns an error text for a malformed option.
std::optional<std::string> ParseRunOptions(int argc, char** argv, RunOptions& out);

// Why `script` cannot be run as a script file (a folder, unreadable), or nullopt.
std::optional<std::string> CheckScriptFile(const std::filesystem::path& script);

}  // namespace app
