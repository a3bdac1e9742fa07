#pragma once

#include <string>
#include <string_view>

namespace eng {
class Localization;
class PrefStore;
}  // namespace eng

// What the item-upgrade panel writes on each thing's card, and when: the upgrade
// button's caption, the card title, the stats text and the three lock overlays. Every
// thing differs only by its row of the table in ThingCardTable.cpp (its caption words,
// how many levels have a name, the unit and divisor its reward is shown in, fixed reward
// texts, blanks before the numbers and the levels at which a text is written).
//
// Every function reads the store and the language table as they are now and keeps
// nothing; a key the current language lacks reads as an empty piece.
class ThingCardTable {
public:
    // The caption key of thing `thingIndex`'s upgrade button, or empty when the caption
    // is to stay as it is (no upgrade button, a stage before the thing's, a level the
    // thing's caption is not written at).
    static std::string_view CaptionKey(int thingIndex, int stage, int level);

    // The card title, written into `out`; false (and `out` untouched) where the title
    // stays as it is.
    static bool Title(int thingIndex, const eng::PrefStore& prefs, eng::Localization& texts,
                      std::string& out);
    // The three-line stats text, written into `out`; false where it stays as it is.
    static bool Stats(int thingIndex, const eng::PrefStore& prefs, eng::Localization& texts,
                      std::string& out);

    // The card lock overlay: 1 shown, 0 hidden, -1 left as it is (thing 1 has none, and
    // a world's overlays wait until the stage reaches the world).
    static int CardLock(int thingIndex, int stage);
    // The upgrade and downgrade lock overlays; true while shown. Only meaningful for a
    // thing that has the button.
    static bool UpgradeLock(int thingIndex, const eng::PrefStore& prefs, int stage);
    static bool DowngradeLock(int thingIndex, const eng::PrefStore& prefs, int stage);
};
