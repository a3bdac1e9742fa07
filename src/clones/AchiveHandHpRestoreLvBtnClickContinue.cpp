/*
 * Sends each claim of the held button to the manager's HP-restore claim.
 */
#include "clones/AchiveHandHpRestoreLvBtnClickContinue.h"

#include "clones/AchiveManager.h"

void AchiveHandHpRestoreLvBtnClickContinue::Claim(AchiveManager& achievements) {
    achievements.RewardRestoreHp();
}
