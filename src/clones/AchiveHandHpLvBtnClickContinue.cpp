/*
 * Sends each claim of the held button to the manager's hand-HP claim.
 */
#include "clones/AchiveHandHpLvBtnClickContinue.h"

#include "clones/AchiveManager.h"

void AchiveHandHpLvBtnClickContinue::Claim(AchiveManager& achievements) {
    achievements.RewardHandHP();
}
