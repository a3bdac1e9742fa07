#include "things/ThingCardTable.h"

#include <array>
#include <climits>
#include <cstdint>

#include "core/DataCtrlProperty.h"
#include "platform/Localization.h"
#include "platform/NumberText.h"
#include "platform/Saturate.h"
#include "things/ThingCatalog.h"

namespace {

// How a card shows the thing's reward per break.
enum class RewardForm {
    Int,     // the stored int reward, cut-divided by the divisor
    Double,  // the stored double reward, divided by the divisor and rounded
    Fixed,   // a text of its own by level, whatever is stored
};

struct ThingCardRow {
    // Upgrade caption: the word below the maximum level and from it on; empty for a thing
    // without an upgrade button. Written from `captionStage` on and only
    // at levels `captionFrom`..`captionTo`.
    std::string_view nextKey;
    std::string_view finalKey;
    int captionStage = 0;
    int captionFrom = INT_MIN;
    int captionTo = INT_MAX;

    // Title: levels 1..nameLevels have a name key; 0 for a count thing, whose one name is
    // followed by " x " and its level.
    int nameLevels = 0;

    // Stats: the reward's form, divisor, unit and blanks before its colour tag; fixed
    // texts by level from 1, and the one for any other level (empty: not written).
    RewardForm reward = RewardForm::Int;
    double divisor = 1;
    std::string_view unit;
    int rewardBlanks = 1;
    std::array<std::string_view, 4> fixed{};
    std::string_view fixedElse;
    bool groupedDamage = false;
    int damageBlanks = 1;
    int damageBlanksOddLevel = INT_MIN;  // the one level whose damage has the other count of blanks
    int statsFrom = INT_MIN;
    int statsTo = INT_MAX;

    // Upgrade lock overlay: hidden from stage `upgradeStage` while the breaks
    // reach the quota (unless `breakTest` is off) and the level lies in
    // upgradeMinLevel..maxLevel - 1. Downgrade lock overlay: hidden from `downgradeStage`
    // at level 2 or more; 0 for a thing without a downgrade.
    int upgradeStage = 0;
    bool breakTest = true;
    int upgradeMinLevel = INT_MIN;
    int downgradeStage = 0;

    constexpr ThingCardRow Per(double d, std::string_view u, RewardForm f) const {
        ThingCardRow r = *this;
        r.divisor = d;
        r.unit = u;
        r.reward = f;
        return r;
    }
    constexpr ThingCardRow Blanks(int rewardB, int damageB) const {
        ThingCardRow r = *this;
        r.rewardBlanks = rewardB;
        r.damageBlanks = damageB;
        return r;
    }
    constexpr ThingCardRow Fixed(std::array<std::string_view, 4> byLevel,
                                 std::string_view otherwise) const {
        ThingCardRow r = *this;
        r.reward = RewardForm::Fixed;
        r.fixed = byLevel;
        r.fixedElse = otherwise;
        return r;
    }
    constexpr ThingCardRow OddDamageAt(int level) const {
        ThingCardRow r = *this;
        r.damageBlanksOddLevel = level;
        return r;
    }
    constexpr ThingCardRow StatsAt(int from, int to) const {
        ThingCardRow r = *this;
        r.statsFrom = from;
        r.statsTo = to;
        return r;
    }
    constexpr ThingCardRow Grouped() const {
        ThingCardRow r = *this;
        r.groupedDamage = true;
        return r;
    }
};

constexpr std::string_view kAdd1 = "Word_Add1";
constexpr std::string_view kMax = "Word_Max";
constexpr std::string_view kNext = "Word_Next";
constexpr std::string_view kFinal = "Word_Final";

// A count thing (one more copy per level) and a look thing (a look per level) of the
// earth and universe worlds, unlocked at stage k.
constexpr ThingCardRow CountThing(int k) {
    ThingCardRow r;
    r.nextKey = kAdd1;
    r.finalKey = kMax;
    r.captionStage = k;
    r.upgradeStage = k;
    return r;
}
constexpr ThingCardRow LookThing(int k, int names) {
    ThingCardRow r = CountThing(k);
    r.nextKey = kNext;
    r.finalKey = kFinal;
    r.nameLevels = names;
    r.downgradeStage = k;
    return r;
}
constexpr ThingCardRow UniThing(int k, double divisor, std::string_view unit) {
    return LookThing(k, 4).Per(divisor, unit, RewardForm::Double);
}
// A god thing: its caption only at its two levels, its upgrade and downgrade from the
// stage after its own (its challenge beaten), the upgrade at level 1 with no break test.
constexpr ThingCardRow GodThing(int k, double divisor, std::string_view unit) {
    ThingCardRow r = LookThing(k, 2).Per(divisor, unit, RewardForm::Double).Grouped();
    r.captionFrom = 1;
    r.captionTo = 2;
    r.upgradeStage = k + 1;
    r.downgradeStage = k + 1;
    r.breakTest = false;
    r.upgradeMinLevel = 1;
    return r;
}
// God things 11..20 have a single level and no buttons; their names still have two keys.
constexpr ThingCardRow SingleGodThing(double divisor, std::string_view unit) {
    ThingCardRow r;
    r.nameLevels = 2;
    r.reward = RewardForm::Double;
    r.divisor = divisor;
    r.unit = unit;
    r.groupedDamage = true;
    return r;
}

constexpr RewardForm kInt = RewardForm::Int;

// By ThingIndex, from 1.
constexpr ThingCardRow kRows[] = {
    // Earth
    [] {
        ThingCardRow r = CountThing(1);
        r.captionStage = INT_MIN;  // the first thing has no stage to wait for
        r.upgradeStage = INT_MIN;
        return r;
    }(),
    LookThing(2, 5),
    CountThing(3),
    CountThing(4),
    CountThing(5),
    LookThing(6, 7).Blanks(1, 2),
    LookThing(7, 3).Blanks(2, 2),
    CountThing(8).Blanks(2, 2),
    CountThing(9)
        .Fixed({" <color=#ffd500ff>700,000</color>\n", " <color=#ffd500ff>1.4M</color>\n",
                " <color=#ffd500ff>2.1M</color>\n", " <color=#ffd500ff>2.8M</color>\n"},
               {})
        .OddDamageAt(2)
        .StatsAt(1, 4),
    LookThing(10, 2)
        .Fixed({"  <color=#ffd500ff>2.5M</color>\n", " <color=#ffd500ff>5M</color>\n"}, {})
        .StatsAt(1, 2),
    LookThing(11, 10).Per(1e6, "M", kInt),
    LookThing(12, 5).Per(1e6, "M", kInt),
    LookThing(13, 2).Fixed({" <color=#ffd500ff>150M</color>\n"},
                           " <color=#ffd500ff>300M</color>\n"),
    // Universe
    UniThing(14, 1e9, "B"),
    UniThing(15, 1e9, "B"),
    UniThing(16, 1e9, "B"),
    UniThing(17, 1e9, "B"),
    UniThing(18, 1e9, "B"),
    UniThing(19, 1e9, "B"),
    UniThing(20, 1e9, "B"),
    UniThing(21, 1e9, "B"),
    UniThing(22, 1e9, "B"),
    UniThing(23, 1e12, "T"),
    UniThing(24, 1e12, "T").Blanks(1, 2),
    UniThing(25, 1e15, "aa"),
    UniThing(26, 1e15, "aa").Fixed({}, " <color=#ffd500ff>10,aa</color>\n").Grouped().Blanks(1, 2),
    // God, two levels
    GodThing(27, 1e15, "aa"),
    GodThing(28, 1e15, "aa"),
    GodThing(29, 1e15, "aa"),
    GodThing(30, 1e18, "bb"),
    GodThing(31, 1e18, "bb"),
    GodThing(32, 1e18, "bb"),
    GodThing(33, 1e18, "bb"),
    GodThing(34, 1e18, "bb"),
    GodThing(35, 1e18, "bb"),
    GodThing(36, 1e18, "bb").StatsAt(1, 2),
    // God, one level
    SingleGodThing(1e18, "bb"),
    SingleGodThing(1e21, "cc"),
    SingleGodThing(1e21, "cc"),
    SingleGodThing(1e21, "cc"),
    SingleGodThing(1e21, "cc"),
    SingleGodThing(1e21, "cc"),
    SingleGodThing(1e21, "cc"),
    SingleGodThing(1e21, "cc"),
    SingleGodThing(1e21, "cc"),
    SingleGodThing(1e24, "dd"),
};
static_assert(std::size(kRows) == ThingCatalog::kCount);

const ThingCardRow* RowOf(int thingIndex) {
    if (thingIndex < 1 || thingIndex > ThingCatalog::kCount) return nullptr;
    return &kRows[thingIndex - 1];
}

double Read(const DataCtrlProperty* p, const eng::PrefStore& prefs) {
    return p ? p->ReadNumber(prefs) : 0.0;
}
int ReadInt(const DataCtrlProperty* p, const eng::PrefStore& prefs) {
    return eng::SaturatingCast<int>(Read(p, prefs));
}

void Append(std::string& out, eng::Localization& texts, std::string_view key) {
    if (const std::string* text = texts.Find(key)) out += *text;
}

// The keys number a thing by its world and its place there: thing 26 is W2, item 13.
std::string HeaderKey(const ThingInfo& thing) {
    return "ItemsUpgradeMenu_W" + std::to_string(thing.world) + "_Item (" +
           std::to_string(thing.item) + ")";
}
std::string NameKey(const ThingInfo& thing, int level) {
    return "Word_ItemNameW" + std::to_string(thing.world) + "_" + std::to_string(thing.item) + "_" +
           std::to_string(level);
}

}  // namespace

std::string_view ThingCardTable::CaptionKey(int thingIndex, int stage, int level) {
    const ThingCardRow* row = RowOf(thingIndex);
    if (!row || row->nextKey.empty() || stage < row->captionStage) return {};
    if (level < row->captionFrom || level > row->captionTo) return {};
    return level >= ThingCatalog::At(thingIndex).maxLevel ? row->finalKey : row->nextKey;
}

bool ThingCardTable::Title(int thingIndex, const eng::PrefStore& prefs, eng::Localization& texts,
                           std::string& out) {
    const ThingCardRow* row = RowOf(thingIndex);
    if (!row) return false;
    const ThingInfo& thing = ThingCatalog::At(thingIndex);
    const int level = ReadInt(thing.lv, prefs);
    const bool countThing = row->nameLevels == 0;
    if (!countThing && (level < 1 || level > row->nameLevels)) return false;
    out.clear();
    Append(out, texts, HeaderKey(thing));
    out += '\n';
    Append(out, texts, NameKey(thing, countThing ? 1 : level));
    if (countThing) {
        out += " x ";
        out += eng::NumberText::FromInt64(level);
    }
    return true;
}

bool ThingCardTable::Stats(int thingIndex, const eng::PrefStore& prefs, eng::Localization& texts,
                           std::string& out) {
    const ThingCardRow* row = RowOf(thingIndex);
    if (!row) return false;
    const ThingInfo& thing = ThingCatalog::At(thingIndex);
    const int level = ReadInt(thing.lv, prefs);
    if (level < row->statsFrom || level > row->statsTo) return false;

    out.clear();
    Append(out, texts, "Word_NumberOfBreaking");
    out += " <color=#1ADF00FF>";
    out += eng::NumberText::Grouped(std::int64_t{ReadInt(thing.count, prefs)});
    out += "</color>\n";

    Append(out, texts, "Word_Reward");
    const double reward = Read(thing.reward, prefs);
    switch (row->reward) {
        case RewardForm::Fixed: {
            const bool byLevel = level >= 1 && level <= static_cast<int>(row->fixed.size()) &&
                                 !row->fixed[level - 1].empty();
            out += byLevel ? row->fixed[level - 1] : row->fixedElse;
            break;
        }
        case RewardForm::Int:
        case RewardForm::Double:
            out.append(row->rewardBlanks, ' ');
            out += "<color=#ffd500ff>";
            out += row->reward == RewardForm::Int
                       ? eng::NumberText::Grouped(static_cast<std::int64_t>(reward) /
                                                  static_cast<std::int64_t>(row->divisor))
                       : eng::NumberText::Grouped(reward / row->divisor);
            out += row->unit;
            out += "</color>\n";
            break;
    }

    Append(out, texts, "Word_DamageToHand");
    // One or two blanks: the odd level has the other count.
    const int blanks =
        level == row->damageBlanksOddLevel ? 3 - row->damageBlanks : row->damageBlanks;
    out.append(blanks, ' ');
    out += "<color=#D2082D>-";
    const int damage = ReadInt(thing.damage, prefs);
    out += row->groupedDamage ? eng::NumberText::Grouped(std::int64_t{damage})
                              : eng::NumberText::FromInt64(damage);
    out += "</color>";
    return true;
}

int ThingCardTable::CardLock(int thingIndex, int stage) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    if (!thing || thingIndex == 1) return -1;
    // A world's overlays wait until the stage reaches its first thing.
    if (stage < ThingCatalog::World(thing->world).front().index) return -1;
    return stage < thingIndex ? 1 : 0;
}

bool ThingCardTable::UpgradeLock(int thingIndex, const eng::PrefStore& prefs, int stage) {
    const ThingCardRow* row = RowOf(thingIndex);
    if (!row) return true;
    const ThingInfo& thing = ThingCatalog::At(thingIndex);
    const int level = ReadInt(thing.lv, prefs);
    const bool breaks =
        !row->breakTest || ReadInt(thing.count, prefs) >= ReadInt(thing.addCount, prefs);
    const bool open = stage >= row->upgradeStage && breaks && level >= row->upgradeMinLevel &&
                      level < thing.maxLevel;
    return !open;
}

bool ThingCardTable::DowngradeLock(int thingIndex, const eng::PrefStore& prefs, int stage) {
    const ThingCardRow* row = RowOf(thingIndex);
    if (!row || row->downgradeStage == 0) return true;
    const int level = ReadInt(ThingCatalog::At(thingIndex).lv, prefs);
    return !(stage >= row->downgradeStage && level >= 2);
}
