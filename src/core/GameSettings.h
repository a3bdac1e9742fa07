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
    // The maker's pages the title's terms panel opens; an empty address opens nothing.
    static constexpr eng::Setting<std::string_view> termsOfServiceAddress{"web.termsOfService", ""};
    static constexpr eng::Setting<std::string_view> privacyPolicyAddress{"web.privacyPolicy", ""};
    // Seconds between two sidekick spawn attempts, drawn between these two.
    static constexpr eng::Setting<double> sideKickMinSpawnDelay{"sidekick.minSpawnDelay", 30.0, 0.1,
                                                                86400.0};
    static constexpr eng::Setting<double> sideKickMaxSpawnDelay{"sidekick.maxSpawnDelay", 60.0, 0.1,
                                                                86400.0};

    // Every entry, in the order the file lists them.
    static std::span<const eng::SettingDecl* const> Table();
};
