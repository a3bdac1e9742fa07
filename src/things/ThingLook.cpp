#include "things/ThingLook.h"

#include <algorithm>
#include <span>

#include "core/DataCtrlProperty.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "things/ThingCatalog.h"

namespace {

// How a step finds a row for a level that the table may not have.
enum class Fit {
    Exact,     // 1..last level; anything else finds nothing
    UpToLast,  // above the last level: the last row; below 1: nothing
    AnyLevel,  // the first row whatever the level (its names never change with the level)
};

// The thing image and the icon (with the piece pair) follow different rules for a level
// out of range; by how the thing levels.
struct LevelFit {
    Fit sprite;
    Fit iconAndPieces;
};

LevelFit FitOf(const ThingInfo& t) {
    // Lumber alone among the earth things shows nothing above its last level.
    constexpr std::string_view kExactSpriteThings[] = {"Lumber"};
    if (t.thingClass == ThingClass::Count) return {Fit::UpToLast, Fit::AnyLevel};
    if (t.thingClass == ThingClass::SingleLevel) return {Fit::AnyLevel, Fit::AnyLevel};
    if (t.world == ThingCatalog::kGod) return {Fit::Exact, Fit::Exact};
    if (t.world == ThingCatalog::kUniverse) return {Fit::UpToLast, Fit::UpToLast};
    const bool exactSprite =
        std::ranges::find(kExactSpriteThings, t.name) != std::end(kExactSpriteThings);
    return {exactSprite ? Fit::Exact : Fit::UpToLast, Fit::Exact};
}

int Number(const eng::PrefStore& prefs, const DataCtrlProperty* p) {
    return eng::SaturatingCast<int>(p->ReadNumber(prefs));
}

const ThingSprites* RowFor(const eng::PrefStore& prefs, const ThingInfo& t, Fit fit) {
    const int level = Number(prefs, t.lv);
    switch (fit) {
        case Fit::Exact: return ThingSpriteTable::Get(t.index, level);
        case Fit::UpToLast:
            if (level < 1) return nullptr;
            return ThingSpriteTable::Get(t.index, std::min(level, t.maxLevel));
        case Fit::AnyLevel: return ThingSpriteTable::Get(t.index, 1);
    }
    return nullptr;
}

// The sprite for thingCondition: 1 whole, 2 broken, anything else none.
const std::string* SpriteFor(const SpriteNames& names, int thingCondition) {
    if (thingCondition == 1) return &names.intact;
    if (thingCondition == 2) return &names.broken;
    return nullptr;
}

// A run of kinds tested in order: the gold bar first when it belongs to the run, then
// things first..last by ThingIndex.
struct KindRun {
    bool goldBarFirst;
    int first;
    int last;
};

constexpr KindRun kDestroyCountGroups[] = {
    {true, 1, 13},    // the gold bar, the earth things
    {false, 14, 26},  // the universe things
    {false, 27, 30},  // the god things, in three groups
    {false, 31, 34}, {false, 35, 46},
};

constexpr KindRun kPieceChains[] = {
    {true, 1, 13},
    {false, 14, 26},
    {false, 27, 46},
};

// The first kind of the run whose flag is 1 (the gold bar as ThingCatalog::GoldBar());
// nullptr when none is.
const ThingInfo* FirstOn(std::uint64_t flags, const KindRun& run) {
    const ThingInfo& goldBar = ThingCatalog::GoldBar();
    if (run.goldBarFirst && ThingCatalog::IsOn(flags, goldBar)) return &goldBar;
    for (int k = run.first; k <= run.last; ++k) {
        const ThingInfo& t = ThingCatalog::At(k);
        if (ThingCatalog::IsOn(flags, t)) return &t;
    }
    return nullptr;
}

bool IsGoldBar(const ThingInfo& kind) { return &kind == &ThingCatalog::GoldBar(); }

const DataCtrlProperty* Property(std::string_view name) { return DataCtrlProperty::Find(name); }

}  // namespace

const std::string* ThingLook::ThingSprite(const eng::PrefStore& prefs) {
    static const DataCtrlProperty* const goldBarMode = Property("goldBarMode");
    static const DataCtrlProperty* const thingCondition = Property("thingCondition");
    const double mode = goldBarMode->ReadNumber(prefs);
    const int condition = Number(prefs, thingCondition);
    if (mode == 1.0) return SpriteFor(ThingSpriteTable::GoldBar(), condition);
    if (mode != 0.0) return nullptr;

    // Each thing that is on writes in turn, so the last one that finds a sprite stays.
    const std::uint64_t flags = ThingCatalog::FlagsOn(prefs);
    const std::string* shown = nullptr;
    for (const ThingInfo& t : ThingCatalog::All()) {
        if (!ThingCatalog::IsOn(flags, t)) continue;
        const ThingSprites* row = RowFor(prefs, t, FitOf(t).sprite);
        if (!row) continue;
        if (const std::string* s = SpriteFor(*row, condition)) shown = s;
    }
    return shown;
}

ThingLook::DestroyCountLine ThingLook::DestroyCount(const eng::PrefStore& prefs,
                                                    std::string_view destroyedWord) {
    DestroyCountLine line;
    const std::uint64_t flags = ThingCatalog::FlagsOn(prefs);
    for (const KindRun& group : kDestroyCountGroups) {
        const ThingInfo* kind = FirstOn(flags, group);
        if (!kind) continue;
        // The text is written whether or not the kind's level has an icon.
        line.text = DestroyCountText(kind->count->ReadNumber(prefs), destroyedWord);
        if (IsGoldBar(*kind)) {
            line.icon = &ThingSpriteTable::GoldBar().icon;
        } else if (const ThingSprites* row = RowFor(prefs, *kind, FitOf(*kind).iconAndPieces)) {
            line.icon = &row->icon;
        }
    }
    return line;
}

std::string ThingLook::DestroyCountText(double count, std::string_view destroyedWord) {
    std::string text = "X ";
    text += eng::NumberText::Grouped(count);
    text += destroyedWord;
    return text;
}

const PiecePair* ThingLook::PiecesToBind(const eng::PrefStore& prefs) {
    static const DataCtrlProperty* const bgLv = Property("BgLv");
    const PiecePair* bound = nullptr;
    const std::uint64_t flags = ThingCatalog::FlagsOn(prefs);
    for (const KindRun& chain : kPieceChains) {
        const ThingInfo* kind = FirstOn(flags, chain);
        if (!kind) continue;
        // The first kind that is on decides its chain, even when it binds nothing.
        const PiecePair* pair = nullptr;
        if (IsGoldBar(*kind)) {
            pair = ThingSpriteTable::GoldBarPieces(Number(prefs, bgLv));
        } else if (const ThingSprites* row = RowFor(prefs, *kind, FitOf(*kind).iconAndPieces)) {
            pair = &row->pieces;
        }
        if (pair) bound = pair;
    }
    return bound;
}
