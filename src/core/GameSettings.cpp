#include "core/GameSettings.h"

std::span<const eng::SettingDecl* const> GameSettings::Table() {
    // One entry per line, in the order the file lists them.
    // clang-format off
    static constexpr const eng::SettingDecl* kTable[] = {
        &maxSimultaneousSounds,
        &ratePromptAtCount,
        &adAppKey,
        &interAfterRewarded,
        &adWatchdogSeconds,
        &adFreezeKeys,
        &adStandInReadySeconds,
        &adStandInVideoSeconds,
        &adStandInFailShow,
        &adStandInFailText,
        &adStandInRewardAfterClose,
        &socialStandInFailInit,
        &developerMode,
        &cloudUrl,
        &cloudCaFile,
        &cloudHashOps,
        &cloudHashMemoryKiB,
        &cloudTimeoutSeconds,
    };
    // clang-format on
    return kTable;
}
