/*
 * Turns taps into damage, gold, fever and hand wear, and keeps the meters, labels and stored
 * values in step. ScreenClick changes the sliders and starts the animations; Update then runs
 * RunSequence, whose first step notices a full thing meter, pays for the break and empties the
 * meter. Both sides meet in the sliders, the DataCtrl store and the state fields isHurt, isFever
 * and playerCondition. When a pass changes nothing it depends on, later frames skip the sequence
 * and only repeat widget writes. Wire has to supply the widgets before Start, which uses several
 * of them without a null test.
 */
#include "play/ClickScreen.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/BigNumberText.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "core/GameSettings.h"
#include "core/SoundManager.h"
#include "frontend/TutorialManager.h"
#include "modes/ChallangeMananger.h"
#include "modes/ChallengeStageTable.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Saturate.h"
#include "play/CameraShake.h"
#include "things/ThingCatalog.h"
#include "things/ThingLook.h"
#include "upgrades/BuffBtnManager.h"

namespace {

// Can be null, so the callers below test the result before they play anything.
AudioManager* Audio() { return AudioManager::audioManager.get(); }

// A random member of one of the sound-effect player's arrays, when effect sounds are on.
void PlayEffectFrom(std::vector<SoundManager::Sound> SoundManager::*slot) {
    // The member pointer names the array to draw from, so a caller picks a sound group without
    // fetching the player, which is looked up only once the setting allows sound.
    if (Store().isEffectSound() != 1) return;
    SoundManager& sm = SoundPlayer();
    sm.PlayRandom(sm.*slot);
}

// The break's trigger at speed step `n` (1..10), in fever or not, made once.
std::string_view DestroyTrigger(bool fever, int n) {
    // Static, so the views handed out stay valid after the call. The table is indexed with n - 1
    // and no range check: a caller must keep n within 1 to 10, as ScreenClick does by testing
    // speedLv first.
    static const auto names = [] {
        std::array<std::array<std::string, 10>, 2> out;
        for (int i = 0; i < 10; ++i) {
            out[0][i] = "DestroySpeedLv" + std::to_string(i + 1) + "_t";
            out[1][i] = "FeverDestroyLv" + std::to_string(i + 1) + "_t";
        }
        return out;
    }();
    return names[fever ? 1 : 0][n - 1];
}

}  // namespace

// Invoke, CancelInvoke and StartCoroutine address methods by these strings, for example
// "PlayerIdle" and "FeverLine". A string changed here has to change at its callers too, and the
// compiler will not notice a mismatch.
void ClickScreen::BindMethods(eng::MethodBinder<ClickScreen>& b) {
    b.Method("ScreenClick", &ClickScreen::ScreenClick);
    b.Method("HpRewardSetting", &ClickScreen::HpRewardSetting);
    b.Method("ReturnLvSetting", &ClickScreen::ReturnLvSetting);
    b.Method("Reset", &ClickScreen::Reset);
    b.Method("ExitPanelOn", &ClickScreen::ExitPanelOn);
    b.Method("ExitGame", &ClickScreen::ExitGame);
    b.Method("CancleExit", &ClickScreen::CancleExit);
    b.Method("UpdateInfoPanelOff", &ClickScreen::UpdateInfoPanelOff);
    b.Method("KeyboardCntl", &ClickScreen::KeyboardCntl);
    b.Method("GoldSpawn", &ClickScreen::GoldSpawn);
    // Gold-bar mode.
    b.Method("GoldBarModeOn", &ClickScreen::GoldBarModeOn);
    b.Method("Gold10Spawn", &ClickScreen::Gold10Spawn);
    b.Method("CancleGoldSpawn", &ClickScreen::CancleGoldSpawn);
    b.Method("GoldBarScaleReturn", &ClickScreen::GoldBarScaleReturn);
    b.Method("GoldBarDelayReset", &ClickScreen::GoldBarDelayReset);
    // End of gold-bar mode.
    // Random box.
    b.Method("RanadomBoxAppear", &ClickScreen::RanadomBoxAppear);
    b.Method("RandomBoxKindDefine", &ClickScreen::RandomBoxKindDefine);
    b.Method("RandomBoxRewardPanelOn", &ClickScreen::RandomBoxRewardPanelOn);
    b.Method("RandomBoxAutoPicking", &ClickScreen::RandomBoxAutoPicking);
    b.Method("GetRandomBoxReward", &ClickScreen::GetRandomBoxReward);
    b.Method("ShowRewardAds", &ClickScreen::ShowRewardAds);
    b.Method("RewardedResult", &ClickScreen::RewardedResult);
    b.Method("GetRandomBoxAdsReward", &ClickScreen::GetRandomBoxAdsReward);
    b.Method("GetRandomBoxAdsRewardSkipped", &ClickScreen::GetRandomBoxAdsRewardSkipped);
    b.Method("PlayerIdle", &ClickScreen::PlayerIdle);
    b.Method("HealingHand", &ClickScreen::HealingHand);
    b.Method("ResetColor", &ClickScreen::ResetColor);
    b.Routine("FeverLine", &ClickScreen::FeverLine);
    b.Routine("HpSliderAddInGodThing", &ClickScreen::HpSliderAddInGodThing);
    // The broken-piece spawners, each under its own name.
    BindPieceSpawners(b);
}

// ---- creation, start, frame ------------------------------------------------------------

void ClickScreen::Wire(Wiring wiring) {
    wiring_ = std::move(wiring);
    bound_ = {};  // what was looked up in the old wiring goes with it
    // The quiet view still points at widgets of the old wiring, so the next Update must take the
    // full path and gather new ones.
    quiet_ = false;
}

void ClickScreen::Awake() {
    clickScreen = this;
    FireTrigger("FeverIdleOff_t");
}

void ClickScreen::Start() {
    DataCtrl& d = Store();
    PlayEffectFrom(&SoundManager::sfx_GameOpening);
    if (d.thingStage() >= 37) StartCoroutine("HpSliderAddInGodThing");
    // Condition 1 together with a barrier number of 0 and an unhurt hand is what the gate in
    // ScreenClick asks for, so these assignments open the screen for taps.
    playerCondition = 1;
    d.thingCondition(1);
    feverPoint = 0.5f;
    feverMinus = 0.3f;
    isFever = false;
    IntToLongSetting();
    d.goldBarActivateCount(300);
    GoldBarModeStartBarrierNum = 0;
    // Runs after IntToLongSetting and fills the sliders from the store. The sequence in Update
    // writes slider values back to the store, so the sliders must hold the saved values before its
    // first pass.
    ThingHpHandHpSetup();
    StartCoroutine("FeverLine");
    d.goldbardelay(0);
    d.TrashData(1.0);
}

void ClickScreen::Update() {
    // Read ahead of the quiet test because the frame key holds no key presses: behind it, Escape
    // would do nothing on a quiet frame.
    if (engine().input().GetKeyDown(eng::Key::Escape)) ExitPanelOn();
    // The quiet view's pointers are read only once the hierarchy is known to be the same.
    if (quiet_ && engine().HierarchyRevision() == quietKey_.hierarchy &&
        ReadFrameKey(quietView_.meters) == quietKey_) {
        RewriteKept();
        return;
    }
    quiet_ = false;
    // Set again by HpSliderIdle when a break is paid. Such a pass is never taken as quiet, even if
    // the key happens to read the same afterwards.
    brokeThisFrame_ = false;
    const FrameKey before = ReadFrameKey(WiredMeters());
    RunSequence();
    // Equal keys before and after mean the pass left its own inputs as it found them, so running
    // it again on the same inputs would give the same results. While the hand heals or the fever
    // gauge drains, a meter moves and the full sequence goes on running.
    if (!brokeThisFrame_ && ReadFrameKey(WiredMeters()) == before) {
        quietKey_ = before;
        quiet_ = true;
        TakeQuietView();
    }
}

ClickScreen::Meters ClickScreen::WiredMeters() const {
    return {wiring_.HpSlider.get(), wiring_.HandHpSlider.get(), wiring_.FeverSlider.get(),
            wiring_.GoldBarSlider.get()};
}

// Collects what the sequence depends on into values that are cheap to compare: revision counters
// stand for the stores, and the sliders are read directly. A new input to any step of RunSequence
// has to be added here as well, or quiet frames will miss its changes.
ClickScreen::FrameKey ClickScreen::ReadFrameKey(const Meters& meters) const {
    eng::Engine& e = engine();
    FrameKey key;
    key.prefs = e.prefs().Revision();
    key.activity = e.ActivityRevision();
    key.hierarchy = e.HierarchyRevision();
    key.words = e.localization().Revision();
    std::uint32_t* out = key.meters;
    for (const eng::Slider* s : meters) {
        // Floats are kept as bits, so the comparison is exact and a NaN matches itself, which it
        // would not do as a float. An absent slider counts as zeros.
        out[0] = s ? std::bit_cast<std::uint32_t>(s->value()) : 0u;
        out[1] = s ? std::bit_cast<std::uint32_t>(s->minValue()) : 0u;
        out[2] = s ? std::bit_cast<std::uint32_t>(s->maxValue()) : 0u;
        out[3] = s && s->wholeNumbers() ? 1u : 0u;
        out += 4;
    }
    // Part of the key because HandHpInc scales healing by it: a different frame time would give a
    // different step.
    key.deltaTime = std::bit_cast<std::uint32_t>(e.deltaTime());
    key.feverMinus = std::bit_cast<std::uint32_t>(feverMinus);
    key.feverPower = std::bit_cast<std::uint64_t>(feverPower);
    key.isHurt = isHurt;
    key.fever = isFever;
    key.critical = isCritical;
    return key;
}

// Keeps raw pointers so that a quiet frame need not resolve references. They hold only while the
// hierarchy revision stays the same, which Update checks before using them. A widget whose value
// was not worked out is stored as null, and RewriteKept passes over it.
void ClickScreen::TakeQuietView() {
    QuietView& v = quietView_;
    v.meters = WiredMeters();
    v.thing = bound_.spriteName ? wiring_.Thing.get() : nullptr;
    v.countText = bound_.line.text ? wiring_.DestroyCountUI.get() : nullptr;
    v.countIcon = bound_.line.icon ? wiring_.SeletedThingImage.get() : nullptr;
    const bool ready =
        wiring_.GoldBarSlider && wiring_.GoldBarSlider->value() >= 1.0f && wiring_.GoldBarReadyText;
    v.readyLabel = ready && bound_.readyWord ? bound_.readyLabel.get() : nullptr;
}

void ClickScreen::RewriteKept() {
    // What the steps worked out still holds: only their widget writes are repeated.
    // The piece pair is not bound again: nothing but its binding step assigns it.
    const QuietView& v = quietView_;
    // Compared before assigning, so a widget that other code has altered gets its value back while
    // an unchanged one is not written.
    if (v.thing && v.thing->sprite != *bound_.spriteName) v.thing->sprite = *bound_.spriteName;
    if (v.countText && v.countText->text != *bound_.line.text)
        v.countText->text = *bound_.line.text;
    if (v.countIcon && v.countIcon->sprite != *bound_.line.icon)
        v.countIcon->sprite = *bound_.line.icon;
    if (v.readyLabel && v.readyLabel->text != *bound_.readyWord)
        v.readyLabel->text = *bound_.readyWord;
}

// The order matters. HpSliderIdle comes first so that the gold and HP labels show the state after
// a paid break, not a full meter. IsFever settles the fever state before HandHpInc and before
// IsCriticalIsFever stores it. HandHpInc precedes UpdateHandHpText so the label shows this frame's
// healing, and BindThingStats brings in the current thing's numbers before the piece and count
// steps.
void ClickScreen::RunSequence() {
    HpSliderIdle();
    UpdateGoldText();
    UpdatePowerText();
    UpdateHpText();
    ThingAnimation();
    IsFever();
    HandHpInc();
    UpdateHandHpText();
    BindThingStats();
    BrokenPartsSelect();
    UpdateDestroyCountUI();
    IsCriticalIsFever();
    GoldBarHpDec();
    GoldBarDataSaveLoad();
}

// Carries three prices from their int entries to the wider double ones. A negative int price is
// made positive first, so -500 becomes 500. The wide price is then raised to at least that value
// and never lowered: 300 becomes 500, while 900 stays. Running it at every start therefore changes
// nothing once the prices agree.
void ClickScreen::IntToLongSetting() {
    DataCtrl& d = Store();
    // The accessors share one name for reading and writing. The member types here select the
    // overload, so the same name can fill both the get and the set field.
    struct Pair {
        std::int32_t (DataCtrl::*getInt)() const;
        void (DataCtrl::*setInt)(std::int32_t);
        double (DataCtrl::*getWide)() const;
        void (DataCtrl::*setWide)(double);
    };
    const Pair pairs[] = {
        {&DataCtrl::criticalPowerCost, &DataCtrl::criticalPowerCost,
         &DataCtrl::criticalPowerCostLong, &DataCtrl::criticalPowerCostLong},
        {&DataCtrl::handHpCost, &DataCtrl::handHpCost, &DataCtrl::handHpCostLong,
         &DataCtrl::handHpCostLong},
        {&DataCtrl::handHpRestoreCost, &DataCtrl::handHpRestoreCost,
         &DataCtrl::handHpRestoreCostLong, &DataCtrl::handHpRestoreCostLong},
    };
    for (const Pair& p : pairs) {
        std::int32_t price = (d.*p.getInt)();
        if (price < 0) {
            // The negation of the lowest int does not exist; it is held at the highest.
            price = eng::SaturatingMul(price, std::int32_t{-1});
            (d.*p.setInt)(price);
        }
        if ((d.*p.getWide)() < price) (d.*p.setWide)(price);
    }
}

void ClickScreen::ThingHpHandHpSetup() {
    DataCtrl& d = Store();
    wiring_.HandHpSlider->SetMaxValue(d.maxHandHp());
    wiring_.HandHpSlider->SetValue(d.handHp());
    wiring_.FeverSlider->SetValue(d.feverHp());
    wiring_.HpSlider->SetMaxValue(d.maxHp());
    // The thing meter is the one value the start reads with care: damaged text leaves
    // the meter as it was and says so.
    auto& prefs = engine().prefs();
    // With no entry the value comes from the store's own reading. Only an entry that exists is
    // parsed here, so a missing one is not reported as damage.
    if (!prefs.HasKey("thingHp")) {
        wiring_.HpSlider->SetValue(static_cast<float>(d.thingHp()));
        return;
    }
    const std::string* text = prefs.FindString("thingHp");
    const auto value = text ? eng::NumberText::ToDouble(*text) : std::nullopt;
    if (!value) {
        eng::Log::Error(
            std::string("ERR: ClickScreen ThingHpHandHpSetup() : the stored thing HP ") +
            (text ? "\"" + *text + "\"" : std::string("entry")) + " is not a number");
        return;
    }
    wiring_.HpSlider->SetValue(static_cast<float>(*value));
}

// ---- the tap ---------------------------------------------------------------------------

void ClickScreen::ScreenClick() {
    DataCtrl& d = Store();
    // Hand gate: a knocked-out hand taps again in fever, as a badly hurt one.
    if (isFever && isHurt == 3) {
        isHurt = 2;
    } else if (isHurt != 0 && isHurt != 1 && isHurt != 2) {
        return;
    }
    // After an accepted tap playerCondition is 2 or 3, so further taps are dropped until
    // PlayerIdle sets it back to 1: 0.1 seconds after a hit, longer after most breaks.
    if (playerCondition != 1 || GoldBarModeStartBarrierNum != 0) return;

    if (AudioManager* a = Audio()) a->EffectHitPlay();
    SpawnDamageText();
    if (d.goldBarMode() == 0) d.gold(d.gold() + d.power() * static_cast<double>(d.BuffPower()));
    // Only the gauge moves here; isFever itself changes in the frame sequence. The tap that fills
    // the gauge is therefore still dealt with normal power and still costs hand HP.
    FeverMode();
    DamageHp();
    HandHpDec();
    GoldBarHpInc();

    // DamageHp has already raised the meter. This branch only shows the break and starts its
    // effects: the reward is paid and the meter emptied by HpSliderIdle in the next sequence,
    // which needs to find the meter still full.
    if (wiring_.HpSlider->value() >= d.maxHp()) {
        // Break.
        const int speedLv = d.speedLv();
        if (isHurt >= 0 && isHurt <= 2 && speedLv >= 1 && speedLv <= 20) {
            // Two speed levels share one animation step: levels 1 and 2 give step 1, 7 and 8 give
            // 4, 19 and 20 give 10. At isHurt 3 nothing is fired here, because HandHpDec has
            // already fired the hurt animation for this tap.
            FireTrigger(DestroyTrigger(isFever, (speedLv + 1) / 2));
        }
        GoldSpawn();
        Broken();
        ShakeAll(d.shakingDestroy());
        if (AudioManager* a = Audio()) a->EffectBreackPlay();
        playerCondition = 3;
        d.thingCondition(2);
        const bool slowThing = d.isUniThing10() == 1 || d.isUniThing11() == 1 ||
                               d.isUniThing12() == 1 || d.isUniThing13() == 1;
        // Taps stay blocked for as long as the break is meant to take: the store's speed in
        // seconds, or a fixed 1.3 seconds for the four things flagged above.
        Invoke("PlayerIdle", slowThing ? 1.3 : static_cast<double>(d.speed()));
    } else {
        // Hit.
        engine().haptics().HeavyImpact();
        if (isHurt >= 0 && isHurt <= 2) FireTrigger(isFever ? "FeverHit_t" : "Hit_t");
        playerCondition = 2;
        d.thingCondition(1);
        Invoke("PlayerIdle", 0.1);
        if (isFever) ShakeAll(d.shakingClick());
    }
}

// With the feverPoint of 0.5 from Start, an empty gauge needs 200 taps to reach 100. During fever
// taps add nothing, so they cannot prolong it.
void ClickScreen::FeverMode() {
    if (!isFever) wiring_.FeverSlider->SetValue(wiring_.FeverSlider->value() + feverPoint);
}

void ClickScreen::DamageHp() {
    DataCtrl& d = Store();
    wiring_.HpSlider->SetMaxValue(d.maxHp());
    criticalRange = engine().random().Range(0, 1000);
    // The draw counts as critical at or below the stored percentage, which is on a scale of 1000:
    // a stored 1000 makes every hit critical.
    isCritical = criticalRange <= d.criticalPercentage();
    // Single precision, each factor rounded to float and multiplied left to right.
    const float buff = static_cast<float>(d.BuffPower());
    const float skill = static_cast<float>(d.skillPower());
    float increment;
    if (!isFever) {
        increment = static_cast<float>(d.power()) * buff * static_cast<float>(d.glovesBuff());
        if (isCritical) increment = increment * d.criticalPower();
        increment = increment * skill;
    } else {
        // glovesBuff is left out because IsFever has already multiplied it into feverPower. With
        // power 100, gloves 1, buff 2, critical 1.5 and skill 1, a critical hit adds 300 normally
        // and 600 in fever.
        increment = static_cast<float>(feverPower) * buff;
        if (isCritical) increment = increment * d.criticalPower();
        increment = increment * skill;
    }
    wiring_.HpSlider->SetValue(wiring_.HpSlider->value() + increment);
    // The store takes the value read back from the slider, so the two agree even where the slider
    // did not keep the exact sum.
    d.thingHp(static_cast<double>(wiring_.HpSlider->value()));
}

// Fever starts at 100 and ends at 0; in between the state stays as it was. That gap lets fever run
// while the gauge drains, instead of ending as soon as it drops below 100.
void ClickScreen::IsFever() {
    DataCtrl& d = Store();
    const float gauge = wiring_.FeverSlider->value();
    if (gauge >= 100.0f) {
        isFever = true;
    } else if (gauge <= 0.0f) {
        isFever = false;
    }
    // A fixed amount per pass, not scaled by frame time. At 0.3 a full gauge lasts about 334
    // passes.
    if (isFever) wiring_.FeverSlider->SetValue(wiring_.FeverSlider->value() - feverMinus);
    if (wiring_.FeverEffectLine) wiring_.FeverEffectLine->SetActive(isFever);
    feverPower = d.power() * static_cast<double>(d.glovesBuff()) * 2.0;
    d.feverHp(wiring_.FeverSlider->value());
}

void ClickScreen::PlayerIdle() {
    playerCondition = 1;
    Store().thingCondition(1);
}

// ---- the hand --------------------------------------------------------------------------

void ClickScreen::HandHpDec() {
    if (isFever) return;
    DataCtrl& d = Store();
    wiring_.HandHpSlider->SetValue(wiring_.HandHpSlider->value() - static_cast<float>(d.damage()));
    const float v = wiring_.HandHpSlider->value();
    const float m = d.maxHandHp();
    const float high = 0.4f * m;
    const float low = 0.2f * m;
    if (v > high) {
        isHurt = 0;
    } else if (v >= low) {
        isHurt = 1;
    } else if (v > 0.0f) {
        isHurt = 2;
    } else {
        isHurt = 3;
        // The thing meter tells whether this same tap also broke the thing, so ScreenClick has to
        // call DamageHp first.
        if (wiring_.HpSlider->value() >= d.maxHp()) {
            FireTrigger("HurtDestroy_t");
            PlayEffectFrom(&SoundManager::sfx_HurtHand);
        } else {
            FireTrigger("HurtHit_t");
            PlayEffectFrom(&SoundManager::sfx_HurtHand);
            TutorialManager* tutorial = TutorialManager::Instance();
            if (tutorial && tutorial->isTutorialOn) tutorial->PlayerHandHurtInChallenge();
        }
        // Cancelling first keeps a single recovery pending, so each knock-out gets its full 3
        // seconds and an older timer cannot end it early.
        CancelInvoke("HealingHand");
        Invoke("HealingHand", 3.0);
    }
}

// Lets the hand tap and heal again. The state is set without looking at the meter, which may still
// be near zero; the next tap outside fever sorts it anew.
void ClickScreen::HealingHand() { isHurt = 1; }

void ClickScreen::HandHpInc() {
    DataCtrl& d = Store();
    wiring_.HandHpSlider->SetMaxValue(d.maxHandHp());
    // A knocked-out hand neither heals nor has its value stored until HealingHand or a fever tap
    // moves it out of state 3.
    if (isHurt != 0 && isHurt != 1 && isHurt != 2) return;
    if (wiring_.HandHpSlider->value() < d.maxHandHp()) {
        const float restore = d.handHpRestore();
        // The background bonus is a share of the base rate: a restore of 2 with a bonus of 0.5
        // heals 3 per second, or about 0.05 in a frame at 60 frames per second.
        const float rate = restore + restore * d.RestoreHpBgBuff();
        wiring_.HandHpSlider->SetValue(wiring_.HandHpSlider->value() + engine().deltaTime() * rate);
    }
    d.handHp(wiring_.HandHpSlider->value());
}

void ClickScreen::UpdateHandHpText() {
    DataCtrl& d = Store();
    const float restore = d.handHpRestore();
    const float rate = restore + restore * d.RestoreHpBgBuff();
    const float value = wiring_.HandHpSlider->value();
    const float max = d.maxHandHp();
    // Must come before secondWord is read: it fills the pointer on first use and renews it after
    // the texts change.
    RefreshWords();
    const std::string& second = *bound_.secondWord;
    if (value == shown_.hand && max == shown_.handMax && rate == shown_.handRate &&
        second == shown_.secondWord) {
        return;
    }
    shown_.hand = value;
    // The word is compared by content along with the numbers, so a language change redraws the
    // label even when the hand's values stand still.
    shown_.handMax = max;
    shown_.handRate = rate;
    shown_.secondWord = second;
    wiring_.HandHpText->text = eng::NumberText::Grouped(value) + "/" +
                               eng::NumberText::Grouped(max) + " (+" +
                               eng::NumberText::Grouped(rate) + "/" + second + ")";
}

// ---- break payment ---------------------------------------------------------------------

void ClickScreen::HpSliderIdle() {
    DataCtrl& d = Store();
    // This test is what links a tap to its payment. Below the maximum nothing happens, and a
    // challenge state other than 0 or 1 leaves the full meter unpaid.
    if (wiring_.HpSlider->value() < d.maxHp()) return;
    const int challenge = d.isChallange();
    if (challenge == 0) {
        RanadomBoxAppear();
    } else if (challenge == 1) {
        ChallangeDestroyNumPlus();
    } else {
        return;
    }
    brokeThisFrame_ = true;
    // Emptying both the slider and the stored value is what keeps one break from being paid again
    // on the next pass.
    wiring_.HpSlider->SetValue(0.0f);
    d.thingHp(0.0);
    // A red flash: ResetColor sets the alpha back to 0 after 0.05 seconds.
    wiring_.HpSliderBackground->color = {1.0f, 0.0f, 0.0f, 1.0f};
    const double payment = d.goldBarRewardActive() == 1 ? d.goldBarReward() : d.reward();
    d.gold(d.gold() + payment);
    Invoke("ResetColor", 0.05);
    SpawnRewardText();
}

void ClickScreen::ChallangeDestroyNumPlus() {
    const int k = ThingCatalog::CurrentIndex(engine().prefs());
    // Index 0 is treated as no current thing, so there is no stage to clear and no catalog entry
    // to read.
    if (k == 0 || !wiring_.challangeManager) return;
    const int level =
        eng::SaturatingCast<std::int32_t>(ThingCatalog::At(k).lv->ReadNumber(engine().prefs()));
    using ChallengeStageTable::Clears;
    const ChallengeStageTable::Target target = ChallengeStageTable::TargetOf(k);
    switch (target.rule) {
        case Clears::Always: wiring_.challangeManager->ClearStage(); break;
        case Clears::Exactly:
            if (level == target.level) wiring_.challangeManager->ClearStage();
            break;
        // With a target level of 5, a thing at level 5 or 6 clears the stage, while one at level 4
        // only reports a destroyed thing. Under Exactly, a level off the target reports nothing.
        case Clears::AtOrAbove:
            if (level >= target.level) {
                wiring_.challangeManager->ClearStage();
            } else {
                wiring_.challangeManager->DestroyThing();
            }
            break;
    }
}

void ClickScreen::ResetColor() { wiring_.HpSliderBackground->color = {1.0f, 0.0f, 0.0f, 0.0f}; }

// ---- counters --------------------------------------------------------------------------

void ClickScreen::UpdateGoldText() {
    const double gold = Store().gold();
    // Text is rebuilt only when the number differs from the one last shown, which saves formatting
    // it on each pass.
    if (gold == shown_.gold) return;
    shown_.gold = gold;
    wiring_.goldText->text = BigNumberText(gold);
}

void ClickScreen::UpdatePowerText() {
    DataCtrl& d = Store();
    const double power =
        d.power() * static_cast<double>(d.BuffPower()) * static_cast<double>(d.glovesBuff());
    if (power == shown_.power) return;
    shown_.power = power;
    wiring_.powerText->text = eng::NumberText::Grouped(power);
}

void ClickScreen::UpdateHpText() {
    const float meter = wiring_.HpSlider->value();
    const float max = Store().maxHp();
    if (meter == shown_.hpMeter && max == shown_.hpMax) return;
    shown_.hpMeter = meter;
    shown_.hpMax = max;
    wiring_.HpText->text = ThingHpCounterText(meter, max, wiring_.HpText->text);
}

// ---- binding of the current thing ------------------------------------------------------

void ClickScreen::HpRewardSetting() {
    DataCtrl& d = Store();
    auto& prefs = engine().prefs();
    // Copies the bound thing's own entries into the shared values that the tap and payment code
    // read. The count goes the other way, from the shared value into the thing's entry. With
    // nothing bound, the shared values stay as they are.
    const ThingInfo* t = ThingCatalog::Bound(prefs);
    if (!t) return;
    d.maxHp(static_cast<float>(t->maxHp->ReadNumber(prefs)));
    // A thing without a reward entry keeps the reward that is already in the store.
    if (t->reward) d.reward(t->reward->ReadNumber(prefs));
    d.damage(eng::SaturatingCast<std::int32_t>(t->damage->ReadNumber(prefs)));
    d.ThingLv(eng::SaturatingCast<std::int32_t>(t->lv->ReadNumber(prefs)));
    t->count->WriteNumber(prefs, d.ThingCount());
}

void ClickScreen::BindThingStats() {
    auto& prefs = engine().prefs();
    if (bound_.stats == prefs.Revision()) return;
    HpRewardSetting();
    // Read again after the call, because HpRewardSetting writes to the store itself. Keeping the
    // revision from before those writes could make each pass look outdated and repeat the work.
    bound_.stats = prefs.Revision();
}

void ClickScreen::ReturnLvSetting() {
    auto& prefs = engine().prefs();
    // The reverse of the level line in HpRewardSetting. A changed shared level has to be written
    // back here before the next binding reads the thing's entry, or the old level returns.
    if (const ThingInfo* t = ThingCatalog::Bound(prefs))
        t->lv->WriteNumber(prefs, Store().ThingLv());
}

// ---- the thing's look ------------------------------------------------------------------

void ClickScreen::ThingAnimation() {
    const auto& prefs = engine().prefs();
    // The lookup is repeated only after the preferences change, but the sprite is compared on each
    // pass, so a change made elsewhere is still put right.
    if (bound_.sprite != prefs.Revision()) {
        bound_.spriteName = ThingLook::ThingSprite(prefs);
        bound_.sprite = prefs.Revision();
    }
    WriteThingSprite();
}

void ClickScreen::WriteThingSprite() {
    if (const std::string* sprite = bound_.spriteName) {
        if (wiring_.Thing->sprite != *sprite) wiring_.Thing->sprite = *sprite;
    }
}

void ClickScreen::RefreshWords() {
    eng::Localization& texts = engine().localization();
    // The word pointers lead into the localization's texts and are fetched again whenever its
    // revision moves. Code that reads them calls this first.
    if (bound_.words == texts.Revision()) return;
    // In the order the counters first show them, so a missing text is logged as before.
    bound_.secondWord = &texts.Get("Word_Second");
    bound_.destroyedWord = &texts.Get(ThingLook::kDestroyedKey);
    bound_.words = texts.Revision();
}

void ClickScreen::UpdateDestroyCountUI() {
    const auto& prefs = engine().prefs();
    RefreshWords();
    // The line is built from both the preferences and a translated word, so a change in either one
    // makes it outdated.
    if (bound_.countLine != prefs.Revision() || bound_.countWords != bound_.words) {
        bound_.line = ThingLook::DestroyCount(prefs, *bound_.destroyedWord);
        bound_.countLine = prefs.Revision();
        bound_.countWords = bound_.words;
    }
    WriteCountLine();
}

void ClickScreen::WriteCountLine() {
    const ThingLook::DestroyCountLine& line = bound_.line;
    // Text and icon are independent: a part that is missing leaves its widget showing what it had.
    if (line.text && wiring_.DestroyCountUI->text != *line.text)
        wiring_.DestroyCountUI->text = *line.text;
    if (line.icon && wiring_.SeletedThingImage->sprite != *line.icon)
        wiring_.SeletedThingImage->sprite = *line.icon;
}

// ---- flags -----------------------------------------------------------------------------

void ClickScreen::IsCriticalIsFever() {
    DataCtrl& d = Store();
    d.isCritical(isCritical ? 1 : 0);
    d.isFever(isFever ? 1 : 0);
}

// ---- panels, reset, developer keys -----------------------------------------------------

void ClickScreen::ExitPanelOn() {
    wiring_.ExitPanel->SetActive(true);
    if (AudioManager* a = Audio()) a->btnClick02EffectPlay();
}

void ClickScreen::ExitGame() {
    wiring_.ExitPanel->SetActive(false);
    // Written out before Quit is requested, so the progress of this session is on record when the
    // game ends.
    engine().prefs().Save();
    engine().Quit();
    if (AudioManager* a = Audio()) a->btnClick02EffectPlay();
}

void ClickScreen::CancleExit() { wiring_.ExitPanel->SetActive(false); }

void ClickScreen::UpdateInfoPanelOff() {
    Store().UpdateInfo170(0);
    wiring_.UpdateInfoPanel->SetActive(false);
    if (AudioManager* a = Audio()) a->btnClickEffectPlay();
}

void ClickScreen::Reset() {
    // Deleting comes first: the values set below are then fresh entries and survive the wipe.
    engine().prefs().DeleteAll();
    DataCtrl& d = Store();
    d.maxHandHp(100.0f);
    wiring_.HandHpSlider->SetValue(d.maxHandHp());
    wiring_.HpSlider->SetValue(0.0f);
    wiring_.FeverSlider->SetValue(0.0f);
    d.isChallange(0);
    if (wiring_.ChallangeBGImage) wiring_.ChallangeBGImage->SetActive(false);
    d.AllAds(0);
    if (eng::GameObject* go = engine().FindWithTag("buffBtnManager")) {
        if (auto* buffs = go->GetComponent<BuffBtnManager>()) {
            // The running buff timers are stopped before the buff values are cleared, so a late
            // tick cannot change them again between here and the scene change.
            buffs->StopCoroutine("BuffPowerTimeMinus");
            buffs->StopCoroutine("AutoClick");
            buffs->CancelInvoke("ResetBuffPower");
            buffs->CancelInvoke("ResetBuffAuto");
        }
    }
    d.buffPowerTime(0);
    d.buffAutoTime(0);
    d.buffAutoKind(0);
    d.BuffPower(1);
    if (AudioManager* a = Audio()) {
        a->AudioIdlePlay();
        a->AudioFeverStop();
        a->AudioChallangeStop();
    }
    engine().LoadScene("Title");
}

void ClickScreen::KeyboardCntl() {
    // Developer keys: nothing at all while the developer switch is off.
    if (!engine().settings().Get(GameSettings::developerMode)) return;
    DataCtrl& d = Store();
    const eng::Input& in = engine().input();
    // GetKey reports a held key, so these actions repeat on each call, while GetKeyDown acts once
    // per press. Holding A doubles the power each time: ten calls multiply it by 1024.
    if (in.GetKey(eng::Key::Space)) ScreenClick();
    if (in.GetKey(eng::Key::Q)) d.criticalPercentage(1000);
    if (in.GetKey(eng::Key::A)) {
        d.power(d.power() * 2.0);
        d.criticalPower(d.criticalPower() * 2.0f);
    }
    if (in.GetKeyDown(eng::Key::Up)) {
        d.thingStage(d.thingStage() + 1);
        d.DestroyerLv(d.DestroyerLv() + 1);
    } else if (in.GetKeyDown(eng::Key::Down)) {
        d.thingStage(d.thingStage() - 1);
        d.DestroyerLv(d.DestroyerLv() - 1);
    }
    if (in.GetKeyDown(eng::Key::P)) d.ThingCount(d.ThingCount() + 100);
    if (in.GetKeyDown(eng::Key::O)) d.ThingCount(d.ThingCount() - 100);
    if (in.GetKeyDown(eng::Key::Z)) d.ChallangeCoolTime(0);
    if (in.GetKeyDown(eng::Key::T)) d.gem(d.gem() + 1000000);
    if (in.GetKeyDown(eng::Key::C)) {
        if (d.AllAds() == 0) {
            d.AllAds(1);
        } else if (d.AllAds() == 1) {
            d.AllAds(0);
        }
    }
    if (in.GetKey(eng::Key::N) && !in.GetKey(eng::Key::M)) d.comboCountSum(d.comboCountSum() - 100);
    if (in.GetKey(eng::Key::G)) {
        d.gold(d.gold() * 2.0);
    } else if (in.GetKey(eng::Key::H)) {
        d.gold(d.gold() / 2.0);
    }
}

// ---- routines --------------------------------------------------------------------------

eng::Routine ClickScreen::FeverLine() {
    // One run that flips and waits again keeps the timing of a run started anew after
    // each wait, without a lookup and a new routine every few frames.
    for (;;) {
        // Flips between the two frames, so a full cycle takes 0.1 seconds. An image showing some
        // other sprite is left alone.
        if (eng::Image* image = feverLineImage_.Get(wiring_.FeverEffectLine)) {
            if (image->sprite == "fever01") {
                image->sprite = "fever02";
            } else if (image->sprite == "fever02") {
                image->sprite = "fever01";
            }
        }
        co_await eng::Seconds{0.05};
    }
}

// The god things' regeneration: nothing sets its amount, so the meter never moves.
// One run that waits again, like the fever line.
eng::Routine ClickScreen::HpSliderAddInGodThing() {
    for (;;) {
        co_await eng::Seconds{0.05};
        const int k = ThingCatalog::CurrentIndex(engine().prefs());
        // The index is read again after each wait, because the current thing can change while the
        // routine runs. Twenty waits of 0.05 seconds make one second, hence the division by 20.
        if (k >= 37 && k <= 46)
            wiring_.HpSlider->SetValue(wiring_.HpSlider->value() - restoreThingHP / 20.0f);
    }
}

// ---- helpers ---------------------------------------------------------------------------

void ClickScreen::FireTrigger(std::string_view trigger) {
    // Without an animator on the player object the trigger is dropped, so callers need no check of
    // their own.
    if (eng::Animator* animator = playerAnimator_.Get(wiring_.PlayerAni))
        animator->SetTrigger(trigger);
}

void ClickScreen::ShakeAll(float budget) {
    const eng::Ref<eng::GameObject>* targets[] = {&wiring_.ShakingCamera, &wiring_.BGImage,
                                                  &wiring_.PlayerAni};
    // Each target has its own cache slot in shakers_ under the same index, so the order of the
    // list has to stay fixed. A target without a CameraShake is passed over, and the others still
    // shake.
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        if (CameraShake* shake = shakers_[i].Get(*targets[i])) shake->ShakeCamera(budget);
    }
}
