#include <cmath>
#include <string>

#include "core/DataCtrlProperty.h"
#include "platform/AudioOut.h"
#include "play/PlayFixture.h"
#include "things/ThingCatalog.h"
#include "things/ThingLook.h"

namespace {
int Count(eng::Engine& e, eng::AudioOp op, const char* clip) {
    return dynamic_cast<eng::RecordingAudioOut&>(e.audio()).Count(op, clip);
}
}  // namespace

TEST_F(PlayTest, AFreshGameStartsIdleWithTheFirstThingBoundAndSeeded) {
    engine->Frame();
    EXPECT_EQ(cs->playerCondition, 1);
    EXPECT_EQ(d->gem(), 50);
    EXPECT_EQ(d->gold(), 600.0);
    EXPECT_EQ(d->maxHp(), 10.0f);  // the first thing at level 1
    EXPECT_EQ(d->reward(), 1000.0);
    EXPECT_EQ(d->damage(), 1);
    EXPECT_EQ(d->goldBarActivateCount(), 300);
    EXPECT_EQ(engine->FindAny("GoldText")->GetComponent<eng::Text>()->text, "600");
    EXPECT_EQ(engine->FindAny("HpText")->GetComponent<eng::Text>()->text, "0/10");
    // Nothing logged but the social starter's announcement at the scene's creation.
    for (const auto& line : eng::Log::Peek())
        EXPECT_EQ(line.text, "Initializing frendle manager...");
}

TEST_F(PlayTest, AnAcceptedTapPaysTapGoldDamagesTheThingAndReacts) {
    engine->Frame();
    Tap();
    EXPECT_EQ(d->gold(), 601.0);
    EXPECT_EQ(engine->FindAny("HpSlider")->GetComponent<eng::Slider>()->value(), 1.0f);
    EXPECT_EQ(d->thingHp(), 1.0);
    EXPECT_EQ(cs->playerCondition, 2);
    EXPECT_EQ(Triggers("Hit_t"), 1);
    EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "hit"), 1);

    // Refused during the 0.1 s hit reaction: no sound, no gold, no damage.
    Tap();
    EXPECT_EQ(d->gold(), 601.0);
    EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "hit"), 1);
    Frames(5);  // the reaction ends six frames after the tap
    EXPECT_EQ(cs->playerCondition, 1);
    Tap();
    EXPECT_EQ(d->gold(), 602.0);
}

TEST_F(PlayTest, TapGoldUsesPowerAndBuffOnlyAndNoneInGoldBarMode) {
    Unbreakable();
    d->power(3.0);
    d->BuffPower(2);
    d->glovesBuff(5);
    d->skillPower(7);
    d->criticalPercentage(999);  // every tap critical: it must not raise the tap gold
    StrikeAndWait(1);
    EXPECT_EQ(d->gold(), 606.0);
    // A full gauge, so the mode does not run dry (and give the thing its saved meter back)
    // before the tap is looked at.
    d->goldBarHp(300.0f);
    engine->Frame();
    d->goldBarMode(1);
    StrikeAndWait(1);
    EXPECT_EQ(d->gold(), 606.0) << "no tap gold in gold-bar mode";
    const float meter = engine->FindAny("HpSlider")->GetComponent<eng::Slider>()->value();
    EXPECT_GT(meter, 0.0f) << "the gold-bar tap still damages the thing";
}

TEST_F(PlayTest, TheCriticalRollDecidesInPerMilleWithBothEndsIncluded) {
    Unbreakable();
    d->criticalPower(2.0f);
    struct Case {
        int percentage;
        int roll;
        bool critical;
    };
    const Case cases[] = {
        {10, 10, true},   {10, 11, false},   {0, 0, true},   {0, 1, false},
        {999, 999, true}, {1000, 999, true}, {-1, 0, false},
    };
    auto* meter = engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
    for (const Case& c : cases) {
        d->criticalPercentage(c.percentage);
        meter->SetValue(0.0f);
        NextRollIs(c.roll);
        TapAndWait(1);
        EXPECT_EQ(cs->criticalRange, c.roll);
        EXPECT_EQ(cs->isCritical, c.critical) << c.percentage << " vs " << c.roll;
        EXPECT_EQ(meter->value(), c.critical ? 2.0f : 1.0f);
        EXPECT_EQ(d->isCritical(), c.critical ? 1 : 0);
    }
}

TEST_F(PlayTest, TheDamageChainIsSinglePrecisionLeftToRight) {
    Unbreakable();
    d->power(0.1);  // not a float: rounded to the nearest float first
    d->BuffPower(3);
    d->glovesBuff(7);
    d->skillPower(11);
    d->criticalPower(1.1f);
    d->criticalPercentage(999);
    auto* meter = engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
    StrikeAndWait(1);
    const float expected = 0.1f * 3.0f * 7.0f * 1.1f * 11.0f;
    EXPECT_EQ(meter->value(), expected);
    EXPECT_NE(static_cast<double>(meter->value()), 0.1 * 3 * 7 * static_cast<double>(1.1f) * 11);
}

TEST_F(PlayTest, FeverStartsAfter200TapsAndDrainsFor334Frames) {
    Unbreakable();
    TapAndWait(199);
    EXPECT_FALSE(ClickScreen::isFever);
    cs->ScreenClick();  // as the auto-tap does, between two frames
    EXPECT_FALSE(ClickScreen::isFever) << "the gauge is read by the next frame's fever step";
    engine->Frame();
    EXPECT_TRUE(ClickScreen::isFever);
    EXPECT_TRUE(engine->FindAny("FeverEffectLine")->activeSelf());
    EXPECT_EQ(Triggers("FeverIdleOn_t"), 1);
    int feverFrames = 1;
    while (ClickScreen::isFever && feverFrames < 1000) {
        engine->Frame();
        if (ClickScreen::isFever) ++feverFrames;
    }
    EXPECT_EQ(feverFrames, 334);
    EXPECT_FALSE(engine->FindAny("FeverEffectLine")->activeSelf());
    EXPECT_EQ(d->isFever(), 0);
}

TEST_F(PlayTest, FeverTapsCostTheHandNothingAndUseFeverPower) {
    Unbreakable();
    d->handHpRestore(0.0f);
    d->ChopstickDamage(30);
    auto* fever = engine->FindAny("FeverSlider")->GetComponent<eng::Slider>();
    fever->SetValue(100.0f);
    engine->Frame();
    ASSERT_TRUE(ClickScreen::isFever);
    d->power(4.0);
    d->glovesBuff(2);
    engine->Frame();  // fever power follows power and gloves every frame
    auto* hand = engine->FindAny("HandHpSlider")->GetComponent<eng::Slider>();
    const float before = hand->value();
    auto* meter = engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
    meter->SetValue(0.0f);
    d->criticalPercentage(-1);
    TapAndWait(1);
    EXPECT_EQ(hand->value(), before);
    EXPECT_EQ(meter->value(), 16.0f);  // 4 x 2 x 2
    EXPECT_EQ(Triggers("FeverHit_t"), 1);
}

TEST_F(PlayTest, TheHandIsHurtAtFortyAndTwentyPercentAndKnockedOutAtZero) {
    Unbreakable();
    d->handHpRestore(0.0f);
    d->maxHandHp(100.0f);  // the start's free level aside
    engine->Frame();
    auto* hand = engine->FindAny("HandHpSlider")->GetComponent<eng::Slider>();
    struct Case {
        float before;
        int damage;
        int hurt;
    };
    const Case cases[] = {
        {60.0f, 19, 0},  // 41: above 40 %
        {60.0f, 20, 1},  // exactly 40 %
        {30.0f, 10, 1},  // exactly 20 %
        {30.0f, 11, 2},  // just below 20 %
        {5.0f, 4, 2},    // a sliver left
        {5.0f, 5, 3},    // nothing left
    };
    for (const Case& c : cases) {
        cs->isHurt = 0;
        hand->SetValue(c.before);
        d->ChopstickDamage(c.damage);
        engine->Frame();  // bind the damage
        TapAndWait(1);
        EXPECT_EQ(cs->isHurt, c.hurt) << c.before << " - " << c.damage;
        Frames(200);  // let a knock-out run out before the next case
    }
}

TEST_F(PlayTest, AKnockOutRefusesTapsAndStopsRegenerationForThreeSeconds) {
    Unbreakable();
    d->handHpRestore(6.0f);  // 0.1 per frame
    d->maxHandHp(100.0f);    // the start's free level aside
    d->ChopstickDamage(100);
    engine->Frame();
    Tap();
    ASSERT_EQ(cs->isHurt, 3);
    EXPECT_EQ(Triggers("HurtHit_t"), 1);
    auto* hand = engine->FindAny("HandHpSlider")->GetComponent<eng::Slider>();
    EXPECT_EQ(hand->value(), 0.0f);
    Frames(10);
    const double goldBefore = d->gold();
    Tap();
    EXPECT_EQ(d->gold(), goldBefore) << "a knocked-out hand cannot tap";
    EXPECT_EQ(hand->value(), 0.0f) << "no regeneration while knocked out";
    Frames(180 - 12);
    EXPECT_EQ(cs->isHurt, 3);
    Frames(1);
    EXPECT_EQ(cs->isHurt, 1) << "back after 3 s of game time";
    Frames(10);
    EXPECT_GT(hand->value(), 0.9f);
    EXPECT_LT(hand->value(), 1.1f);
}

TEST_F(PlayTest, TheThingBreaksExactlyAtItsMaximumAndIsPaidAtTheNextFrame) {
    engine->Frame();
    auto* meter = engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
    TapAndWait(9);
    EXPECT_EQ(meter->value(), 9.0f);
    EXPECT_EQ(cs->playerCondition, 1);
    const double before = d->gold();
    cs->ScreenClick();  // the tenth tap fills the meter exactly
    EXPECT_EQ(meter->value(), 10.0f);
    EXPECT_EQ(cs->playerCondition, 3);
    EXPECT_EQ(d->thingCondition(), 2);
    EXPECT_EQ(Triggers("DestroySpeedLv1_t"), 1);
    EXPECT_EQ(d->gold(), before + 1.0) << "only the tap gold so far";
    engine->Frame();  // paid by the next run of the per-frame sequence
    EXPECT_EQ(meter->value(), 0.0f);
    EXPECT_EQ(d->gold(), before + 1.0 + 1000.0);
    EXPECT_EQ(d->chopstickCount(), 1);
    EXPECT_EQ(engine->FindAny("HpSliderBackground")->GetComponent<eng::Image>()->color.a, 1.0f);
    Frames(3);
    EXPECT_EQ(engine->FindAny("HpSliderBackground")->GetComponent<eng::Image>()->color.a, 0.0f);
    // The destroy delay: `speed` (1 s, 60 frames) before the hand is idle again.
    Frames(55);
    EXPECT_EQ(cs->playerCondition, 3);
    Frames(1);
    EXPECT_EQ(cs->playerCondition, 1);
}

TEST_F(PlayTest, TheBreakTriggerFollowsTheSpeedLevelAndOutOfRangeLevelsFireNone) {
    struct Case {
        int speedLv;
        const char* trigger;
    };
    const Case cases[] = {{3, "DestroySpeedLv2_t"},
                          {4, "DestroySpeedLv2_t"},
                          {19, "DestroySpeedLv10_t"},
                          {0, nullptr},
                          {21, nullptr}};
    auto* meter = engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
    for (const Case& c : cases) {
        d->speedLv(c.speedLv);
        d->speed(0.1f);
        engine->Frame();
        engine->FindAny("PlayerAni")->GetComponent<eng::Animator>()->ClearEvents();
        meter->SetValue(9.5f);
        const int count = d->chopstickCount();
        TapAndWait(1);
        Frames(10);
        EXPECT_EQ(d->chopstickCount(), count + 1) << "the break happens anyway";
        if (c.trigger) {
            EXPECT_EQ(Triggers(c.trigger), 1) << c.speedLv;
        }
        int fired = 0;
        for (int n = 1; n <= 10; ++n) {
            fired += Triggers(("DestroySpeedLv" + std::to_string(n) + "_t").c_str());
        }
        EXPECT_EQ(fired, c.trigger ? 1 : 0) << c.speedLv;
    }
}

TEST_F(PlayTest, TheBindingFollowsTheFirstFlagAndWritesTheWorkingCountBack) {
    engine->Frame();
    d->isChopstick(0);
    d->isTile(1);
    d->isGranite(1);  // a later flag loses
    d->TileLv(3);
    d->ThingCount(42);
    engine->Frame();
    EXPECT_EQ(d->ThingLv(), 3);
    EXPECT_EQ(d->maxHp(), static_cast<float>(d->TileMaxHp()));
    EXPECT_EQ(d->TileCount(), 42);
    EXPECT_EQ(d->GraniteCount(), 0);

    // The gold bar wins over every thing and leaves the reward as it was.
    const double reward = d->reward();
    d->isGoldBar(1);
    d->goldBarMaxHp(1e23);
    engine->Frame();
    EXPECT_EQ(d->maxHp(), 1e23f);
    EXPECT_EQ(d->reward(), reward);

    // No flag at all: the mirrors keep their values.
    d->isGoldBar(0);
    d->isTile(0);
    d->isGranite(0);
    d->ThingCount(7);
    engine->Frame();
    EXPECT_EQ(d->maxHp(), 1e23f);

    d->isTile(1);
    d->ThingLv(5);
    cs->ReturnLvSetting();
    EXPECT_EQ(d->TileLv(), 5);
}

TEST_F(PlayTest, AStoredMeterThatIsNotANumberIsLoggedAndTheRestIsRestored) {
    engine->prefs().SetString("thingHp", "oops");
    d->handHp(42.0f);
    d->feverHp(12.5f);
    Reload();
    auto* meter = engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
    EXPECT_EQ(meter->value(), 0.0f);
    EXPECT_EQ(engine->FindAny("FeverSlider")->GetComponent<eng::Slider>()->value(), 12.5f);
    bool logged = false;
    for (const auto& line : eng::Log::Peek()) {
        logged |= line.text.starts_with("ERR: ClickScreen ThingHpHandHpSetup() : ");
    }
    EXPECT_TRUE(logged);
}

TEST_F(PlayTest, TheCostRepairMakesOldPricesPositiveAndRaisesTheirWideForms) {
    d->criticalPowerCost(-5);
    d->criticalPowerCostLong(3.0);
    d->handHpCost(0);
    d->handHpCostLong(0.0);
    d->handHpRestoreCost(-2147483647 - 1);
    Reload();
    EXPECT_EQ(d->criticalPowerCost(), 5);
    EXPECT_EQ(d->criticalPowerCostLong(), 5.0);
    EXPECT_EQ(d->handHpCost(), 0);
    EXPECT_EQ(d->handHpRestoreCost(), 2147483647) << "the lowest int has no negation";
    // Raised, then stepped by the start's two free restore levels (the first start left
    // the step at 300).
    EXPECT_EQ(d->handHpRestoreCostLong(), 2147483647.0 + 300.0 + 400.0);
}

TEST_F(PlayTest, TheGameResetDeletesEveryKeyAndGoesBackToTheTitle) {
    d->gold(123456.0);
    d->BuffPower(4);
    d->isChallange(1);
    cs->Reset();
    EXPECT_EQ(d->gold(), 0.0) << "every key is gone";
    EXPECT_EQ(d->maxHandHp(), 100.0f);
    EXPECT_EQ(d->isChallange(), 0);
    EXPECT_EQ(d->AllAds(), 0);
    EXPECT_EQ(d->BuffPower(), 1);
    engine->Frame();
    EXPECT_EQ(engine->ActiveSceneName(), "Title");
}

TEST_F(PlayTest, EscapeOpensTheExitPanelAndItsButtonsCloseOrQuit) {
    engine->input().QueueKeyPress(eng::Key::Escape);
    engine->Frame();
    EXPECT_TRUE(engine->FindAny("ExitPanel")->activeSelf());
    cs->CancleExit();
    EXPECT_FALSE(engine->FindAny("ExitPanel")->activeSelf());
    cs->ExitPanelOn();
    d->gold(5.0);
    cs->ExitGame();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_FALSE(engine->prefs().HasPendingChanges()) << "the store is flushed";
}

// The count line is worked out again only when the store or the texts change, yet shows
// every change: a store write by anyone, a change of language, and a widget written over.
TEST_F(PlayTest, TheCountLineFollowsTheStoreTheLanguageAndItsOwnWidget) {
    engine->Frame();
    eng::Text& line = *cs->wiring().DestroyCountUI;
    eng::Text& hand = *cs->wiring().HandHpText;
    d->ThingCount(1234);
    engine->Frame();
    EXPECT_EQ(line.text, "X 1,234 destroyed");

    line.text = "written over";
    engine->Frame();
    EXPECT_EQ(line.text, "X 1,234 destroyed");

    engine->prefs().SetInt("isChopstick", 0);
    engine->prefs().SetInt("isBamboo", 1);
    engine->Frame();
    EXPECT_EQ(line.text, "X 1,234 destroyed") << "the working count moves with the binding";
    EXPECT_EQ(d->BambooCount(), 1234);

    ASSERT_TRUE(engine->localization().SetLanguage("French"));
    engine->Frame();
    EXPECT_EQ(line.text, "X 1,234" + engine->localization().Get(ThingLook::kDestroyedKey));
    const std::string second = "/" + engine->localization().Get("Word_Second") + ")";
    EXPECT_EQ(hand.text.substr(hand.text.size() - second.size()), second);
}

// Once nothing the screen reads moves, its frames do no work; whatever another part of
// the game changes still shows in the very next frame, and its own widgets are kept.
TEST_F(PlayTest, ASettledScreenAnswersTheNextFrameToWhatOthersChange) {
    d->handHpRestore(6.0f);  // a tenth a frame, so a frame's regeneration shows
    Frames(120);             // the hand is full and the fever gauge empty: nothing moves any more
    eng::Slider& hand = *cs->wiring().HandHpSlider;
    eng::Slider& fever = *cs->wiring().FeverSlider;
    eng::GameObject& feverLine = *cs->wiring().FeverEffectLine;
    ASSERT_EQ(hand.value(), hand.maxValue());
    ASSERT_EQ(fever.value(), 0.0f);
    const float perFrame = engine->deltaTime() * d->handHpRestore();

    // A meter lowered from outside regenerates at once, and the store follows.
    hand.SetValue(50.0f);
    engine->Frame();
    EXPECT_EQ(hand.value(), 50.0f + perFrame);
    EXPECT_EQ(d->handHp(), hand.value());

    // Frozen time holds the hand; the first frame of running time moves it again.
    engine->SetTimeScale(0.0f);
    Frames(3);
    float held = hand.value();
    engine->SetTimeScale(1.0f);
    engine->Frame();
    EXPECT_EQ(hand.value(), held + perFrame);

    // The screen's own state set from outside: a knocked-out hand, then a healthy one.
    cs->isHurt = 3;
    Frames(3);
    held = hand.value();
    cs->isHurt = 0;
    engine->Frame();
    EXPECT_EQ(hand.value(), held + perFrame);

    // Fever declared from outside over a half gauge drains it from the next frame.
    fever.SetValue(50.0f);
    Frames(3);
    ASSERT_EQ(fever.value(), 50.0f);
    ClickScreen::isFever = true;
    engine->Frame();
    EXPECT_EQ(fever.value(), 50.0f - cs->feverMinus);
    EXPECT_TRUE(feverLine.activeSelf());
    ClickScreen::isFever = false;
    fever.SetValue(0.0f);
    Frames(3);
    ASSERT_FALSE(feverLine.activeSelf());

    // The fever line shown by someone else outside fever is hidden again.
    feverLine.SetActive(true);
    engine->Frame();
    EXPECT_FALSE(feverLine.activeSelf());

    // Its own widgets written over come back.
    hand.SetValue(hand.maxValue());
    Frames(3);
    eng::Image& thing = *cs->wiring().Thing;
    eng::Text& countLine = *cs->wiring().DestroyCountUI;
    const std::string sprite = thing.sprite;
    const std::string line = countLine.text;
    thing.sprite = "written over";
    countLine.text = "written over";
    engine->Frame();
    EXPECT_EQ(thing.sprite, sprite);
    EXPECT_EQ(countLine.text, line);
}

// From stage 37 on, the god things' meter takes its regeneration every 0.05 s.
TEST_F(PlayTest, AGodThingsMeterRegeneratesEveryTwentiethOfASecond) {
    d->thingStage(37);
    Reload();
    auto& prefs = engine->prefs();
    for (const ThingInfo& t : ThingCatalog::All()) t.flag->WriteNumber(prefs, 0.0);
    ThingCatalog::At(37).flag->WriteNumber(prefs, 1.0);
    eng::Slider& meter = *cs->wiring().HpSlider;
    meter.SetMaxValue(1000.0f);
    d->maxHp(1000.0f);
    meter.SetValue(10.0f);
    cs->restoreThingHP = -20.0f;  // a twentieth of it each time: the meter rises by 1
    Frames(1);
    const float start = meter.value();
    Frames(3);
    EXPECT_EQ(meter.value(), start + 1.0f);
    Frames(3);
    EXPECT_EQ(meter.value(), start + 2.0f);
}

// Wiring the screen anew drops what a settled frame kept: the next frame writes the new
// widgets.
TEST_F(PlayTest, ASettledScreenWiredAnewWritesItsNewWidgets) {
    eng::Image& other = engine->CreateObject("OtherThing").AddComponent<eng::Image>();
    Frames(10);
    const std::string sprite = cs->wiring().Thing->sprite;
    ASSERT_FALSE(sprite.empty());
    ClickScreen::Wiring wiring = cs->wiring();
    wiring.Thing = &other;
    cs->Wire(std::move(wiring));
    engine->Frame();
    EXPECT_EQ(other.sprite, sprite);
}
