#include "core/GameSettings.h"

#include <array>

std::span<const eng::SettingSpec* const> GameSettings::Table() {
    static constexpr std::array<const eng::SettingSpec*, 2> kTable = {
        &maxSimultaneousSounds,
        &ratePromptAtCount,
    };
    return kTable;
}
