#include "upgrades/BuffBtnManager.h"

#include "core/Access.h"
#include "core/DataCtrl.h"

void BuffBtnManager::BindMethods(eng::MethodBinder<BuffBtnManager>& b) {
    b.Method("ResetBuffPower", &BuffBtnManager::ResetBuffPower);
    b.Method("ResetBuffAuto", &BuffBtnManager::ResetBuffAuto);
    b.Routine("BuffPowerTimeMinus", &BuffBtnManager::BuffPowerTimeMinus);
    b.Routine("AutoClick", &BuffBtnManager::AutoClick);
}

void BuffBtnManager::Awake() { buffBtnManager = this; }

void BuffBtnManager::ResetBuffPower() {
    Store().BuffPower(1);
    StopCoroutine("BuffPowerTimeMinus");
    Store().buffPowerTime(0);
}

void BuffBtnManager::ResetBuffAuto() {
    StopCoroutine("AutoClick");
    Store().buffAutoTime(0);
    Store().buffAutoKind(0);
}

// No buff can be bought yet, so neither timer has anything to count.
eng::Routine BuffBtnManager::BuffPowerTimeMinus() { co_return; }
eng::Routine BuffBtnManager::AutoClick() { co_return; }
