#pragma once

#include <span>

#include "platform/Settings.h"

// The game's entries of the settings file (settings.json in the data folder): values the
// game keeps out of its code, each with the default it had there. Add an entry as a
// constant here and list it in Table(); read it with engine().settings().Get(...).
struct GameSettings {
    // Copies of one layered sound effect that may start within 0.3 s.
    static constexpr eng::Setting<int> maxSimultaneousSounds{"sound.maxSimultaneousSounds", 7, 0,
                                                             64};
    // Menu panels opened before the rate-this-app dialog shows (once).
    static constexpr eng::Setting<int> ratePromptAtCount{"ratePrompt.atCount", 10, 1, 1000000};

    // The developer tools and the developer-only log lines (the cloud record's text).
    static constexpr eng::Setting<bool> developerMode{"developer.enabled", false};

    // The cloud back end: empty runs the service inside the game, its storage under the
    // data folder's cloud/ directory; otherwise the address of a brittle-cloud server
    // ("https://host:port", or "http://" to a loopback address).
    static constexpr eng::Setting<std::string_view> cloudUrl{"cloud.url", ""};
    // A certificate file to trust for an https server signed by no known authority.
    static constexpr eng::Setting<std::string_view> cloudCaFile{"cloud.caFile", ""};
    // The cost of the embedded service's password hashes (argon2id).
    static constexpr eng::Setting<int> cloudHashOps{"cloud.hashOps", 2, 1, 10};
    static constexpr eng::Setting<int> cloudHashMemoryKiB{"cloud.hashMemoryKiB", 65536, 8, 1048576};
    // Seconds a request to a server may take before it counts as failed.
    static constexpr eng::Setting<int> cloudTimeoutSeconds{"cloud.timeoutSeconds", 10, 1, 300};

    // Every entry, in the order the file lists them.
    static std::span<const eng::SettingDecl* const> Table();
};
