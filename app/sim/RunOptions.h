#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace app {

// Options both front ends take.
struct RunOptions {
    std::optional<std::filesystem::path> dataDir;  // where the store file lives
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> assetsDir;
    std::vector<std::string> rest;  // arguments the front end reads itself
};

// Parses --data-dir DIR, --seed N and --assets DIR; anything else goes to `rest`.
// Returns an error text for a malformed option.
std::optional<std::string> ParseRunOptions(int argc, char** argv, RunOptions& out);

// Why `script` cannot be run as a script file (a folder, unreadable), or nullopt.
std::optional<std::string> CheckScriptFile(const std::filesystem::path& script);

// The player's data folder: $XDG_DATA_HOME/brittle, else ~/.local/share/brittle.
std::filesystem::path DefaultDataDir();

// An engine with the game's scenes registered and, when `dataDir` is given, the store
// kept in DIR/prefs.db (otherwise in memory). `notice` receives the store's
// explanation when a damaged store file was moved aside.
std::unique_ptr<eng::Engine> MakeGameEngine(const RunOptions& options, bool persistent,
                                            std::string* notice = nullptr);

}  // namespace app
