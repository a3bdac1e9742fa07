#include "core/GameSettings.h"

#include <array>

std::span<const eng::SettingDecl* const> GameSettings::Table() {
    static constexpr std::array<const eng::SettingDecl*, 11> kTable = {
        &maxSimultaneousSounds, &ratePromptAtCount,         &adAppKey,
        &interAfterRewarded,    &adWatchdogSeconds,         &adFreezeKeys,
        &adStandInReadySeconds, &adStandInVideoSeconds,     &adStandInFailShow,
        &adStandInFailText,     &adStandInRewardAfterClose,
    };
    return kTable;
}
