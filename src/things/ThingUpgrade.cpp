/*
 * Selects, upgrades and downgrades things on the upgrade panel and keeps the panel's cards in step
 * with the store. Buttons reach it through method names that BindMethods builds for each thing,
 * and one routine per action serves all things, with the differences read from the flags in
 * kRules. An action passes its gates, then writes the thing's flag, level and stats into the
 * store. While the panel is open, Update redraws the cards: SyncCards notices a changed store or
 * language and raises cards_, and each cached text, picture and lock is rebuilt when its own stamp
 * no longer equals that number.
 */
#include "things/ThingUpgrade.h"

#include <string>
#include <utility>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "frontend/PanelOnOffManager.h"
#include "modes/ChallangeMananger.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "things/ThingCardTable.h"
#include "things/ThingSpriteTable.h"

// What sets a thing's selection, upgrade and downgrade apart from the common routine.
enum ThingOdd : unsigned {
    kNone = 0,
    kAnyLevel = 1u << 0,        // selected at any stored level, 0 and below included
    kNoStageTest = 1u << 1,     // upgraded without looking at thingStage
    kBackgroundGate = 1u << 2,  // needs the second world's background (Bg04Purchased)
    kClearedStage = 1u << 3,    // one level more once its own challenge is cleared; no quota
    kRefreshCards = 1u << 4,    // its upgrade and downgrade redraw the cards at once
    kCardSprite = 1u << 5,      // its card picture follows its level
};

// One thing's row: the name its upgrade and downgrade carry, what a level adds to its
// hand damage, maximum HP and reward, and its odd members. Whether a thing has an
// upgrade or a downgrade at all is its class in the catalogue.
struct ThingUpgradeRule {
    // SelectMethod takes the catalogue's name instead, so a thing's Select and Purchase methods
    // may be spelled differently. Buttons find the methods by these strings, so changing one here
    // cuts its button off.
    std::string_view purchaseName;  // Purchase<purchaseName>Upgrade
    // These three amounts are for one level. ChangeLevel multiplies them by +1 or -1, so a
    // downgrade takes off what an upgrade put on.
    int damage = 0;
    double maxHp = 0;
    double reward = 0;
    // With no flag set, the thing needs a stored level above 0 to be selected, and both its stage
    // and its break quota to be upgraded.
    unsigned odd = kNone;
};

namespace {

constexpr unsigned kEarthLook = kRefreshCards | kCardSprite;
constexpr unsigned kGodLook = kClearedStage | kCardSprite;

// By ThingIndex, from 1. The increments are tuned on their own and are not the steps
// between the stat table's rows: the table puts every thing back on its row at the next
// start of the play scene.
constexpr ThingUpgradeRule kRules[] = {
    // Earth
    {"ChopStick", 1, 10, 100, kAnyLevel | kNoStageTest},
    {"Lumber", 1, 100, 1'000, kEarthLook},
    {"Bamboo", 1, 200, 2'000},
    {"Tile", 1, 300, 3'000},
    {"Brick", 1, 1'000, 10'000},
    {"Marble", 1, 2'000, 20'000, kEarthLook},
    {"Granite", 1, 7'000, 70'000, kEarthLook},
    {"Steel", 1, 20'000, 200'000},
    {"Alloy", 1, 70'000, 700'000},
    {"Diamond", 1, 250'000, 2'500'000, kEarthLook},
    {"Titanium", 1, 400'000, 4'000'000, kEarthLook},
    {"ChromSteel", 1, 2'000'000, 20'000'000, kEarthLook},
    {"Enemitanium", 1, 15'000'000, 150'000'000, kEarthLook},
    // Universe
    {"UniThing01", 10, 1e8, 1e9, kBackgroundGate | kCardSprite},
    {"UniThing02", 10, 2e8, 2e9, kCardSprite},
    {"UniThing03", 10, 5e8, 5e9, kCardSprite},
    {"UniThing04", 10, 1e9, 1e10, kCardSprite},
    {"UniThing05", 10, 2.5e9, 2.5e10, kCardSprite},
    {"UniThing06", 10, 5e9, 5e10, kCardSprite},
    {"UniThing07", 10, 1e10, 1e11, kCardSprite},
    {"UniThing08", 10, 2e10, 2e11, kCardSprite},
    {"UniThing09", 10, 5e10, 5e11, kCardSprite},
    {"UniThing10", 50, 3e11, 3e12, kCardSprite},
    {"UniThing11", 50, 2.5e12, 2.5e13, kCardSprite},
    {"UniThing12", 100, 5e13, 5e14, kCardSprite},
    {"UniThing13", 100, 1e14, 1e15, kCardSprite},
    // God, two levels
    {"GodThing01", 500, 5e15, 5e16, kGodLook},
    {"GodThing02", 1'000, 1e16, 1e17, kGodLook},
    {"GodThing03", 2'000, 3e16, 3e17, kGodLook},
    {"GodThing04", 3'000, 5e16, 5e17, kGodLook},
    {"GodThing05", 5'000, 1e17, 1e18, kGodLook},
    {"GodThing06", 7'000, 2e17, 2e18, kGodLook},
    {"GodThing07", 10'000, 3e17, 3e18, kGodLook},
    {"GodThing08", 20'000, 5e17, 5e18, kGodLook},
    {"GodThing09", 30'000, 1e18, 1e19, kGodLook},
    {"GodThing10", 50'000, 5e18, 5e19, kGodLook},
    // God, one level: only the first has a card picture of its own to set
    {"GodThing11", 0, 0, 0, kCardSprite},
    {"GodThing12"},
    {"GodThing13"},
    {"GodThing14"},
    {"GodThing15"},
    {"GodThing16"},
    {"GodThing17"},
    {"GodThing18"},
    {"GodThing19"},
    {"GodThing20"},
};
// Only the number of rows is checked. A row in the wrong place would still build and give one
// thing another's increments and flags.
static_assert(std::size(kRules) == ThingCatalog::kCount);

// Does no range check, so the index must be 1 to 46. Callers first pass it through
// ThingCatalog::Find or take it from the catalogue itself.
const ThingUpgradeRule& RuleOf(int thingIndex) { return kRules[thingIndex - 1]; }

// The class alone decides which buttons a thing gets: SingleLevel has neither, Look has both, and
// Count can go up but not down.
bool HasUpgrade(const ThingInfo& thing) { return thing.thingClass != ThingClass::SingleLevel; }
bool HasDowngrade(const ThingInfo& thing) { return thing.thingClass == ThingClass::Look; }

// Clamps to the int range, so a stored 5e9 is read as 2'147'483'647. Use it for levels, counts,
// quotas and flags, not for the large rewards.
int ReadInt(const DataCtrlProperty* p) {
    return eng::SaturatingCast<int>(p->ReadNumber(Store().engine().prefs()));
}
// Every stat write goes through the property's own kind: an earth thing's int stats
// stop at the int range instead of wrapping, the others' doubles take the sum as it is.
void Add(const DataCtrlProperty* p, double amount) {
    // A negative amount subtracts. Where an int stat stops at its limit, going up and down again
    // need not return to the start: 2'147'483'600 plus 100 stops at 2'147'483'647, and minus 100
    // then leaves 2'147'483'547.
    eng::PrefStore& prefs = Store().engine().prefs();
    p->WriteNumber(prefs, p->ReadNumber(prefs) + amount);
}

// The three sound helpers do nothing when there is no audio manager, so a purchase or selection
// never depends on sound.
void PlayNo() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnNoEffectPlay();
}
void PlayOk() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnOKEffectPlay();
}
void PlayClick02() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnClick02EffectPlay();
}
// Unlike the sounds, the hub is demanded here: a refusal has to tell the player why. AskForBreaks
// looks the hub up by tag instead and goes on without it.
ChallangeMananger& Hub() {
    return eng::Required(ChallangeMananger::challangeManager.get(),
                         "ChallangeMananger, the message hub (the play scene holds it)");
}

// An empty reference is skipped, so panels, buttons and locks that a scene leaves unassigned need
// no test at the call sites.
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

std::string ThingUpgrade::SelectMethod(int thingIndex) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    return thing ? "Select" + std::string(thing->name) : std::string();
}

// For Lumber this gives "PurchaseLumberUpgrade". An empty string means there is no such method,
// and BindMethods then binds nothing.
std::string ThingUpgrade::UpgradeMethod(int thingIndex) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    if (!thing || !HasUpgrade(*thing)) return {};
    return "Purchase" + std::string(RuleOf(thingIndex).purchaseName) + "Upgrade";
}

std::string ThingUpgrade::DowngradeMethod(int thingIndex) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    if (!thing || !HasDowngrade(*thing)) return {};
    return "Purchase" + std::string(RuleOf(thingIndex).purchaseName) + "Downgrade";
}

void ThingUpgrade::BindMethods(eng::MethodBinder<ThingUpgrade>& b) {
    for (const ThingInfo& thing : ThingCatalog::All()) {
        const int k = thing.index;
        // The index is captured by value because the action runs long after this loop and its
        // variables are gone.
        b.Action(SelectMethod(k), [k](ThingUpgrade& t) { t.SelectThing(k); });
        if (std::string up = UpgradeMethod(k); !up.empty()) {
            b.Action(std::move(up), [k](ThingUpgrade& t) { t.UpgradeThing(k); });
        }
        if (std::string down = DowngradeMethod(k); !down.empty()) {
            b.Action(std::move(down), [k](ThingUpgrade& t) { t.DowngradeThing(k); });
        }
    }
    b.Method("PrepareAllTownPanels", &ThingUpgrade::PrepareAllTownPanels);
    b.Method("LoadAnimator", &ThingUpgrade::LoadAnimator);
    b.Method("PrepareChallangeButtonsUI", &ThingUpgrade::PrepareChallangeButtonsUI);
    b.Method("EarthThingOn", &ThingUpgrade::EarthThingOn);
    b.Method("UniverseThingOn", &ThingUpgrade::UniverseThingOn);
    b.Method("GodThingOn", &ThingUpgrade::GodThingOn);
}

void ThingUpgrade::Awake() { thingUpgrade = this; }

// Finds the scroll view once and opens it on the earth things. Until this has run, or if there is
// no scroll view, the tabs still switch their contents but have nothing to scroll.
void ThingUpgrade::Start() {
    if (eng::GameObject* view = ScrollView.get()) {
        scrollRect = view->GetComponent<eng::ScrollView>();
    }
    if (eng::ScrollView* view = scrollRect.get()) view->content = ContentEarthThing;
}

void ThingUpgrade::Update() {
    const PanelOnOffManager* panels = PanelOnOffManager::panelOnOffManager.get();
    // With any other panel open nothing is redrawn. Changes made meanwhile aren't lost, since the
    // stamps show them as soon as this panel is back.
    if (!panels || panels->panelEnum != PanelEnum::ITEM_UPGRADE) return;
    // Every step below calls SyncCards itself, directly or through PutCardTexts or SyncLocks, so
    // none of them depends on running after another.
    UpdateButtonCaptions();
    SelectText();
    ThingNumText();
    UnlockEarthThing();
    UnlockUniverseThing();
    UnlockGodThing();
    AddLockImageOnOff();
    DownLockImageOnOff();
    SelectedImageChange();
}

// ---------------------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------------------

void ThingUpgrade::SelectThing(int thingIndex) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    if (!thing) return;
    const ThingUpgradeRule& rule = RuleOf(thingIndex);
    DataCtrl& d = Store();
    // Only the first universe thing has this gate. Background 0 is refused with a notice and a
    // sound, and any other value but 1 is refused silently.
    if (rule.odd & kBackgroundGate) {
        const int background = d.Bg04Purchased();
        if (background == 0) {
            Hub().MessageNotPurchaseUniBg();
            PlayNo();
            return;
        }
        if (background != 1) return;
    }
    if (d.goldBarMode() == 1) {
        Hub().MessageNotGoldBarMode();
        PlayNo();
        return;
    }
    // A level of 0 or below means the thing is not owned yet, and the tap is dropped without sound
    // or notice.
    if (!(rule.odd & kAnyLevel) && ReadInt(thing->lv) <= 0) return;

    // Clears every flag, so it must come before the new flag is set. The flag and ThingCount then
    // change together: with the old count left in place, it would be written into the newly
    // selected thing.
    LvAllZeo();
    thing->flag->WriteNumber(engine().prefs(), 1);
    d.ThingCount(ReadInt(thing->count));
    PlayClick02();
    d.comboCount(0);
    CloseAllTownInfoPanels();
    SetShown(TownInfoPanels[thingIndex - 1], true);
}

// Clears the selection flags and empties the HP slider. Despite the name, no level is touched.
void ThingUpgrade::LvAllZeo() {
    if (eng::GameObject* go = HpSlider.get()) {
        if (auto* slider = go->GetComponent<eng::Slider>()) slider->SetValue(0.0f);
    }
    for (const ThingInfo& thing : ThingCatalog::All()) thing.flag->WriteNumber(engine().prefs(), 0);
}

void ThingUpgrade::CloseAllTownInfoPanels() {
    for (const auto& panel : TownInfoPanels) SetShown(panel, false);
}

// Starts at 2 because a challenge button belongs to the town after the current stage, so the
// lowest one ever shown is that of thing 2, in slot 1.
void ThingUpgrade::CloseAllChallangeButtons() {
    for (int k = 2; k <= ThingCatalog::kCount; ++k) SetShown(ChallangeReadyButtons[k - 1], false);
}

void ThingUpgrade::PrepareAllTownPanels() {
    const int k = ThingCatalog::CurrentIndex(engine().prefs());
    // 0 means no thing is flagged as current, so there is nothing to select or highlight.
    if (k == 0) return;
    SelectThing(k);
    // The highlight and the player follow the flagged thing even when the selection was
    // refused (gold-bar mode).
    if (const TownHighlight highlight = townHighlight) highlight(k);
    // The world passed here has no effect, as LoadAnimator chooses by the stored profile image
    // alone.
    LoadAnimator(ThingCatalog::At(k).world);
}

void ThingUpgrade::LoadAnimator(int /*isIslandNo*/) {
    const char* controller = nullptr;
    switch (engine().prefs().GetInt("profileimage", 0)) {
        case 0: controller = "AnimatorController/island1/PlayerAni"; break;
        case 1: controller = "AnimatorController/island1Hana/PlayerAni1_Hana"; break;
        // Any other profile image keeps the controller the player already has.
        default: return;
    }
    eng::Animator* animator = playerAnimator.get();
    if (!animator) return;
    // A controller the resources do not hold leaves the player with none.
    animator->controller = engine().animatorControllers().Parameters(controller) ? controller : "";
}

void ThingUpgrade::PrepareChallangeButtonsUI() {
    // Hiding all buttons first means that each early return below, such as a running cool time,
    // leaves none of them showing.
    CloseAllChallangeButtons();
    DataCtrl& d = Store();
    if (d.ChallangeCoolTime() > 0) return;
    const int stage = d.thingStage();
    // Stage 46 is left out because there is no thing 47 to challenge. At stage 3 the breaks of
    // thing 3 are compared with the threshold, and slot 3 is the button of thing 4.
    if (stage < 1 || stage >= ThingCatalog::kCount) return;
    if (ReadInt(ThingCatalog::At(stage).count) >= itemTresholdForChallenge) {
        SetShown(ChallangeReadyButtons[stage], true);  // the button of town stage + 1
    }
}

// ---------------------------------------------------------------------------------------
// Upgrade and downgrade
// ---------------------------------------------------------------------------------------

bool ThingUpgrade::RefusedByGates(const ThingUpgradeRule& rule) {
    // Returns true once the player has been told, with notice and sound, so the caller must simply
    // stop. Only background 0 is refused here, whereas SelectThing accepts nothing but 1.
    if ((rule.odd & kBackgroundGate) && Store().Bg04Purchased() == 0) {
        Hub().MessageNotPurchaseUniBg();
        PlayNo();
        return true;
    }
    if (Store().goldBarMode() == 1) {
        Hub().MessageNotGoldBarMode();
        PlayNo();
        if (rule.odd & kRefreshCards) SelectedImageChange();
        return true;
    }
    return false;
}

void ThingUpgrade::AskForBreaks(int thingIndex) {
    // The hub reads the index to pick the notice (and the quota it names).
    thingAddCountNum = thingIndex;
    if (eng::GameObject* hub = engine().FindWithTag("challangeManager")) {
        if (auto* messages = hub->GetComponent<ChallangeMananger>()) messages->MessageForThingAdd();
    }
}

// Tests nothing itself: the caller must have checked stage, level and quota. It also makes the
// thing the current one. Upgrading Lumber from its level 1 row (100 HP, reward 10'000, damage 10)
// gives 200, 11'000 and 11, and the next start of the play scene puts the level 2 reward of 20'000
// in place.
void ThingUpgrade::ChangeLevel(const ThingInfo& thing, const ThingUpgradeRule& rule, int step) {
    LvAllZeo();
    thing.flag->WriteNumber(engine().prefs(), 1);
    // The play screen writes ThingCount back into the current thing's count every frame.
    Store().ThingCount(ReadInt(thing.count));
    Add(thing.lv, step);
    // Each level moves the quota of breaks by 100, and a downgrade gives those 100 back. Things
    // that wait for a cleared challenge have no quota to move.
    if (!(rule.odd & kClearedStage)) Add(thing.addCount, 100.0 * step);
    Add(thing.damage, static_cast<double>(rule.damage) * step);
    Add(thing.maxHp, rule.maxHp * step);
    Add(thing.reward, rule.reward * step);
}

void ThingUpgrade::UpgradeThing(int thingIndex) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    if (!thing || !HasUpgrade(*thing)) return;
    const ThingUpgradeRule& rule = RuleOf(thingIndex);
    if (RefusedByGates(rule)) return;

    const int stage = Store().thingStage();
    const int lv = ReadInt(thing->lv);
    if (rule.odd & kClearedStage) {
        // Stage index + 1 means the thing's own challenge is behind the player: thing 27 needs
        // stage 28. Such a thing has just two levels, so only level 1 can go up.
        if (stage >= thingIndex + 1 && lv == 1) {
            ChangeLevel(*thing, rule, +1);
            PlayOk();
            return;
        }
        // The notice is shown only while the challenge is still open. A thing already at level 2
        // just gets the refusal sound.
        if (stage <= thingIndex) AskForBreaks(thingIndex);
        PlayNo();
        return;
    }

    const bool unlocked = (rule.odd & kNoStageTest) || stage >= thingIndex;
    const int count = ReadInt(thing->count);
    const int quota = ReadInt(thing->addCount);
    // The breaks are compared with the quota but not spent. The count stays, and the quota raised
    // by 100 is what holds back the next upgrade.
    if (unlocked && count >= quota && lv < thing->maxLevel) {
        ChangeLevel(*thing, rule, +1);
        PlayOk();
    } else {
        // Asks for more breaks only when they are the one thing lacking. On a locked thing or at
        // the last level the notice would mislead, so only the sound plays.
        if (unlocked && count < quota && lv < thing->maxLevel) AskForBreaks(thingIndex);
        PlayNo();
    }
    if (rule.odd & kRefreshCards) SelectedImageChange();
}

void ThingUpgrade::DowngradeThing(int thingIndex) {
    const ThingInfo* thing = ThingCatalog::Find(thingIndex);
    if (!thing || !HasDowngrade(*thing)) return;
    const ThingUpgradeRule& rule = RuleOf(thingIndex);
    if (RefusedByGates(rule)) return;

    // The same stage test as the upgrade's; no quota or break count is looked at.
    const int stage = Store().thingStage();
    const int lv = ReadInt(thing->lv);
    // Level 1 is the floor in both cases: a downgrade needs level 2 or more, or exactly 2 for a
    // thing with a cleared-challenge upgrade.
    const bool allowed = (rule.odd & kClearedStage) ? stage >= thingIndex + 1 && lv == 2
                                                    : stage >= thingIndex && lv >= 2;
    if (allowed) {
        ChangeLevel(*thing, rule, -1);
        PlayOk();
    } else {
        PlayNo();
    }
    if (rule.odd & kRefreshCards) SelectedImageChange();
}

// ---------------------------------------------------------------------------------------
// Card pictures
// ---------------------------------------------------------------------------------------

void ThingUpgrade::SyncCards() {
    const DataCtrl& d = Store();
    const std::uint64_t store = engine().prefs().Revision();
    const std::uint64_t words = engine().localization().Revision();
    // The test for 0 forces the first pass through, even if both revisions happen to equal the
    // members' starting values.
    if (store == cardsStore_ && words == cardsWords_ && cards_ != 0) return;
    cardsStore_ = store;
    cardsWords_ = words;
    cardsStage_ = d.thingStage();
    // One step here makes all the stamps stale at once: texts, pictures, markers, locks and what
    // was last shown.
    ++cards_;
}

bool ThingUpgrade::StillShown(ShownStep step) const {
    const eng::Engine& e = engine();
    // The two engine revisions are compared as well, so objects switched or moved by other code
    // are set again even when the store hasn't changed.
    return shown_[step] == ShownAt{cards_, e.ActivityRevision(), e.HierarchyRevision()};
}

// Call this after the objects have been set. Their own switching can change the engine revisions,
// and a stamp taken earlier would already be out of date.
void ThingUpgrade::MarkShown(ShownStep step) {
    const eng::Engine& e = engine();
    shown_[step] = {cards_, e.ActivityRevision(), e.HierarchyRevision()};
}

void ThingUpgrade::SelectedImageChange() {
    SyncCards();
    // Pictures are looked up once for each change of the store, while the loop further down runs
    // on every call, so a card image altered elsewhere gets its icon back. The kept pointers lead
    // into the fixed sprite table and stay valid.
    if (spritesAt_ != cards_) {
        spritesAt_ = cards_;
        for (const ThingInfo& thing : ThingCatalog::All()) {
            if (!(RuleOf(thing.index).odd & kCardSprite)) continue;
            sprites_[thing.index - 1] = ThingSpriteTable::Get(thing.index, ReadInt(thing.lv));
        }
    }
    for (const ThingInfo& thing : ThingCatalog::All()) {
        const std::size_t i = thing.index - 1;
        // A level without a picture (0, past the last level) keeps the card as it is.
        const ThingSprites* sprites = sprites_[i];
        if (!sprites) continue;
        if (auto* image = cardImages_[i].Get(SelectedImages[i])) {
            if (image->sprite != sprites->icon) image->sprite = sprites->icon;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Card texts and overlays
// ---------------------------------------------------------------------------------------

namespace {

void Put(eng::Text& widget, const std::string& text) {
    if (widget.text != text) widget.text = text;
}

}  // namespace

// Fills one kind of text on all cards. `make` writes the text into the kept string and returns
// whether the widget should be written at all; both results are kept until cards_ changes. On
// false the widget keeps what it shows.
template <class Make>
void ThingUpgrade::PutCardTexts(const CardTexts& widgets,
                                std::array<KeptText, ThingCatalog::kCount>& kept, Make make) {
    SyncCards();
    const eng::PrefStore& prefs = engine().prefs();
    eng::Localization& texts = engine().localization();
    for (const ThingInfo& thing : ThingCatalog::All()) {
        const std::size_t i = thing.index - 1;
        eng::Text* widget = widgets[i].get();
        // A missing widget is passed over before its stamp is set, so its text is still built if
        // the widget turns up later.
        if (!widget) continue;
        KeptText& k = kept[i];
        if (k.at != cards_) {
            k.at = cards_;
            k.write = make(thing.index, prefs, texts, k.text);
        }
        if (k.write) Put(*widget, k.text);
    }
}

void ThingUpgrade::UpdateButtonCaptions() {
    PutCardTexts(
        UpgradeTexts, captions_,
        [this](int thingIndex, const eng::PrefStore&, eng::Localization& texts, std::string& out) {
            // cardsStage_ is current here because PutCardTexts calls SyncCards before it calls
            // this.
            const std::string_view key = ThingCardTable::CaptionKey(
                thingIndex, cardsStage_, ReadInt(ThingCatalog::At(thingIndex).lv));
            // No key leaves the caption alone, while a key without a text in the current language
            // blanks it.
            if (key.empty()) return false;
            const std::string* text = texts.Find(key);
            out = text ? *text : std::string();
            return true;
        });
}

void ThingUpgrade::SelectText() {
    // This also runs SyncCards, so cards_ is up to date for the flag stamp compared below.
    PutCardTexts(SelectTexts, titles_, &ThingCardTable::Title);
    // Each marker follows its own flag; nothing here keeps them to one.
    if (flagsAt_ != cards_) {
        flagsAt_ = cards_;
        for (const ThingInfo& thing : ThingCatalog::All()) {
            marked_[thing.index - 1] = ReadInt(thing.flag) == 1;
        }
    }
    if (StillShown(kMarkers)) return;
    for (const ThingInfo& thing : ThingCatalog::All()) {
        SetShown(SelectImages[thing.index - 1], marked_[thing.index - 1]);
    }
    MarkShown(kMarkers);
}

void ThingUpgrade::ThingNumText() { PutCardTexts(NumTexts, stats_, &ThingCardTable::Stats); }

void ThingUpgrade::UnlockEarthThing() { UnlockWorld(ThingCatalog::kEarth); }
void ThingUpgrade::UnlockUniverseThing() { UnlockWorld(ThingCatalog::kUniverse); }
void ThingUpgrade::UnlockGodThing() { UnlockWorld(ThingCatalog::kGod); }

void ThingUpgrade::SyncLocks() {
    SyncCards();
    if (locksAt_ == cards_) return;
    locksAt_ = cards_;
    const eng::PrefStore& prefs = engine().prefs();
    for (const ThingInfo& thing : ThingCatalog::All()) {
        const std::size_t i = thing.index - 1;
        // The card lock has three answers, which UnlockWorld reads: 1 shows the lock, 0 hides it,
        // and a negative value leaves it as it is.
        cardLocks_[i] = ThingCardTable::CardLock(thing.index, cardsStage_);
        if (HasUpgrade(thing)) {
            addLocks_[i] = ThingCardTable::UpgradeLock(thing.index, prefs, cardsStage_);
        }
        if (HasDowngrade(thing)) {
            downLocks_[i] = ThingCardTable::DowngradeLock(thing.index, prefs, cardsStage_);
        }
    }
}

void ThingUpgrade::UnlockWorld(int world) {
    SyncLocks();
    if (world < ThingCatalog::kEarth || world > ThingCatalog::kGod) return;  // no such cards
    // Maps the three worlds onto three shown-steps in a row, so those enumerators must stay
    // together and in world order. The range test above keeps the result among them.
    const auto step = static_cast<ShownStep>(kEarthLocks + world - ThingCatalog::kEarth);
    if (StillShown(step)) return;
    for (const ThingInfo& thing : ThingCatalog::World(world)) {
        const int shown = cardLocks_[thing.index - 1];
        if (shown >= 0) SetShown(LockImages[thing.index - 1], shown == 1);
    }
    MarkShown(step);
}

void ThingUpgrade::AddLockImageOnOff() {
    SyncLocks();
    if (StillShown(kAddLocks)) return;
    for (const ThingInfo& thing : ThingCatalog::All()) {
        // A thing without an upgrade has no entry computed in SyncLocks, so its lock object is
        // left alone. The downgrade locks follow the same pattern.
        if (!HasUpgrade(thing)) continue;
        SetShown(AddLockImages[thing.index - 1], addLocks_[thing.index - 1]);
    }
    MarkShown(kAddLocks);
}

void ThingUpgrade::DownLockImageOnOff() {
    SyncLocks();
    if (StillShown(kDownLocks)) return;
    for (const ThingInfo& thing : ThingCatalog::All()) {
        if (!HasDowngrade(thing)) continue;
        SetShown(DownLockImages[thing.index - 1], downLocks_[thing.index - 1]);
    }
    MarkShown(kDownLocks);
}

// ---------------------------------------------------------------------------------------
// World tabs
// ---------------------------------------------------------------------------------------

void ThingUpgrade::ShowWorld(const eng::Ref<eng::GameObject>& content, bool earth,
                             bool universeNotice, bool universe, bool godNotice, bool god) {
    // The scroll view moves to the world's content even while the world is locked.
    if (eng::ScrollView* view = scrollRect.get()) view->content = content;
    // All five objects are set on every switch, so whatever the previous tab showed is hidden
    // without having to remember which tab it was.
    SetShown(EarthThingContents, earth);
    SetShown(UniverseThingText, universeNotice);
    SetShown(UniverseThingContents, universe);
    SetShown(GodThingText, godNotice);
    SetShown(GodThingContents, god);
    PlayClick02();
}

void ThingUpgrade::EarthThingOn() {
    ShowWorld(ContentEarthThing, true, false, false, false, false);
}

void ThingUpgrade::UniverseThingOn() {
    // The world opens when the stage reaches its first thing. Until then the tab shows the notice
    // in place of the contents, never both. The god tab works the same way with its own first
    // thing.
    const bool open =
        Store().thingStage() >= ThingCatalog::World(ThingCatalog::kUniverse).front().index;
    ShowWorld(ContentUniverseThing, false, !open, open, false, false);
}

void ThingUpgrade::GodThingOn() {
    const bool open = Store().thingStage() >= ThingCatalog::World(ThingCatalog::kGod).front().index;
    ShowWorld(ContentGodThing, false, false, false, !open, open);
}
