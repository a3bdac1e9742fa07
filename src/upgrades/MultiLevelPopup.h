#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "upgrades/x10x100Upgrade.h"

// The popup of a hold button's multi-level buttons (power, HP, restore). A press that
// finds the upgrade's ten-level purchase affordable opens it and raises its refresh flag,
// so the multi-level buttons follow the store every frame while it shows; each release
// starts a close that hides it again 6.5 s later and lowers the flag. A close once started
// always runs out, also over a later press.
namespace upgrades {

// The popup's refresh flag on the multi-level purchase: the power popup has its own, the
// HP and restore popups share one.
enum class PopupRefresh { Power, HP };

// The press's test: sums the ten-level button anew (a thousand levels from stage 27)
// and tells whether the gold covers the sum.
bool MultiLevelAffordable(x10x100Upgrade::Button tenLevels);

// Raises the refresh flag, then shows the popup.
void ShowMultiLevelPopup(eng::GameObject* popup, PopupRefresh flag);

// Waits 6.5 s of game time, then hides the popup and lowers the refresh flag.
eng::Routine WaitAndCloseMultiLevelPopup(eng::Ref<eng::GameObject> popup, PopupRefresh flag);

}  // namespace upgrades
