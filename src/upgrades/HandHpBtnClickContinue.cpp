/*
 * Buys hand-HP levels while the button is held: each repeat runs UpdateButtonDown, which buys one
 * level through the HandUpgrade on another object. A press that can pay for ten levels also opens
 * the multi-level buttons, and the release leaves their closing to a coroutine.
 */
#include "upgrades/HandHpBtnClickContinue.h"

#include "upgrades/HandUpgrade.h"
#include "upgrades/MultiLevelPopup.h"

void HandHpBtnClickContinue::BindMethods(eng::MethodBinder<HandHpBtnClickContinue>& b) {
    // Repeats and coroutines are started by these strings, so a name changed here must change at
    // its caller too.
    b.Method("UpdateButtonDown", &HandHpBtnClickContinue::UpdateButtonDown);
    b.Method("ShowAndHideXHPButton", &HandHpBtnClickContinue::ShowAndHideXHPButton);
    b.Routine("WaitAndCloseHPButtons", &HandHpBtnClickContinue::WaitAndCloseHPButtons);
    b.Method("InvokeCancle", &HandHpBtnClickContinue::InvokeCancle);
}

void HandHpBtnClickContinue::UpdateButtonDown() {
    if (!HandHpUpgradeBtn) return;
    if (auto* buyer = HandHpUpgradeBtn->GetComponent<HandUpgrade>()) buyer->PurchaseHandHp();
}

void HandHpBtnClickContinue::Pressed() {
    if (upgrades::MultiLevelAffordable(x10x100Upgrade::HPx10)) {
        showXHPButtons = true;
        ShowAndHideXHPButton();
    }
}

void HandHpBtnClickContinue::Released() {
    // Runs after a press that opened nothing as well, so the close may start with no popup
    // showing.
    showXHPButtons = false;
    ShowAndHideXHPButton();
}

void HandHpBtnClickContinue::ShowAndHideXHPButton() {
    if (showXHPButtons) {
        upgrades::ShowMultiLevelPopup(xHPButtons.get(), upgrades::PopupRefresh::HP);
    } else if (gameObject().activeInHierarchy()) {
        // A release sent because the button was hidden starts no close.
        StartCoroutine("WaitAndCloseHPButtons");
    }
}

eng::Routine HandHpBtnClickContinue::WaitAndCloseHPButtons() {
    return upgrades::WaitAndCloseMultiLevelPopup(xHPButtons, upgrades::PopupRefresh::HP);
}
