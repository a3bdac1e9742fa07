/*
 * Binds the offer's empty handlers and its timer by name; the timer's single co_await is what
 * makes it a coroutine.
 */
#include "upgrades/DoubleRewardManager.h"

void DoubleRewardManager::BindMethods(eng::MethodBinder<DoubleRewardManager>& b) {
    b.Method("DoubleRewardBtn", &DoubleRewardManager::DoubleRewardBtn);
    b.Method("OnDoubleRewardRewarded", &DoubleRewardManager::OnDoubleRewardRewarded);
    b.Routine("DoubleRewardTimer", &DoubleRewardManager::DoubleRewardTimer);
}

eng::Routine DoubleRewardManager::DoubleRewardTimer() { co_await eng::NextFrame{}; }
