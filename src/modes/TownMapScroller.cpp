/*
 * Keeps one scroll offset for the map and moves the towns' object to match it. Update refreshes
 * the locks and feeds the pointer's movement to ScrollBy while a drag runs; OnEnable goes through
 * ShowTown to reach the current thing's town. Both paths end in ScrollBy, which keeps the offset
 * in range.
 */
#include "modes/TownMapScroller.h"

#include <algorithm>
#include <cmath>

#include "core/Access.h"
#include "frontend/HomeUIManager.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/PointerRouter.h"
#include "platform/View.h"

namespace {

bool IsUnder(const eng::GameObject* go, const eng::GameObject& root) {
    for (; go; go = go->parent()) {
        if (go == &root) return true;
    }
    return false;
}

}  // namespace

void TownMapScroller::OnEnable() {
    dragging_ = false;
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    const int current = ThingCatalog::CurrentIndex(engine().prefs());
    if (current == 0) return;
    if (HomeUIManager* home = HomeUIManager::instance.get()) home->TownHighlightControl(current);
    ShowTown(current);
}

void TownMapScroller::Update() {
    const int stage = Store().thingStage();
    for (int k = 1; k <= ThingCatalog::kCount; ++k) {
        eng::GameObject* lock = townLocks[static_cast<std::size_t>(k - 1)].get();
        // SetActive is called only when the state differs. At stage 3 the locks of towns 1 to 3
        // are hidden and the later ones show.
        if (lock && lock->activeSelf() != (stage < k)) lock->SetActive(stage < k);
    }

    const eng::Input& input = engine().input();
    if (input.GetMouseButtonDown(0)) {
        // A drag may start on a town as well as on the ground between them: anywhere
        // on the map that holds this ground.
        const eng::GameObject* map = gameObject().parent();
        dragging_ = IsUnder(input.router().lastPressTarget(), map ? *map : gameObject());
    }
    if (!dragging_) return;
    // The finger's movement of this frame, up positive: moving up shows the later towns.
    ScrollBy(input.GetAxis("Mouse Y") * eng::Input::kPointerAxisPixels);
    // Tested after the scroll, so movement in the frame of the release still counts.
    if (!input.GetMouseButton(0)) dragging_ = false;
}

void TownMapScroller::ScrollBy(float pixels) {
    float next = scroll + pixels;
    // std::clamp lets a NaN through, and it would then stay in scroll for good; a sum that is not
    // finite restarts from 0.
    if (!std::isfinite(next)) next = 0.0f;
    scroll = std::clamp(next, 0.0f, std::max(0.0f, maxScroll));
    if (eng::GameObject* content = towns.get()) {
        content->transform.localPosition.y = scroll / eng::kPixelsPerUnit;
    }
}

void TownMapScroller::ShowTown(int thingIndex) {
    if (thingIndex < 1 || thingIndex > ThingCatalog::kCount) return;
    const eng::GameObject* town = townObjects[static_cast<std::size_t>(thingIndex - 1)].get();
    if (!town) return;
    const float middle = (viewTop + viewBottom) / 2.0f;
    // The distance is relative to where the town is now. With a band from 0 to 1280 the middle is
    // 640, so a town centred at 900 asks for 260 more pixels.
    ScrollBy(eng::HitTest::CentreOf(*town).y - middle);
}
