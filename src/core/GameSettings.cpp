#include "core/GameSettings.h"

#include <array>

std::span<const eng::SettingDecl* const> GameSettings::Table() {
    static constexpr std::array<const eng::SettingDecl*, 3> kTable = {
        &maxSimultaneousSounds,
        &ratePromptAtCount,
        &followUsAddress,
    };
    return kTable;
}
