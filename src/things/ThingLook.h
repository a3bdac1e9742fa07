#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "things/ThingSpriteTable.h"

namespace eng {
class PrefStore;
}

// What the play screen shows of the current thing, worked out from the store: its sprite,
// the destroy-count line with the kind's icon, and the piece pair a break throws.
//
// Nothing here writes: each function returns what to put where, and "leave it as it is"
// when no rule applies this frame (the widget then keeps what it last received). Names
// point into ThingSpriteTable and live as long as the program.
class ThingLook {
public:
    // The localisation key of the word that ends the destroy-count line.
    static constexpr std::string_view kDestroyedKey = "Word_Destroyed";

    // The sprite for the thing image this frame; nullptr: leave the image alone.
    // During gold-bar mode the gold bar is shown; with any other mode than none, nothing.
    // Otherwise every thing whose flag is 1 is served in catalogue order and the last
    // one that finds a sprite wins; intact for thingCondition 1, broken for 2.
    static const std::string* ThingSprite(const eng::PrefStore& prefs);

    struct DestroyCountLine {
        // The line's text; nullopt when no kind is current (leave the text alone).
        std::optional<std::string> text;
        // The kind's icon; nullptr: leave the icon alone (its level has no icon).
        const std::string* icon = nullptr;
    };
    // The destroy-count line of the current kind, ending in `destroyedWord` (the caller's
    // translation of kDestroyedKey). The kinds are served in groups one after the other;
    // within a group the first kind whose flag is 1 is served, and a later group's text
    // and icon replace an earlier one's.
    static DestroyCountLine DestroyCount(const eng::PrefStore& prefs,
                                         std::string_view destroyedWord);
    // "X " + the count as a grouped whole number + the word, with nothing in between:
    // a translation that wants a blank before the word carries it.
    static std::string DestroyCountText(double count, std::string_view destroyedWord);

    // The pair to bind as the "01" and "02" piece templates this frame; nullptr: keep the
    // pair bound before, so a kind without a pair throws the last one bound.
    static const PiecePair* PiecesToBind(const eng::PrefStore& prefs);
};
