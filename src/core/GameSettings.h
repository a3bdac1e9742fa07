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

    // The gold price of each of the five clones, first to last.
    static constexpr eng::Setting<int> clonePrice1{"clones.price1", 5000, 0, 2147483647};
    static constexpr eng::Setting<int> clonePrice2{"clones.price2", 50000, 0, 2147483647};
    static constexpr eng::Setting<int> clonePrice3{"clones.price3", 500000, 0, 2147483647};
    static constexpr eng::Setting<int> clonePrice4{"clones.price4", 5000000, 0, 2147483647};
    static constexpr eng::Setting<int> clonePrice5{"clones.price5", 50000000, 0, 2147483647};
    static constexpr const eng::Setting<int>* clonePrices[5] = {
        &clonePrice1, &clonePrice2, &clonePrice3, &clonePrice4, &clonePrice5};

    // Every entry, in the order the file lists them.
    static std::span<const eng::SettingDecl* const> Table();
};
