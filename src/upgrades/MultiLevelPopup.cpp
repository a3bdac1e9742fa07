/*
 * Opens and closes the multi-level popup and keeps the matching refresh flag on the x10x100Upgrade
 * instance in step; without that instance the affordability test answers false and no flag is
 * touched.
 */
#include "upgrades/MultiLevelPopup.h"

#include "core/Access.h"

namespace upgrades {

namespace {

constexpr float kCloseAfter = 6.5f;

void SetRefresh(PopupRefresh flag, bool on) {
    x10x100Upgrade* many = x10x100Upgrade::Instance();
    if (!many) return;
    (flag == PopupRefresh::Power ? many->XPowerUpdateOn : many->XHPUpdateOn) = on;
}

}  // namespace

bool MultiLevelAffordable(x10x100Upgrade::Button tenLevels) {
    x10x100Upgrade* many = x10x100Upgrade::Instance();
    if (!many) return false;
    many->CostSum(tenLevels);
    return Store().gold() >= many->costSum[tenLevels];
}

void ShowMultiLevelPopup(eng::GameObject* popup, PopupRefresh flag) {
    SetRefresh(flag, true);
    if (popup) popup->SetActive(true);
}

eng::Routine WaitAndCloseMultiLevelPopup(eng::Ref<eng::GameObject> popup, PopupRefresh flag) {
    co_await eng::Seconds{kCloseAfter};
    // The popup is looked up only after the wait; if it is gone, the flag is still lowered.
    if (eng::GameObject* p = popup.get()) p->SetActive(false);
    SetRefresh(flag, false);
}

}  // namespace upgrades
