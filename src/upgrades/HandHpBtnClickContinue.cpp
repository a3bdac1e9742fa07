#include "upgrades/HandHpBtnClickContinue.h"

#include "upgrades/HandUpgrade.h"

void HandHpBtnClickContinue::BindMethods(eng::MethodBinder<HandHpBtnClickContinue>& b) {
    b.Method("UpdateButtonDown", &HandHpBtnClickContinue::UpdateButtonDown);
    b.Method("InvokeCancle", &HandHpBtnClickContinue::InvokeCancle);
}

void HandHpBtnClickContinue::UpdateButtonDown() {
    if (!HandHpUpgradeBtn) return;
    if (auto* buyer = HandHpUpgradeBtn->GetComponent<HandUpgrade>()) buyer->PurchaseHandHp();
}
