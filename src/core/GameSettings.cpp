#include "core/GameSettings.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::size_t kFixed = 3;

constexpr std::array<const eng::SettingDecl*, kFixed + GameSettings::kChallengeTowns> MakeTable() {
    std::array<const eng::SettingDecl*, kFixed + GameSettings::kChallengeTowns> table{
        &GameSettings::maxSimultaneousSounds,
        &GameSettings::ratePromptAtCount,
        &GameSettings::itemTresholdForChallenge,
    };
    for (std::size_t i = 0; i < GameSettings::challengeTimeLimits.size(); ++i) {
        table[kFixed + i] = &GameSettings::challengeTimeLimits[i];
    }
    return table;
}

}  // namespace

std::span<const eng::SettingDecl* const> GameSettings::Table() {
    static constexpr auto kTable = MakeTable();
    return kTable;
}
