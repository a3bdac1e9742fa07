/*
 * Turns each repeat of the held button into one critical-chance purchase through the AddPower on
 * the bound object; without that object or component, the repeat buys nothing.
 */
#include "upgrades/CriticalPercentageBtnClickContinue.h"

#include "upgrades/AddPower.h"

void CriticalPercentageBtnClickContinue::BindMethods(
    eng::MethodBinder<CriticalPercentageBtnClickContinue>& b) {
    b.Method("UpdateButtonDown", &CriticalPercentageBtnClickContinue::UpdateButtonDown);
    b.Method("InvokeCancle", &CriticalPercentageBtnClickContinue::InvokeCancle);
}

void CriticalPercentageBtnClickContinue::UpdateButtonDown() {
    if (!AddPowerBtn) return;
    if (auto* buyer = AddPowerBtn->GetComponent<AddPower>())
        buyer->PurchaseCriticalPercentageUpgrade();
}
