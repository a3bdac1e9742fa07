/*
 * Parses the run options and checks a script file before use; both functions return nullopt on
 * success, otherwise a text to show. Words the parser does not know are no error: they collect in
 * out.rest in their order, for the caller to interpret. A repeated option overwrites its earlier
 * value.
 */
#include "common/RunOptions.h"

#include <charconv>
#include <fstream>

namespace app {

std::optional<std::string> ParseRunOptions(int argc, char** argv, RunOptions& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the next word, so the loop does not read the value again as an option. The
        // word is taken whatever it looks like: "--assets --seed" makes "--seed" the folder.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            (void)name;
            return std::string(argv[++i]);
        };
        if (arg == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return "--data-dir needs a folder";
            // An empty folder joined with "prefs.db" is just "prefs.db", which would put the store
            // in the current directory.
            if (v->empty()) return "--data-dir needs a folder, not an empty name";
            out.dataDir = *v;
        } else if (arg == "--assets") {
            auto v = value("--assets");
            if (!v) return "--assets needs a folder";
            out.assetsDir = *v;
        } else if (arg == "--settings") {
            auto v = value("--settings");
            if (!v) return "--settings needs a file name";
            out.settingsFile = *v;
        } else if (arg == "--cloud") {
            auto v = value("--cloud");
            if (!v || v->empty()) return "--cloud needs a server address (https://host:port)";
            if (!v->starts_with("http://") && !v->starts_with("https://"))
                return "--cloud needs an http:// or https:// address, not '" + *v + "'";
            out.cloudUrl = *v;
        } else if (arg == "--seed") {
            auto v = value("--seed");
            if (!v) return "--seed needs a number";
            std::uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            // from_chars stops at the first character it cannot use, so "12ab" leaves p short of
            // the end. "-1" fails because seed is unsigned, and a number beyond 64 bits sets ec.
            if (ec != std::errc() || p != v->data() + v->size()) {
                return "--seed needs a whole number, not '" + *v + "'";
            }
            out.seed = seed;
        } else {
            out.rest.push_back(arg);
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckScriptFile(const std::filesystem::path& script) {
    // With an error code is_directory does not throw; a missing path gives false and is reported
    // by the open below.
    std::error_code ec;
    // A folder opens as a stream that reads nothing, which would run as an empty script.
    if (std::filesystem::is_directory(script, ec)) {
        return script.string() + " is a folder, not a script";
    }
    std::ifstream in(script);
    if (!in) return "cannot read " + script.string();
    return std::nullopt;
}

}  // namespace app
