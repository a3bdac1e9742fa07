#include "core/GameSettings.h"

#include <array>

std::span<const eng::SettingDecl* const> GameSettings::Table() {
    static constexpr std::array<const eng::SettingDecl*, 6> kTable = {
        &maxSimultaneousSounds, &ratePromptAtCount,     &termsOfServiceAddress,
        &privacyPolicyAddress,  &sideKickMinSpawnDelay, &sideKickMaxSpawnDelay,
    };
    return kTable;
}
