/*
 * Sends each claim of the held button to the manager's power claim.
 */
#include "clones/AchivePowerLvBtnClickContinue.h"

#include "clones/AchiveManager.h"

void AchivePowerLvBtnClickContinue::Claim(AchiveManager& achievements) {
    achievements.RewardPower();
}
