#pragma once

#include <compare>
#include <span>
#include <string>
#include <vector>

// The two broken-piece templates a break throws, by the names of the play screen's
// template slots: the "01" slot and the "02" slot.
struct PiecePair {
    std::string slot01;
    std::string slot02;

    auto operator<=>(const PiecePair&) const = default;
};

// What shows a thing: its pictures, loaded by resource name.
struct SpriteNames {
    std::string intact;  // the thing whole
    std::string broken;  // from the breaking tap until the hand is idle again
    std::string icon;    // beside the destroy count, and on the thing's upgrade card
};

// One row of the table: a thing at one level.
struct ThingSprites : SpriteNames {
    PiecePair pieces;
};

// The resources that show every thing at every level, and the gold bar. Fixed data, built
// once from three name stems per thing; every consumer (play screen, upgrade cards,
// clones) takes the same row for the same thing and level. The table never reads the
// store: callers find the current thing and its level themselves.
class ThingSpriteTable {
public:
    // The row of thing `thingIndex` (1..46) at `level`; nullptr for an unknown thing or a
    // level outside 1..its last level. The table itself never clamps: what a level out of
    // range shows is each consumer's own rule.
    static const ThingSprites* Get(int thingIndex, int level);
    // Every row of one thing, level 1 first; empty for an unknown thing.
    static std::span<const ThingSprites> Rows(int thingIndex);

    // The gold bar's pictures; they do not depend on the world.
    static const SpriteNames& GoldBar();
    // The gold bar's pieces follow the world tier BgLv: the earth pair for 1, the
    // universe pair for 2, and no pair (nullptr) for any other tier.
    static const PiecePair* GoldBarPieces(int bgLv);

    // Every sprite and icon name the table uses, each once, in table order (things by
    // index and level, then the gold bar): the resources the game must ship.
    static std::vector<std::string> AllSpriteNames();
    // Every piece-template slot the table names, each once, in the same order: the slots
    // the play screen must hold.
    static std::vector<std::string> AllPieceSlotNames();
};
