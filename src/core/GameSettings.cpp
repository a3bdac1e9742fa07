#include "core/GameSettings.h"

#include <array>

std::span<const eng::SettingDecl* const> GameSettings::Table() {
    static constexpr std::array<const eng::SettingDecl*, 8> kTable = {
        &maxSimultaneousSounds, &ratePromptAtCount, &developerMode,      &cloudUrl,
        &cloudCaFile,           &cloudHashOps,      &cloudHashMemoryKiB, &cloudTimeoutSeconds,
    };
    return kTable;
}
