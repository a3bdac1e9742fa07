/*
 * Gathers pointers to the individually declared settings into one table, so they can be walked in
 * order as well as read by constant. The single settings are listed by hand and the challenge time
 * limits are appended by a loop, all at compile time.
 */
#include "core/GameSettings.h"

#include <array>
#include <cstddef>

namespace {

// One entry per line, in the order the file lists them; the challenge's time limits last.
// clang-format off
constexpr const eng::SettingDecl* kFixed[] = {
    &GameSettings::maxSimultaneousSounds,
    &GameSettings::ratePromptAtCount,
    &GameSettings::adAppKey,
    &GameSettings::interAfterRewarded,
    &GameSettings::adWatchdogSeconds,
    &GameSettings::adFreezeKeys,
    &GameSettings::adStandInReadySeconds,
    &GameSettings::adStandInVideoSeconds,
    &GameSettings::adStandInFailShow,
    &GameSettings::adStandInFailText,
    &GameSettings::adStandInRewardAfterClose,
    &GameSettings::socialStandInFailInit,
    &GameSettings::developerMode,
    &GameSettings::cloudUrl,
    &GameSettings::cloudCaFile,
    &GameSettings::cloudHashOps,
    &GameSettings::cloudHashMemoryKiB,
    &GameSettings::cloudTimeoutSeconds,
    &GameSettings::followUsAddress,
    &GameSettings::itemTresholdForChallenge,
    &GameSettings::termsOfServiceAddress,
    &GameSettings::privacyPolicyAddress,
    &GameSettings::sideKickMinSpawnDelay,
    &GameSettings::sideKickMaxSpawnDelay,
    &GameSettings::clonePrice1,
    &GameSettings::clonePrice2,
    &GameSettings::clonePrice3,
    &GameSettings::clonePrice4,
    &GameSettings::clonePrice5,
};
// clang-format on
constexpr std::size_t kFixedCount = std::size(kFixed);

// With 29 entries in kFixed, town 1 lands at index 29 and town 47 at index 75, the last of 76. The
// array size is the sum of both parts, so the two loops leave no null pointer behind.
constexpr std::array<const eng::SettingDecl*, kFixedCount + GameSettings::kChallengeTowns>
MakeTable() {
    std::array<const eng::SettingDecl*, kFixedCount + GameSettings::kChallengeTowns> table{};
    for (std::size_t i = 0; i < kFixedCount; ++i) table[i] = kFixed[i];
    for (std::size_t i = 0; i < GameSettings::challengeTimeLimits.size(); ++i) {
        table[kFixedCount + i] = &GameSettings::challengeTimeLimits[i];
    }
    return table;
}

}  // namespace

std::span<const eng::SettingDecl* const> GameSettings::Table() {
    // Static storage is needed because the returned span only refers to the array; a plain local
    // would be gone once the function returns.
    static constexpr auto kTable = MakeTable();
    return kTable;
}
