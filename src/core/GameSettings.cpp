#include "core/GameSettings.h"

#include <array>

std::span<const eng::SettingDecl* const> GameSettings::Table() {
    static constexpr std::array<const eng::SettingDecl*, 7> kTable = {
        &maxSimultaneousSounds, &ratePromptAtCount, &clonePrice1, &clonePrice2,
        &clonePrice3,           &clonePrice4,       &clonePrice5,
    };
    return kTable;
}
