/*
 * Finds the current item's table row and copies its sprites and piece templates into CloneManager,
 * from where the clones take them. Gold-bar mode has its own short path that uses the bar's
 * sprites instead.
 */
#include "clones/CloneLookCopy.h"

#include "clones/CloneManager.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "play/ClickScreen.h"
#include "things/ThingCatalog.h"
#include "things/ThingSpriteTable.h"

namespace {

// An empty result means that there is no screen or no such slot; Apply then leaves the manager's
// old piece in place.
eng::Ref<eng::GameObject> Template(const ClickScreen* screen, const std::string& slot) {
    if (!screen) return {};
    const auto& templates = screen->wiring().pieceTemplates;
    const auto it = templates.find(slot);
    return it == templates.end() ? eng::Ref<eng::GameObject>{} : it->second;
}

}  // namespace

void CloneLookCopy::Apply(const DataCtrl& store, const eng::PrefStore& prefs,
                          const ClickScreen* clickScreen, CloneManager& manager) {
    const int goldBarMode = store.goldBarMode();
    if (goldBarMode == 1) {
        const int condition = store.thingCondition();
        const SpriteNames& bar = ThingSpriteTable::GoldBar();
        if (condition == 1) manager.currentItemTemp1 = bar.intact;
        if (condition == 2) manager.currentItemTemp1 = bar.broken;
        return;
    }
    if (goldBarMode != 0) return;
    // Each current flag is served on its own, in catalogue order.
    for (const ThingInfo& thing : ThingCatalog::All()) {
        // The loop does not stop at a match, so if two flags are set, the later item in the
        // catalogue overwrites the earlier one.
        if (thing.flag->ReadNumber(prefs) != 1.0) continue;
        const ThingSprites* row = ThingSpriteTable::Get(
            thing.index, eng::SaturatingCast<int>(thing.lv->ReadNumber(prefs)));
        // A level the table does not know ends here, before any slot is touched.
        if (!row) continue;
        manager.currentItemTemp1 = row->intact;
        manager.currentItemTemp2 = row->broken;
        if (auto right = Template(clickScreen, row->pieces.slot01)) manager.rightBrokenPart = right;
        if (auto left = Template(clickScreen, row->pieces.slot02)) manager.leftBrokenPart = left;
    }
}
