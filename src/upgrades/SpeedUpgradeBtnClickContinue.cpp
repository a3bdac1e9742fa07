/*
 * Each repeat looks up SpeedUpgrade anew and asks it for one purchase, leaving the price and floor
 * checks to it; without the object or component nothing happens.
 */
#include "upgrades/SpeedUpgradeBtnClickContinue.h"

#include "upgrades/SpeedUpgrade.h"

void SpeedUpgradeBtnClickContinue::BindMethods(eng::MethodBinder<SpeedUpgradeBtnClickContinue>& b) {
    b.Method("UpdateButtonDown", &SpeedUpgradeBtnClickContinue::UpdateButtonDown);
    b.Method("InvokeCancle", &SpeedUpgradeBtnClickContinue::InvokeCancle);
}

void SpeedUpgradeBtnClickContinue::UpdateButtonDown() {
    if (!SpeedUpgradeBtn) return;
    if (auto* buyer = SpeedUpgradeBtn->GetComponent<SpeedUpgrade>()) buyer->PurchaseSpeed();
}
