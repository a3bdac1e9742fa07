#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <span>
#include <string_view>

#include "platform/Math.h"

namespace app {

// Stands in for sprite art until the game has its own. Every name the game shows gets a
// picture that says what it is: a thing's intact sprite is a solid shape in its world's
// colours (earth: flat and grounded, universe: glowing with stars, god: gold-rimmed with
// rays), its broken sprite the same shape split by a jagged gap, its icon a badge, its
// pieces shards; coins, gems, the random box, backgrounds, fever lines, the player and
// buttons look like what they are. Level sprites carry their level as dots. Names the
// game does not know get a colour of their own with the name written on it.
class PlaceholderArt {
public:
    enum class Kind {
        ThingIntact,
        ThingBroken,
        ThingIcon,
        Piece,
        Coin,
        GoldPile,
        Gem,
        RandomBox,
        Background,
        TitleBackground,
        Fever,
        Player,
        Button,
        ExpandIcon,
        ReduceIcon,
        Bug,
        Empty,  // drawn as nothing: things without a broken picture vanish
        Glow,   // the front end's own soft light
        Generic,
    };

    struct Look {
        Kind kind = Kind::Generic;
        int thing = -1;   // 1..46, 0 for the gold bar, -1 for none
        int world = 0;    // 1 earth, 2 universe, 3 god; 0 for none
        int level = 0;    // from 1; 0 for none
        int variant = 0;  // the piece (1, 2), the background (1..), the fever line (1, 2)
        friend bool operator==(const Look&, const Look&) = default;
    };

    // The soft round light the front end draws around a glowing object.
    static constexpr std::string_view kGlowSprite = "~glow";

    // What a sprite name shows. Names from the thing table are looked up; a name that
    // is unknown but differs from a known one by trailing digits takes that one's look.
    static Look Classify(std::string_view sprite);

    // The names with art of their own besides the thing table's.
    static std::span<const std::string_view> FixedNames();

    // The colour of a name the game does not know: stable for a name, and far apart for
    // names that differ in one character.
    static eng::Color ColorFor(std::string_view sprite);

    // The size the stand-in of a sprite is painted at.
    static SDL_Point SizeOf(const Look& look);

    // Paints the stand-in: a new ARGB surface the caller frees, nullptr when SDL cannot
    // make one. `font` writes the name on unknown sprites (nullptr: no name).
    static SDL_Surface* Paint(std::string_view sprite, TTF_Font* font);
};

}  // namespace app
