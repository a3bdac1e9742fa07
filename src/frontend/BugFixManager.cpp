#include "frontend/BugFixManager.h"

#include <cstdint>
#include <span>
#include <string>

#include "core/Access.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "modes/GoldBarManager.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Saturate.h"
#include "things/ThingCatalog.h"

namespace {

// ---- fixed stat rows ---------------------------------------------------------------------

struct FixedRow {
    int index;  // ThingIndex
    int level;
    double maxHp;
    double reward;
    int damage;
};

// UniThing01 to UniThing05, written only once the universe has been reached. The level 4
// row of UniThing01 is not the stat tables' row; the stat tables run after the repairs and
// write theirs over it.
constexpr FixedRow kFirstUniverseRows[] = {
    {14, 1, 1'500'000.0, 6'419'512'589.0, 100},     {14, 2, 3'000'000.0, 12'839'025'177.0, 110},
    {14, 3, 4'500'000.0, 19'258'537'766.0, 120},    {14, 4, 400'000'000.0, 4'000'000'000.0, 130},
    {15, 1, 3'000'000.0, 14'122'927'695.0, 140},    {15, 2, 6'000'000.0, 28'245'855'390.0, 150},
    {15, 3, 9'000'000.0, 42'368'783'086.0, 160},    {15, 4, 12'000'000.0, 56'491'710'781.0, 170},
    {16, 1, 7'000'000.0, 38'838'051'162.0, 180},    {16, 2, 14'000'000.0, 77'676'102'324.0, 190},
    {16, 3, 21'000'000.0, 116'514'153'486.0, 200},  {16, 4, 28'000'000.0, 155'352'204'648.0, 210},
    {17, 1, 15'000'000.0, 85'443'712'556.0, 220},   {17, 2, 30'000'000.0, 170'887'425'112.0, 230},
    {17, 3, 45'000'000.0, 256'331'137'669.0, 240},  {17, 4, 60'000'000.0, 341'774'850'225.0, 250},
    {18, 1, 35'000'000.0, 234'970'209'530.0, 260},  {18, 2, 70'000'000.0, 469'940'419'059.0, 270},
    {18, 3, 105'000'000.0, 704'910'628'589.0, 280}, {18, 4, 140'000'000.0, 939'880'838'119.0, 290},
};

// UniThing06 to UniThing13, written whatever the stage. UniThing12's reward is not the
// stat tables' either.
constexpr FixedRow kLaterUniverseRows[] = {
    {19, 1, 80'000'000.0, 516'934'460'965.0, 300},
    {19, 2, 160'000'000.0, 1'033'868'921'930.0, 310},
    {19, 3, 240'000'000.0, 1'550'803'382'896.0, 320},
    {19, 4, 300'000'000.0, 2'067'737'843'861.0, 330},
    {20, 1, 200'000'000.0, 1'137'255'814'123.0, 340},
    {20, 2, 400'000'000.0, 2'274'511'628'247.0, 350},
    {20, 3, 600'000'000.0, 3'411'767'442'370.0, 360},
    {20, 4, 800'000'000.0, 4'549'023'256'494.0, 370},
    {21, 1, 500'000'000.0, 2'501'962'791'072.0, 380},
    {21, 2, 1'000'000'000.0, 5'003'925'582'143.0, 390},
    {21, 3, 1'500'000'000.0, 7'505'888'373'215.0, 400},
    {21, 4, 2'000'000'000.0, 10'007'851'164'286.0, 410},
    {22, 1, 1'000'000'000.0, 6'880'397'675'447.0, 420},
    {22, 2, 2'000'000'000.0, 13'760'795'350'893.0, 430},
    {22, 3, 3'000'000'000.0, 20'641'193'026'340.0, 440},
    {22, 4, 4'000'000'000.0, 27'521'590'701'787.0, 450},
    {23, 1, 2'000'000'000.0, 45'410'624'657'948.0, 500},
    {24, 1, 4'000'000'000.0, 416'264'059'364'522.0, 700},
    {25, 1, 8'000'000'000.0, 1.8e16, 900},
    {26, 1, 16'000'000'000.0, 2e17, 1500},
};

// GodThing01 at its two levels.
constexpr FixedRow kFirstGodRows[] = {
    {27, 1, 5e15, 5e16, 2000},
    {27, 2, 1e16, 1e17, 2500},
};

constexpr int kUniThing03 = 16;

int LevelOf(const eng::PrefStore& prefs, const ThingInfo& thing) {
    return eng::SaturatingCast<int>(thing.lv->ReadNumber(prefs));
}

// Writes the row of each thing's current level; a level without a row writes nothing.
void WriteRowsAtLevel(eng::PrefStore& prefs, std::span<const FixedRow> rows) {
    for (const FixedRow& row : rows) {
        const ThingInfo& thing = ThingCatalog::At(row.index);
        if (LevelOf(prefs, thing) != row.level) continue;
        thing.maxHp->WriteNumber(prefs, row.maxHp);
        thing.reward->WriteNumber(prefs, row.reward);
        thing.damage->WriteNumber(prefs, row.damage);
    }
}

// ---- old int forms -----------------------------------------------------------------------

// Old versions stored levels as 32-bit ints and let them run past the top into the
// negatives; such a level is read as the 32-bit wrap it came from, shifted once more, and
// the old form is parked at a high value no purchase reaches.
constexpr std::int64_t kWrapShift = 2'147'483'647;
constexpr std::int32_t kParkedOldLevel = 2'100'000'000;

std::int64_t MigratedLevel(std::int32_t oldLevel) {
    // The first sum is the 32-bit one the old code made; for a negative level it fits.
    const std::int64_t once = static_cast<std::int64_t>(oldLevel) + kWrapShift;
    return once + kWrapShift;
}

// One achievement pair: the wide form is a text-stored double.
struct AchievePair {
    std::int32_t (DataCtrl::*getOld)() const;
    void (DataCtrl::*setOld)(std::int32_t);
    double (DataCtrl::*getWide)() const;
    void (DataCtrl::*setWide)(double);
};

constexpr AchievePair kPowerAchieve{&DataCtrl::AchivePowerLv, &DataCtrl::AchivePowerLv,
                                    &DataCtrl::AchivePowerLvLong, &DataCtrl::AchivePowerLvLong};

void MigrateAchieve(DataCtrl& d, const AchievePair& p) {
    const std::int32_t old = (d.*p.getOld)();
    (d.*p.setWide)(static_cast<double>(MigratedLevel(old)));
    (d.*p.setOld)(kParkedOldLevel);
}

// One upgrade pair: the wide form is a text-stored 64-bit integer.
struct UpgradePair {
    std::int32_t (DataCtrl::*getOld)() const;
    void (DataCtrl::*setOld)(std::int32_t);
    std::int64_t (DataCtrl::*getWide)() const;
    void (DataCtrl::*setWide)(std::int64_t);
};

// One price-step pair: the wide form is a text-stored double with its own default.
struct CostPowPair {
    std::int32_t (DataCtrl::*getOld)() const;
    void (DataCtrl::*setOld)(std::int32_t);
    double (DataCtrl::*getWide)() const;
    void (DataCtrl::*setWide)(double);
    double wideDefault;
};

// ---- break-count floors ------------------------------------------------------------------

// The breaks the claim that led to break-count level `level` asked for. Computed in 64 bits
// and held at the int range, so a damaged level cannot overflow.
std::int64_t CountFloor(bool earth, std::int32_t level) {
    const std::int64_t hundredL = std::int64_t{100} * level;
    const std::int32_t firstStep = earth ? 10 : 100;
    const std::int32_t secondStep = earth ? 100 : 1000;
    if (level <= firstStep) return hundredL - 100;
    if (level <= secondStep) return hundredL - 1'000;
    return hundredL - 10'000;
}

}  // namespace

// ---- named methods -----------------------------------------------------------------------

void BugFixManager::BindMethods(eng::MethodBinder<BugFixManager>& b) {
    b.Method("BugDoriFix", &BugFixManager::BugDoriFix);
    b.Method("UpgradeLvFix", &BugFixManager::UpgradeLvFix);
    b.Method("CriticalPercentageOverUpgradeBugRewardPanelOff",
             &BugFixManager::CriticalPercentageOverUpgradeBugRewardPanelOff);
    b.Method("PurchaseCriticalPerMaxLv", &BugFixManager::PurchaseCriticalPerMaxLv);
    b.Method("SkillResetOK", &BugFixManager::SkillResetOK);
    b.Method("SkillReset", &BugFixManager::SkillReset);
}

// ---- start -------------------------------------------------------------------------------

void BugFixManager::Start() {
    DataCtrl& d = Store();
    UniThingValueChange();
    GoldBarThingInfoBugFix();
    AchieveThingCountBugFix();
    UniThingRewardFix();
    RewardFix();
    ResetAchive();
    AchieveLvIntToLong();
    LvIntToLong();
    UpgradeLvFix();
    Invoke("BugDoriFix", 3.0);
    CostPowIntToLong();
    CriticalPowerFix();
    ResetHandHp();
    d.skillPower(1);
    if (d.criticalPercentageLv() >= kCriticalPercentageFullLv + 1) {
        CriticalPercentageOverUpgradeReward();
    }
}

void BugFixManager::Update() { UpdateMaxLvText(); }

// ---- thing stats -------------------------------------------------------------------------

void BugFixManager::UniThingValueChange() {
    if (Store().thingStage() < 14) return;
    WriteRowsAtLevel(engine().prefs(), kFirstUniverseRows);
}

void BugFixManager::UniThingRewardFix() { WriteRowsAtLevel(engine().prefs(), kLaterUniverseRows); }

void BugFixManager::RewardFix() {
    DataCtrl& d = Store();
    eng::PrefStore& prefs = engine().prefs();
    const double gold = d.gold();
    if (gold < 0.0) d.gold(-gold);

    // Only the reward of UniThing03, by its level.
    const ThingInfo& uni03 = ThingCatalog::At(kUniThing03);
    const int uni03Lv = LevelOf(prefs, uni03);
    for (const FixedRow& row : kFirstUniverseRows) {
        if (row.index == kUniThing03 && row.level == uni03Lv) {
            uni03.reward->WriteNumber(prefs, row.reward);
        }
    }
    WriteRowsAtLevel(prefs, kFirstGodRows);
}

// ---- gold-bar mode -----------------------------------------------------------------------

void BugFixManager::GoldBarThingInfoBugFix() {
    DataCtrl& d = Store();
    if (d.goldBarMode() == 1 || d.isGoldBar() == 1) {
        // The game was closed in gold-bar mode. The mode is not resumed: the player gets
        // the thing back that the gold bar stood in for.
        d.goldBarMode(0);
        d.isGoldBar(0);
        LvAllZeo();
        RestoreSavedThing();
    }
    ThingCountSetting();
}

void BugFixManager::RestoreSavedThing() {
    DataCtrl& d = Store();
    GoldBarManager* bar = GoldBarManager::goldBarManager.get();
    if (!bar) return;
    // As leaving the mode does: the saved thing flagged with its meter, its four stats back
    // into the mirrors, its break count, the meter's range and value.
    bar->LoadThingKind();
    double meter = static_cast<double>(d.savedThingHp());
    if (ThingCatalog::CurrentIndex(engine().prefs()) == 0) {
        eng::Log::Warning("BugFixManager: the saved thing \"" + d.savedThingKind() +
                          "\" of an unfinished gold-bar mode names no thing; the thing of "
                          "the highest stage is made current");
        MakeCurrent(FallbackThing(d.thingStage()));
        // The saved meter belongs to another thing: this one starts whole.
        meter = 0.0;
    }
    bar->LoadThingDatasLight();
    ThingCountSetting();
    bar->HpSliderSetting();
    // The play screen starts after the repairs and sets its meter from the store: the
    // restored meter has to be there, or the gold bar's last value would come back.
    d.thingHp(meter);
}

void BugFixManager::BugDoriFix() {
    const eng::Image* image = Thing ? Thing->GetComponent<eng::Image>() : nullptr;
    if (image && image->sprite == "bug") {
        // No thing has been bound since the start: none was current. Rather than leave
        // the screen without one, the highest stage's thing takes its place.
        LvAllZeo();
        MakeCurrent(FallbackThing(Store().thingStage()));
    }
    ThingCountSetting();
}

void BugFixManager::MakeCurrent(const ThingInfo& thing) {
    thing.flag->WriteNumber(engine().prefs(), 1.0);
}

const ThingInfo& BugFixManager::FallbackThing(std::int32_t thingStage) {
    if (const ThingInfo* t = ThingCatalog::Find(thingStage)) return *t;
    return ThingCatalog::At(1);
}

void BugFixManager::LvAllZeo() {
    if (GoldBarManager* bar = GoldBarManager::goldBarManager.get()) bar->LvAllZeo();
}

void BugFixManager::ThingCountSetting() {
    if (GoldBarManager* bar = GoldBarManager::goldBarManager.get()) bar->ThingCountSetting();
}

// ---- break counts ------------------------------------------------------------------------

void BugFixManager::AchieveThingCountBugFix() {
    eng::PrefStore& prefs = engine().prefs();
    for (const ThingInfo& t : ThingCatalog::All()) {
        const auto i = static_cast<std::size_t>(t.index);
        thingCountLv[i] = eng::SaturatingCast<std::int32_t>(t.countLv->ReadNumber(prefs));
        thingCount[i] = eng::SaturatingCast<std::int32_t>(t.count->ReadNumber(prefs));
    }
    for (const ThingInfo& t : ThingCatalog::All()) {
        const auto i = static_cast<std::size_t>(t.index);
        const std::int64_t floor = CountFloor(t.world == ThingCatalog::kEarth, thingCountLv[i]);
        if (thingCount[i] < floor) {
            thingCount[i] = eng::SaturatingCast<std::int32_t>(floor);
        }
    }
    for (const ThingInfo& t : ThingCatalog::All()) {
        t.count->WriteNumber(prefs, thingCount[static_cast<std::size_t>(t.index)]);
    }
    // The play screen writes ThingCount into the current thing's count every frame; it
    // has to hold the raised count, or the first frame would put the old one back.
    ThingCountSetting();
}

// ---- levels ------------------------------------------------------------------------------

void BugFixManager::ResetAchive() {
    DataCtrl& d = Store();
    const std::int32_t old = d.AchivePowerLv();
    if (d.AchivePowerLvLong() < static_cast<double>(old)) {
        d.AchivePowerLvLong(static_cast<double>(old));
    } else if (old < 0) {
        MigrateAchieve(d, kPowerAchieve);
    }
}

void BugFixManager::AchieveLvIntToLong() {
    DataCtrl& d = Store();
    const AchievePair pairs[] = {
        kPowerAchieve,
        {&DataCtrl::AchiveHandHpLv, &DataCtrl::AchiveHandHpLv, &DataCtrl::AchiveHandHpLvLong,
         &DataCtrl::AchiveHandHpLvLong},
        {&DataCtrl::AchiveRestoreHpLv, &DataCtrl::AchiveRestoreHpLv,
         &DataCtrl::AchiveRestoreHpLvLong, &DataCtrl::AchiveRestoreHpLvLong},
        {&DataCtrl::AchiveCriticalPowerLv, &DataCtrl::AchiveCriticalPowerLv,
         &DataCtrl::AchiveCriticalPowerLvLong, &DataCtrl::AchiveCriticalPowerLvLong},
    };
    for (const AchievePair& p : pairs) {
        if ((d.*p.getWide)() != 1.0) continue;  // moved before, or bought since
        const std::int32_t old = (d.*p.getOld)();
        if (old < 0) {
            MigrateAchieve(d, p);
        } else if (old > 0) {
            (d.*p.setWide)(static_cast<double>(old));
        }
    }
}

void BugFixManager::LvIntToLong() {
    DataCtrl& d = Store();
    const UpgradePair pairs[] = {
        {&DataCtrl::addPowerLv, &DataCtrl::addPowerLv, &DataCtrl::addPowerLvLong,
         &DataCtrl::addPowerLvLong},
        {&DataCtrl::handHpLv, &DataCtrl::handHpLv, &DataCtrl::handHpLvLong,
         &DataCtrl::handHpLvLong},
        {&DataCtrl::handHpRestorLv, &DataCtrl::handHpRestorLv, &DataCtrl::handHpRestorLvLong,
         &DataCtrl::handHpRestorLvLong},
        {&DataCtrl::criticalPowerLv, &DataCtrl::criticalPowerLv, &DataCtrl::criticalPowerLvLong,
         &DataCtrl::criticalPowerLvLong},
    };
    for (const UpgradePair& p : pairs) {
        if ((d.*p.getWide)() != 1) continue;
        const std::int32_t old = (d.*p.getOld)();
        if (old < 0) {
            (d.*p.setWide)(MigratedLevel(old));
            (d.*p.setOld)(kParkedOldLevel);
        } else if (old > 0) {
            (d.*p.setWide)(old);
        }
    }
}

void BugFixManager::CostPowIntToLong() {
    DataCtrl& d = Store();
    const CostPowPair pairs[] = {
        {&DataCtrl::handHpCostPow, &DataCtrl::handHpCostPow, &DataCtrl::handHpCostPowLong,
         &DataCtrl::handHpCostPowLong, 1000.0},
        {&DataCtrl::addPowerCostPow, &DataCtrl::addPowerCostPow, &DataCtrl::addPowerCostPowLong,
         &DataCtrl::addPowerCostPowLong, 100.0},
        {&DataCtrl::handHpRestoreCostPow, &DataCtrl::handHpRestoreCostPow,
         &DataCtrl::handHpRestoreCostPowLong, &DataCtrl::handHpRestoreCostPowLong, 100.0},
        {&DataCtrl::criticalPowerCostPow, &DataCtrl::criticalPowerCostPow,
         &DataCtrl::criticalPowerCostPowLong, &DataCtrl::criticalPowerCostPowLong, 100.0},
        {&DataCtrl::criticalPercentageCostPow, &DataCtrl::criticalPercentageCostPow,
         &DataCtrl::criticalPercentageCostPowLong, &DataCtrl::criticalPercentageCostPowLong, 100.0},
    };
    for (const CostPowPair& p : pairs) {
        if ((d.*p.getWide)() != p.wideDefault) continue;
        const std::int32_t old = (d.*p.getOld)();
        if (old > 0) {
            (d.*p.setWide)(static_cast<double>(old));
            (d.*p.setOld)(0);
        } else if (old < 0) {
            (d.*p.setOld)(kParkedOldLevel);
            (d.*p.setWide)(static_cast<double>(kParkedOldLevel));
            (d.*p.setOld)(0);
        }
    }
}

void BugFixManager::UpgradeLvFix() {
    DataCtrl& d = Store();

    // A value that is not a number compares neither greater nor smaller: it stays.
    const double power = d.power();
    const double powerLv = static_cast<double>(d.addPowerLvLong());
    if (power > powerLv || power < powerLv) d.power(powerLv);

    // In double: the stat tables keep the level at 2e18, whose 10 x L + 90 is past the
    // 64-bit range; it comes out as the 2E+19 the hand upgrade shows.
    const double handLv = static_cast<double>(d.handHpLvLong());
    const float handTarget = static_cast<float>(10.0 * handLv + 90.0);
    const float maxHand = d.maxHandHp();
    if (maxHand > handTarget || maxHand < handTarget) {
        d.maxHandHp(static_cast<float>(10.0 * handLv) + 90.0f);
    }

    const std::int64_t restoreLv = d.handHpRestorLvLong();
    if (eng::SaturatingCast<std::int32_t>(d.handHpRestore()) != restoreLv) {
        d.handHpRestore(static_cast<float>(restoreLv));
    }
}

void BugFixManager::CriticalPowerFix() {
    DataCtrl& d = Store();
    // Once rounded from the exact value, so level 57 is the 6.7 of single precision and not
    // the sum of single-precision steps.
    d.criticalPower(static_cast<float>(1.0 + 0.1 * static_cast<double>(d.criticalPowerLvLong())));
}

void BugFixManager::ResetHandHp() {
    DataCtrl& d = Store();
    if (d.maxHandHp() < 0.0f) {
        d.maxHandHp(0.0f);
        Invoke("UpgradeLvFix", 0.1);
    }
}
