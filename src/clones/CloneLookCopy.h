#pragma once

namespace eng {
class PrefStore;
}
class ClickScreen;
class DataCtrl;
class CloneManager;

// The clones' own copy of the current thing's look: the intact and the cracked sprite
// and the piece pair, from the same table row the play screen uses. The clones hold both
// sprites at once (idle while hitting, cracked from the break on) and always throw the
// pair's first piece to the right and its second to the left.
class CloneLookCopy {
public:
    // Fills the manager's four slots from the store and the play screen's templates. In
    // gold-bar mode only the intact sprite follows the bar's pose; in any other mode, a
    // thing without a row at its level and no current thing, the slots keep what they hold.
    static void Apply(const DataCtrl& store, const eng::PrefStore& prefs,
                      const ClickScreen* clickScreen, CloneManager& manager);
};
