/*
 * Decides when an achievement may be claimed, raises its stored level, pays with a flying gem and
 * redraws the panel. Stored levels and progress are read through the store at each use, so claims
 * and refresh work from the same values. A claim tests its target, writes the next level and then
 * goes through Pay, which sets the gem's row before GemSpawn reads it. Start must bring the
 * Breaking King's pair in line with the stage before the thing's name is looked up; after that
 * Update repeats the refresh while the achievement panel is open.
 */
#include "clones/AchiveManager.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/DataCtrlProperty.h"
#include "frontend/PanelOnOffManager.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Localization.h"
#include "platform/NumberText.h"
#include "platform/Saturate.h"
#include "platform/ScrollMover.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/View.h"
#include "play/GemSpawnMove.h"

namespace {

// Minus infinity as the first bound lets the first band take every level below the second, zero
// and negative ones included.
constexpr double kLowest = -std::numeric_limits<double>::infinity();

// Bounds must rise from left to right, because StepFor keeps the last band that matches. A power
// level of 49 steps by 5, a level of 50 by 10.
constexpr AchiveManager::Band kPowerSteps[] = {
    {kLowest, 1}, {5, 5},         {50, 10},         {500, 25},
    {10'000, 50}, {100'000, 100}, {1'000'000, 500}, {10'000'000, 1'000},
};
constexpr AchiveManager::Band kHandSteps[] = {
    {kLowest, 1},   {100, 5},         {1'000, 10},         {10'000, 50},
    {100'000, 100}, {1'000'000, 500}, {10'000'000, 1'000},
};
constexpr AchiveManager::Band kEarthThingSteps[] = {{kLowest, 1}, {10, 10}, {100, 100}};
constexpr AchiveManager::Band kLaterThingSteps[] = {{kLowest, 1}, {100, 10}, {1'000, 100}};

// The gems a power claim sets by the level it reached; 0: the amount stays as it was.
// The three one-level gaps between the bands leave it.
constexpr AchiveManager::Band kRewardAmounts[] = {
    {kLowest, 2}, {5, 0}, {6, 5}, {50, 0}, {51, 8}, {500, 0}, {501, 10},
};

// Where the steps of a claim's first test and raise come from: the stored level, the
// progress it is measured against (level x 10 at most the progress) and its steps.
struct StatRow {
    const char* level;
    const char* progress;
    std::span<const AchiveManager::Band> steps;
    const char* captionKey;
};
// Rows 1..4 of the stat rows; row 0, the Breaking King, has rules of its own.
const StatRow kStatRows[] = {
    {"AchivePowerLvLong", "addPowerLvLong", kPowerSteps, "Word_AchievePowerLv"},
    {"AchiveHandHpLvLong", "handHpLvLong", kHandSteps, "Word_AchieveHPLv"},
    {"AchiveRestoreHpLvLong", "handHpRestorLvLong", kHandSteps, "Word_AchieveRestoreHPLv"},
    {"AchiveCriticalPowerLvLong", "criticalPowerLvLong", kHandSteps, "Word_AchieveCriticalPowerLv"},
};

const DataCtrlProperty& Prop(const char* name) {
    return eng::Required(DataCtrlProperty::Find(name), "a store property the achievements read");
}

double Read(const char* name) { return Prop(name).ReadNumber(Store().engine().prefs()); }
void Write(const char* name, double v) { Prop(name).WriteNumber(Store().engine().prefs(), v); }

// Stored numbers come back as doubles; the saturating cast keeps one beyond the int range from
// being an undefined conversion.
int ReadInt(const DataCtrlProperty* p) {
    return eng::SaturatingCast<int>(p->ReadNumber(Store().engine().prefs()));
}

bool StatClaimable(const StatRow& row) { return Read(row.level) * 10.0 <= Read(row.progress); }

// The target is level x 100, multiplied in 64 bits so that a large level cannot overflow, then
// held at the int range like the count it is compared with. Level 3 needs 300 breaks.
bool ThingClaimable(const ThingInfo& thing) {
    const std::int64_t target = std::int64_t{ReadInt(thing.countLv)} * 100;
    return ReadInt(thing.count) >= eng::SaturatingCast<int>(static_cast<double>(target));
}

void PlayNo() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnNoEffectPlay();
}

// This and SetText drop the change when the scene reference is empty, so a panel with unset slots
// still refreshes the rest.
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

void SetText(const eng::Ref<eng::Text>& t, std::string text) {
    if (eng::Text* w = t.get()) w->text = std::move(text);
}

// "ItemsUpgradeMenu_W2_Item (5" for the fifth universe thing; the callers close it.
std::string ItemKeyStem(const ThingInfo& thing) {
    return "ItemsUpgradeMenu_W" + std::to_string(thing.world) + "_Item (" +
           std::to_string(thing.item);
}

}  // namespace

std::span<const AchiveManager::Band> AchiveManager::PowerSteps() { return kPowerSteps; }
std::span<const AchiveManager::Band> AchiveManager::HandSteps() { return kHandSteps; }
// Any world other than earth gets the later table, so no unknown world is left without steps. At
// level 10 an earth thing steps by 10, a later one still by 1.
std::span<const AchiveManager::Band> AchiveManager::ThingSteps(int world) {
    if (world == ThingCatalog::kEarth) return kEarthThingSteps;
    return kLaterThingSteps;
}

// Scans the whole table and lets the last band whose start is at or below the level win. The table
// must not be empty, since its first step is the starting value.
double AchiveManager::StepFor(std::span<const Band> table, double level) {
    double step = table.front().step;
    for (const Band& band : table) {
        if (level >= band.from) step = band.step;
    }
    return step;
}

// Zero marks a band that leaves the amount alone, so it must never be used as a real reward.
// Reaching level 5 keeps the current amount, level 10 sets 5 gems, and level 50 keeps what is
// there.
int AchiveManager::RewardAmountFor(double level, int current) {
    const int amount = static_cast<int>(StepFor(kRewardAmounts, level));
    return amount == 0 ? current : amount;
}

// An index outside the catalog or outside earth yields an empty name; BindMethods only passes
// earth indices, so each of its actions gets a real one.
std::string AchiveManager::EarthClaimMethod(int thingIndex) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    if (!thing || thing->world != ThingCatalog::kEarth) return {};
    return "RewardThingNum" + std::string(thing->name);
}

void AchiveManager::BindMethods(eng::MethodBinder<AchiveManager>& b) {
    b.Method("RewardName", &AchiveManager::RewardName);
    b.Method("RewardPower", &AchiveManager::RewardPower);
    b.Method("RewardHandHP", &AchiveManager::RewardHandHP);
    b.Method("RewardRestoreHp", &AchiveManager::RewardRestoreHp);
    b.Method("RewardCriticalPowerLv", &AchiveManager::RewardCriticalPowerLv);
    // Each earth thing gets an action of its own, with its index captured by value because the
    // loop variable is gone when the action runs. The universe and god rows instead share one
    // method per list that takes the row index.
    for (const ThingInfo& thing : ThingCatalog::World(ThingCatalog::kEarth)) {
        const int k = thing.index;
        b.Action(EarthClaimMethod(k), [k](AchiveManager& a) { a.RewardThingNum(k); });
    }
    b.Method("RewardThingNumUniThingGeneral", &AchiveManager::RewardThingNumUniThingGeneral);
    b.Method("RewardThingNumGodThingGeneral", &AchiveManager::RewardThingNumGodThingGeneral);
    b.Method("SetAchieves", &AchiveManager::SetAchieves);
    b.Method("OpenEarthThingAchiveList", &AchiveManager::OpenEarthThingAchiveList);
    b.Method("OpenUniverseThingAchiveList", &AchiveManager::OpenUniverseThingAchiveList);
    b.Method("OpenGodThingAchiveList", &AchiveManager::OpenGodThingAchiveList);
}

// The order matters: the first call may lower DestroyerPow, and the second looks up the thing's
// name by that value.
void AchiveManager::Start() {
    DestroyerLvDestoyerPowSetting();
    ThingKindCondition();
}

void AchiveManager::Update() {
    const PanelOnOffManager* panels = PanelOnOffManager::panelOnOffManager.get();
    if (panels && panels->panelEnum == PanelEnum::ACHIVEMENTS) SetAchieves();
}

// DestroyerPow is the next thing to be paid for, and DestroyerLv the last one that may be. With
// DestroyerLv 4 and DestroyerPow 3, two claims succeed, for 3 and 4; at 5 the next is refused.
void AchiveManager::RewardName() {
    DataCtrl& d = Store();
    if (d.DestroyerLv() < d.DestroyerPow()) {
        PlayNo();
        return;
    }
    d.DestroyerPow(eng::SaturatingAdd(d.DestroyerPow(), std::int32_t{1}));
    Pay(1);
}

void AchiveManager::RewardPower() { RewardStat(1); }
void AchiveManager::RewardHandHP() { RewardStat(2); }
void AchiveManager::RewardRestoreHp() { RewardStat(3); }
void AchiveManager::RewardCriticalPowerLv() { RewardStat(4); }

// Row is 1-based and must be 1 to 4, as it indexes the table without a check. Power level 50 needs
// a power of 500 levels, and its claim stores 60.
void AchiveManager::RewardStat(int row) {
    const StatRow& stat = kStatRows[row - 1];
    const bool power = row == 1;
    if (!StatClaimable(stat)) {
        PlayNo();
        if (power)
            SetText(achievePowerButtonGemText, "     " + std::to_string(achieveRewardAmount));
        return;
    }
    const double level = Read(stat.level);
    Write(stat.level, level + StepFor(stat.steps, level));
    // Runs after the write, because it reads the new level back from the store, and before Pay,
    // because the gem copies the amount when it spawns.
    if (power) GetGemRewardAmaount();
    // Gem position 1 belongs to the Breaking King, so each stat row pays from one place further
    // on.
    Pay(row + 1);
}

void AchiveManager::RewardThingNum(int thingIndex) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    if (!thing) return;
    if (!ThingClaimable(*thing)) {
        PlayNo();
        return;
    }
    const int level = ReadInt(thing->countLv);
    // The step comes from the level before the claim: an earth thing at level 10 needs 1,000
    // breaks and goes to 20, which makes the next target 2,000.
    thing->countLv->WriteNumber(engine().prefs(), level + StepFor(ThingSteps(thing->world), level));
    // Positions 1 to 5 are the stat rows, so the thing's row within its own list starts at 6.
    Pay(5 + thing->item);
}

void AchiveManager::RewardThingNumUniThingGeneral(int index) {
    const auto things = ThingCatalog::World(ThingCatalog::kUniverse);
    // Checked before the subtraction and the unsigned cast, which would turn an index of 0 into a
    // huge one. The list row is then translated to the catalog-wide index.
    if (index < 1 || index > static_cast<int>(things.size())) return;
    RewardThingNum(things[static_cast<std::size_t>(index - 1)].index);
}

void AchiveManager::RewardThingNumGodThingGeneral(int index) {
    const auto things = ThingCatalog::World(ThingCatalog::kGod);
    if (index < 1 || index > static_cast<int>(things.size())) return;
    RewardThingNum(things[static_cast<std::size_t>(index - 1)].index);
}

void AchiveManager::Pay(int gemPosition) {
    // Must be set before GemSpawn, which picks the starting image by it.
    GemSpawnPosNum = gemPosition;
    GemSpawn();
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnGemEffectPlay();
    if (Store().isEffectSound() == 1) {
        SoundManager& player = SoundPlayer();
        player.PlayRandom(player.sfx_GiftMenuGatherDiamond);
    }
}

void AchiveManager::GetGemRewardAmaount() {
    achieveRewardAmount = RewardAmountFor(Read(kStatRows[0].level), achieveRewardAmount);
    SetText(achievePowerButtonGemText, "     " + std::to_string(achieveRewardAmount));
}

void AchiveManager::GemSpawn() {
    // Without an original to copy no gem is made; the caller still plays its sounds.
    const eng::GameObject* original = GemObject.get();
    if (!original) return;
    eng::GameObject& gem = engine().Instantiate(*original);
    gem.AddComponent<GemSpawnMove>().gemRewardAmount = achieveRewardAmount;
    gem.SetParent(GemSpawnPos.get());
    const eng::GameObject* from = nullptr;
    // Position 3 reads slot 2 of the stat images and position 8 slot 2 of the thing images. A
    // position outside both ranges finds no image, and the gem is not moved.
    if (GemSpawnPosNum >= 1 && GemSpawnPosNum <= kStatCount) {
        from = GemImages[static_cast<std::size_t>(GemSpawnPosNum - 1)].get();
    } else if (GemSpawnPosNum > kStatCount && GemSpawnPosNum <= kStatCount + kThingRows) {
        from = GemThingImages[static_cast<std::size_t>(GemSpawnPosNum - kStatCount - 1)].get();
    }
    // The gem images sit on the panel's canvas; the gem flies in the world over it.
    if (from) gem.SetWorldPosition(eng::CanvasToWorld(eng::HitTest::CentreOf(*from)));
}

// DestroyerPow serves as the thing's catalog index. If no thing has it, for instance once the last
// one is paid, the previous name stays.
void AchiveManager::ThingKindCondition() {
    const ThingInfo* thing = ThingCatalog::Find(Store().DestroyerPow());
    if (!thing) return;
    thingKind = engine().localization().Get(ItemKeyStem(*thing) + ")");
}

// The next thing to pay may not lie beyond the current stage, and the last payable one is the
// stage before it. At stage 5 a stored DestroyerPow of 9 becomes 5 and DestroyerLv becomes 4.
void AchiveManager::DestroyerLvDestoyerPowSetting() {
    DataCtrl& d = Store();
    if (d.DestroyerPow() > d.thingStage()) d.DestroyerPow(d.thingStage());
    d.DestroyerLv(eng::SaturatingAdd(d.thingStage(), std::int32_t{-1}));
}

void AchiveManager::SetAchieves() {
    GemLockImagesOnOff();
    Captions();
    LockImagesOnOff();
    ThingKindCondition();
    Notices();
    ScrollFloor();
}

void AchiveManager::GemLockImagesOnOff() {
    DataCtrl& d = Store();
    // The same test as RewardName's refusal, so the lock shows exactly when a claim would be
    // turned down.
    SetShown(GemLockImages[0], d.DestroyerLv() < d.DestroyerPow());
    // The power row's lock reads the power itself; the claim reads its level, which
    // every purchase keeps equal to it.
    SetShown(GemLockImages[1], !(d.power() >= d.AchivePowerLvLong() * 10.0));
    for (int row = 2; row <= 4; ++row) {
        SetShown(GemLockImages[static_cast<std::size_t>(row)], !StatClaimable(kStatRows[row - 1]));
    }
    for (const ThingInfo& thing : ThingCatalog::All()) {
        SetShown(GemLockThingImages[static_cast<std::size_t>(thing.index - 1)],
                 !ThingClaimable(thing));
    }
}

void AchiveManager::Captions() {
    eng::Localization& words = engine().localization();
    SetText(AchieveTexts[0], thingKind + " " + words.Get("Word_BreakingKing"));
    for (int row = 1; row <= 4; ++row) {
        const StatRow& stat = kStatRows[row - 1];
        SetText(AchieveTexts[static_cast<std::size_t>(row)],
                words.Get(stat.captionKey) + eng::NumberText::FromDouble(Read(stat.level) * 10.0));
    }
    for (const ThingInfo& thing : ThingCatalog::All()) {
        // Same arithmetic as ThingClaimable, so the number shown is the one the claim tests;
        // change both together.
        const std::int64_t target = std::int64_t{ReadInt(thing.countLv)} * 100;
        const int shown = eng::SaturatingCast<int>(static_cast<double>(target));
        SetText(AchieveThingTexts[static_cast<std::size_t>(thing.index - 1)],
                std::to_string(shown) + " " + words.Get(ItemKeyStem(thing) + "A)"));
    }
}

void AchiveManager::LockImagesOnOff() {
    const int stage = Store().thingStage();
    // Things are numbered from 1 and slots from 0. At stage 5 the locks of things 1 to 5 are off
    // and those from 6 up are on.
    for (int k = 2; k <= ThingCatalog::kCount; ++k) {
        SetShown(LockThingImages[static_cast<std::size_t>(k - 1)], stage < k);
    }
}

void AchiveManager::Notices() {
    DataCtrl& d = Store();
    eng::Localization& words = engine().localization();
    // Above the bound the text is left as it is, not cleared. Start sets DestroyerLv to the stage
    // less one, so 12 stands for stage 13 and 25 for stage 26.
    if (d.DestroyerLv() <= 12) SetText(UniverseThingText, words.Get("Word_W2_ThingsAvailable"));
    if (d.DestroyerLv() <= 25) SetText(GodThingText, words.Get("Word_W3_ThingsAvailable"));
}

void AchiveManager::ScrollFloor() {
    eng::ScrollView* view = achiveScrollRect.get();
    if (!view) return;
    const eng::GameObject* earth = EarthThingAchiveList.get();
    const eng::GameObject* universe = UniverseThingAchiveList.get();
    // An unset list counts as closed. The god list is not part of the test, so it can scroll its
    // full length.
    const bool shortList = (earth && earth->activeSelf()) || (universe && universe->activeSelf());
    // Measured from the top here: the floor keeps the view off the empty space below the
    // two shorter lists.
    constexpr float kFloorFromTop = 1.0f - 0.35f;
    if (shortList && view->normalizedPosition.y > kFloorFromTop) {
        eng::ScrollMover::ScrollToVertical(*view, kFloorFromTop);
    }
}

void AchiveManager::OpenEarthThingAchiveList() { ShowList(EarthThingAchiveList); }
void AchiveManager::OpenUniverseThingAchiveList() { ShowList(UniverseThingAchiveList); }
void AchiveManager::OpenGodThingAchiveList() { ShowList(GodThingAchiveList); }

// Picks the list by the address of the reference, so the argument must be one of the three members
// themselves; a copy would match none and hide them all.
void AchiveManager::ShowList(const eng::Ref<eng::GameObject>& shown) {
    for (const auto* list :
         {&EarthThingAchiveList, &UniverseThingAchiveList, &GodThingAchiveList}) {
        SetShown(*list, list == &shown);
    }
}
