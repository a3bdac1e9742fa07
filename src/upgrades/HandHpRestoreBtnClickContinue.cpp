#include "upgrades/HandHpRestoreBtnClickContinue.h"

#include "upgrades/HandUpgrade.h"

void HandHpRestoreBtnClickContinue::BindMethods(
    eng::MethodBinder<HandHpRestoreBtnClickContinue>& b) {
    b.Method("UpdateButtonDown", &HandHpRestoreBtnClickContinue::UpdateButtonDown);
    b.Method("InvokeCancle", &HandHpRestoreBtnClickContinue::InvokeCancle);
}

void HandHpRestoreBtnClickContinue::UpdateButtonDown() {
    if (!HandHpUpgradeBtn) return;
    if (auto* buyer = HandHpUpgradeBtn->GetComponent<HandUpgrade>()) buyer->PurchaseHandHpRestore();
}
