/*
 * Sends each claim of the held button to the manager's critical-power claim.
 */
#include "clones/AchiveCriticalPowerLvBtnClickContinue.h"

#include "clones/AchiveManager.h"

void AchiveCriticalPowerLvBtnClickContinue::Claim(AchiveManager& achievements) {
    achievements.RewardCriticalPowerLv();
}
