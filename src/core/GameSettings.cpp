#include "core/GameSettings.h"

#include <array>

std::span<const eng::SettingSpec* const> GameSettings::Table() {
    static constexpr std::array<const eng::SettingSpec*, 1> kTable = {
        &maxSimultaneousSounds,
    };
    return kTable;
}
