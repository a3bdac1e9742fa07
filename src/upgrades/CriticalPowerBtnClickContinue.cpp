/*
 * Turns each repeat of the held button into one critical-power purchase through the AddPower on
 * the bound object; without either, the repeat buys nothing.
 */
#include "upgrades/CriticalPowerBtnClickContinue.h"

#include "upgrades/AddPower.h"

void CriticalPowerBtnClickContinue::BindMethods(
    eng::MethodBinder<CriticalPowerBtnClickContinue>& b) {
    b.Method("UpdateButtonDown", &CriticalPowerBtnClickContinue::UpdateButtonDown);
    b.Method("InvokeCancle", &CriticalPowerBtnClickContinue::InvokeCancle);
}

void CriticalPowerBtnClickContinue::UpdateButtonDown() {
    if (!AddPowerBtn) return;
    if (auto* buyer = AddPowerBtn->GetComponent<AddPower>()) buyer->PurchaseCriticalPowerUpgrade();
}
