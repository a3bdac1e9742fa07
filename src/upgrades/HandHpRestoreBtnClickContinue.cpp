/*
 * Buys HP-restore levels while the button is held, one for each repeat, through the HandUpgrade
 * that HandHpUpgradeBtn carries. The flag showXRestoreHPButtons picks the direction of the shared
 * show-and-hide step: a press that can afford ten levels sets it and opens the popup, a release
 * clears it and starts the delayed close.
 */
#include "upgrades/HandHpRestoreBtnClickContinue.h"

#include "upgrades/HandUpgrade.h"
#include "upgrades/MultiLevelPopup.h"

void HandHpRestoreBtnClickContinue::BindMethods(
    eng::MethodBinder<HandHpRestoreBtnClickContinue>& b) {
    b.Method("UpdateButtonDown", &HandHpRestoreBtnClickContinue::UpdateButtonDown);
    b.Method("ShowAndHideXRestoreHPButton",
             &HandHpRestoreBtnClickContinue::ShowAndHideXRestoreHPButton);
    b.Routine("WaitAndCloseRestoreHPButtons",
              &HandHpRestoreBtnClickContinue::WaitAndCloseRestoreHPButtons);
    b.Method("InvokeCancle", &HandHpRestoreBtnClickContinue::InvokeCancle);
}

void HandHpRestoreBtnClickContinue::UpdateButtonDown() {
    if (!HandHpUpgradeBtn) return;
    // An object without a HandUpgrade makes the repeat do nothing; the price check and the refusal
    // message belong to the purchase method.
    if (auto* buyer = HandHpUpgradeBtn->GetComponent<HandUpgrade>()) buyer->PurchaseHandHpRestore();
}

void HandHpRestoreBtnClickContinue::Pressed() {
    if (upgrades::MultiLevelAffordable(x10x100Upgrade::Restorex10)) {
        showXRestoreHPButtons = true;
        ShowAndHideXRestoreHPButton();
    }
}

void HandHpRestoreBtnClickContinue::Released() {
    showXRestoreHPButtons = false;
    ShowAndHideXRestoreHPButton();
}

void HandHpRestoreBtnClickContinue::ShowAndHideXRestoreHPButton() {
    if (showXRestoreHPButtons) {
        // Opening and closing pass the same refresh kind, HP, which the hand-HP button uses too.
        upgrades::ShowMultiLevelPopup(xRestoreHPButtons.get(), upgrades::PopupRefresh::HP);
    } else if (gameObject().activeInHierarchy()) {
        // A release sent because the button was hidden starts no close.
        StartCoroutine("WaitAndCloseRestoreHPButtons");
    }
}

eng::Routine HandHpRestoreBtnClickContinue::WaitAndCloseRestoreHPButtons() {
    return upgrades::WaitAndCloseMultiLevelPopup(xRestoreHPButtons, upgrades::PopupRefresh::HP);
}
