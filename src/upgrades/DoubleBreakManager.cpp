/*
 * Binds the offer's empty handlers and its timer by name; the timer's single co_await is what
 * makes it a coroutine.
 */
#include "upgrades/DoubleBreakManager.h"

void DoubleBreakManager::BindMethods(eng::MethodBinder<DoubleBreakManager>& b) {
    b.Method("DoubleBreakBtn", &DoubleBreakManager::DoubleBreakBtn);
    b.Method("OnDoubleBreakRewarded", &DoubleBreakManager::OnDoubleBreakRewarded);
    b.Routine("DoubleBreakTimer", &DoubleBreakManager::DoubleBreakTimer);
}

eng::Routine DoubleBreakManager::DoubleBreakTimer() { co_await eng::NextFrame{}; }
