// ClickScreen: the broken pieces of a break.
#include "play/ClickScreen.h"

#include "core/DataCtrl.h"
#include "platform/Engine.h"

namespace {
DataCtrl& Store() { return *DataCtrl::dataCtrl; }
}  // namespace

void ClickScreen::BrokenPartsSelect() {}

void ClickScreen::Broken() {
    DataCtrl& d = Store();
    const bool countThing = d.isChopstick() == 1 || d.isBamboo() == 1 || d.isTile() == 1 ||
                            d.isBrick() == 1 || d.isSteel() == 1 || d.isAlloy() == 1;
    if (countThing) {
        engine().haptics().Failure();
        // A count thing breaks as many copies as its level; a level outside 1 to 10
        // throws nothing and counts nothing.
        const int level = d.ThingLv();
        if (level < 1 || level > 10) return;
        d.ThingCount(d.ThingCount() + level);
    } else {
        d.ThingCount(d.ThingCount() + 1);
    }
}
