#include <string>
#include <vector>

#include "core/BigNumberText.h"
#include "core/DataCtrlProperty.h"
#include "modes/GoldBarManager.h"
#include "platform/Animator.h"
#include "platform/AudioOut.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"
#include "things/ThingCatalog.h"
#include "upgrades/GemManager.h"

namespace {

int Count(eng::Engine& e, eng::AudioOp op, const char* clip) {
    return dynamic_cast<eng::RecordingAudioOut&>(e.audio()).Count(op, clip);
}

// The hub's messages of the log, by their keys.
std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& entry : eng::Log::Peek()) {
        if (entry.text.starts_with("message: ")) out.push_back(entry.text.substr(9));
    }
    return out;
}

}  // namespace

class GoldBarTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine->Frame();
        meter = cs->wiring().HpSlider.get();
        gauge = cs->wiring().GoldBarSlider.get();
        ASSERT_NE(gauge, nullptr);
        ASSERT_TRUE(cs->wiring().GoldBarReadyText);
        ASSERT_TRUE(cs->wiring().GoldBarModeSaveLoadDateObj);
        // No drops: a box lying about would only get in the way of the taps.
        d->randomBoxProbability(0);
    }
    // A full gauge, seen by the next frame's gauge step.
    void FillGauge() {
        d->goldBarHp(300.0f);
        engine->Frame();
    }
    // The mode started with a full gauge, and the start pop over.
    void StartMode() {
        FillGauge();
        cs->GoldBarModeOn();
        ASSERT_EQ(d->goldBarMode(), 1);
        Frames(15);
        ASSERT_EQ(cs->GoldBarModeStartBarrierNum, 0);
    }
    // Runs frames until `go` is gone (at most `limit`); false if it stayed.
    bool FramesUntilGone(const eng::Ref<eng::GameObject>& go, int limit = 600) {
        for (int n = 0; n < limit && go; ++n) engine->Frame();
        return !go;
    }
    eng::Ref<eng::GameObject> NewestCoin() const {
        const auto& coins = cs->wiring().GoldSpawnPos->children();
        return coins.empty() ? eng::Ref<eng::GameObject>{} : coins.back();
    }
    bool ReadyShown() const { return cs->wiring().GoldBarReadyText->activeSelf(); }
    float FillScale() const {
        return cs->wiring().GoldBarFill->gameObject().transform.localScale.x;
    }

    eng::Slider* meter = nullptr;
    eng::Slider* gauge = nullptr;
};

TEST_F(GoldBarTest, ThreeHundredAcceptedTapsFillTheGaugeAndOnlyAcceptedTapsCount) {
    Unbreakable();
    d->ChopstickDamage(0);  // the hand would give out long before 300 taps
    engine->Frame();
    TapAndWait(298);
    // A tap during a challenge counts as well; one refused by the hit reaction does not.
    d->isChallange(1);
    Tap();
    Tap();
    Frames(7);
    d->isChallange(0);
    EXPECT_EQ(d->goldBarHp(), 299.0f);
    EXPECT_FLOAT_EQ(gauge->value(), 299.0f / 300.0f);
    EXPECT_FALSE(ReadyShown());

    TapAndWait(1);
    EXPECT_EQ(d->goldBarHp(), 300.0f);
    EXPECT_EQ(gauge->value(), 1.0f);
    ASSERT_TRUE(ReadyShown());
    EXPECT_EQ(cs->wiring().GoldBarReadyText->GetComponent<eng::Text>()->text, "Gold bar ready!");

    // More taps go on counting; the gauge holds at full and the label stays.
    d->goldBarHp(450.0f);
    Frames(30);
    EXPECT_EQ(d->goldBarHp(), 450.0f);
    EXPECT_EQ(gauge->value(), 1.0f);
    EXPECT_TRUE(ReadyShown());
    EXPECT_EQ(d->goldBarMode(), 0) << "a full gauge starts nothing by itself";
}

TEST_F(GoldBarTest, TheGaugeDrainsPerFrameAndTheEmptyGaugeEndsTheModeWithTheThingBack) {
    // A chopstick meter of 4 out of 10 before the mode comes back as 4 out of 10.
    meter->SetValue(4.0f);
    d->goldBarHp(450.0f);
    engine->Frame();
    cs->GoldBarModeOn();
    ASSERT_EQ(d->goldBarMode(), 1);
    engine->Frame();
    EXPECT_FLOAT_EQ(gauge->value(), 0.998f);
    EXPECT_NEAR(d->goldBarHp(), 299.4f, 1e-3f);
    EXPECT_TRUE(cs->wiring().GoldBarModeSaveLoadDateObj->activeSelf());
    EXPECT_EQ(d->isGoldBar(), 1);

    int frames = 1;
    while (d->goldBarMode() == 1 && frames < 1000) {
        engine->Frame();
        ++frames;
        if (frames == 20) {
            EXPECT_FALSE(ReadyShown()) << "the start pop hides the label";
        }
    }
    EXPECT_GE(frames, 499);
    EXPECT_LE(frames, 501) << "a full gauge lasts 500 frames";
    EXPECT_EQ(gauge->value(), 0.0f);
    EXPECT_EQ(d->goldBarHp(), 0.0f);
    EXPECT_EQ(d->goldBarRewardActive(), 0) << "no break, no gold-bar reward";
    // Restored at the end of the very frame that ended the mode.
    EXPECT_FALSE(cs->wiring().GoldBarModeSaveLoadDateObj->activeSelf());
    EXPECT_EQ(d->isGoldBar(), 0);
    EXPECT_EQ(d->isChopstick(), 1);
    EXPECT_EQ(meter->value(), 4.0f);
    EXPECT_EQ(meter->maxValue(), 10.0f);
    EXPECT_EQ(d->maxHp(), 10.0f);
}

TEST_F(GoldBarTest, TheButtonRefusesWithItsMessageAndTheRefusedSound) {
    struct Case {
        const char* what;
        int challenge;
        bool full;
        int thingCondition;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {"challenge, full gauge", 1, true, 1, "Message_NA_DuringChallenge"},
        {"challenge, gauge not full", 1, false, 1, "Message_GoldBarNotReady"},
        {"gauge not full", 0, false, 1, "Message_GoldBarNotReady"},
        {"thing breaking", 0, true, 2, "Message_GoldBarNotReady"},
        {"unknown challenge value", 2, true, 1, "Message_GoldBarNotReady"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->goldBarHp(c.full ? 300.0f : 299.0f);
        engine->Frame();
        d->isChallange(c.challenge);
        d->thingCondition(c.thingCondition);
        eng::Log::Reset();
        const int refused = Count(*engine, eng::AudioOp::Play, "no");
        const int ok = Count(*engine, eng::AudioOp::Play, "ok");
        cs->GoldBarModeOn();
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "no"), refused + 1);
        EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "ok"), ok);
        EXPECT_EQ(d->goldBarMode(), 0);
        EXPECT_EQ(d->isGoldBar(), 0);
        EXPECT_EQ(d->isChopstick(), 1);
        EXPECT_EQ(cs->GoldBarModeStartBarrierNum, 0);
        d->isChallange(0);
        d->thingCondition(1);
    }

    // While the mode runs a press is only the refused sound.
    StartMode();
    eng::Log::Reset();
    const int refused = Count(*engine, eng::AudioOp::Play, "no");
    cs->GoldBarModeOn();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "no"), refused + 1);
    EXPECT_EQ(d->goldBarMode(), 1);
}

TEST_F(GoldBarTest, TheButtonStartsTheModeAndHoldsOffTapsDuringTheStartPop) {
    d->comboCount(12);
    FillGauge();
    const int hits = Count(*engine, eng::AudioOp::Play, "hit");
    const int oks = Count(*engine, eng::AudioOp::Play, "ok");
    // Through the scene's button, as the player presses it.
    TapOn(*engine->FindAny("Canvas/GoldBarButton"));
    ASSERT_EQ(d->goldBarMode(), 1);
    EXPECT_EQ(cs->GoldBarModeStartBarrierNum, 1);
    EXPECT_EQ(FillScale(), 1.1f);
    EXPECT_EQ(d->comboCount(), 0) << "the skill-break combo is lost";
    EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "ok") - oks, 1);
    EXPECT_EQ(Count(*engine, eng::AudioOp::PlayOneShot, "sfx_GoldReady"), 1);
    EXPECT_EQ(d->isGoldBar(), 1);
    EXPECT_EQ(d->isChopstick(), 0);
    EXPECT_TRUE(cs->wiring().GoldBarModeSaveLoadDateObj->activeSelf());

    Frames(5);  // the tap comes 0.1 s after the press
    Tap();
    EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "hit"), hits) << "refused during the pop";
    EXPECT_EQ(meter->value(), 0.0f);
    EXPECT_TRUE(ReadyShown());

    Frames(9);  // 0.25 s after the press
    EXPECT_EQ(cs->GoldBarModeStartBarrierNum, 0);
    EXPECT_EQ(FillScale(), 1.0f);
    EXPECT_FALSE(ReadyShown());
    Tap();
    EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "hit"), hits + 1);
    EXPECT_GT(meter->value(), 0.0f);
}

TEST_F(GoldBarTest, AStartInFeverKeepsTheLargeUniverseThingsFeverIdle) {
    struct Case {
        const char* thing;
        bool fever;
        bool feverIdle;
    };
    const Case cases[] = {
        {"UniThing10", true, true},  {"UniThing13", true, true}, {"UniThing12", false, false},
        {"UniThing09", true, false}, {"Chopstick", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thing);
        Reload();
        engine->Frame();
        d->randomBoxProbability(0);
        for (const ThingInfo& t : ThingCatalog::All()) t.flag->WriteNumber(engine->prefs(), 0.0);
        ThingCatalog::FindByName(c.thing)->flag->WriteNumber(engine->prefs(), 1.0);
        engine->Frame();
        ClickScreen::isFever = c.fever;
        cs->wiring().GoldBarSlider->SetValue(1.0f);
        cs->GoldBarModeOn();
        ASSERT_EQ(d->goldBarMode(), 1);
        auto* animator = cs->wiring().PlayerAni->GetComponent<eng::Animator>();
        EXPECT_EQ(animator->GetBool("FeverIdleOn_t"), c.feverIdle);
        EXPECT_EQ(d->savedThingKind(), ThingCatalog::FindByName(c.thing)->kindTag);
    }
}

TEST_F(GoldBarTest, AGoldBarTapEarnsNoTapGoldButItsCoinPaysTheTouchRewardOnArrival) {
    // Held as set: the exchange would put its own rate back every frame.
    GemManager::gemManager->SetEnabled(false);
    GemManager::gemManager->gemToGoldReward = 200000.0;
    d->power(3.0);
    d->criticalPercentage(-1);  // no critical hits
    StartMode();
    EXPECT_EQ(d->goldBarTouchReward(), 1000.0);
    EXPECT_EQ(d->maxHp(), 1000.0f) << "the gold bar of stage 1 is bound";
    EXPECT_EQ(d->damage(), 2) << "the gold bar's hand damage at stage 1";
    const double gold = d->gold();
    Tap();
    EXPECT_EQ(d->gold(), gold) << "no tap gold in the mode";
    EXPECT_EQ(meter->value(), 3.0f);
    eng::Ref<eng::GameObject> coin = NewestCoin();
    ASSERT_TRUE(coin);
    const auto& numbers = cs->wiring().RewardTextSpawnPos->children();
    ASSERT_FALSE(numbers.empty());
    eng::Ref<eng::GameObject> number = numbers.back();
    engine->Frame();
    EXPECT_EQ(number->GetComponent<eng::Text>()->text, "+" + BigNumberText(1000.0));
    EXPECT_EQ(d->gold(), gold);

    ASSERT_TRUE(FramesUntilGone(coin));
    ASSERT_EQ(d->goldBarMode(), 1);
    EXPECT_EQ(d->gold(), gold + 1000.0);
}

TEST_F(GoldBarTest, ACoinStillFlyingWhenTheGaugeRunsOutPaysNothing) {
    // Held as set: the exchange would put its own rate back every frame.
    GemManager::gemManager->SetEnabled(false);
    GemManager::gemManager->gemToGoldReward = 200000.0;
    StartMode();
    gauge->SetValue(0.02f);  // ten frames left
    const double gold = d->gold();
    Tap();
    eng::Ref<eng::GameObject> coin = NewestCoin();
    ASSERT_TRUE(coin);
    ASSERT_TRUE(FramesUntilGone(coin));
    EXPECT_EQ(d->goldBarMode(), 0);
    EXPECT_EQ(d->gold(), gold);
}

TEST_F(GoldBarTest, BreakingTheGoldBarPaysItsRewardOnceAndGivesThePlayerTheThingBack) {
    // The player's own thing: the lumber, partly hit, with breaks of its own.
    d->isChopstick(0);
    d->isLumber(1);
    d->ThingCount(17);
    engine->Frame();
    const float maxHp = d->maxHp();
    const double reward = d->reward();
    const int damage = d->damage();
    const int level = d->ThingLv();
    ASSERT_GT(maxHp, 2.0f);
    meter->SetValue(maxHp / 2.0f);
    const float hit = meter->value();
    // Held as set: the exchange would put its own rate back every frame.
    GemManager::gemManager->SetEnabled(false);
    GemManager::gemManager->gemToGoldReward = 5e6;

    StartMode();
    EXPECT_EQ(d->savedThingKind(), "Town_2");
    EXPECT_EQ(d->savedThingHp(), hit);
    EXPECT_EQ(d->goldBarReward(), 5e6);
    EXPECT_EQ(d->isLumber(), 0);
    EXPECT_EQ(d->ThingCount(), d->goldBarCount());

    d->power(1e7);  // one tap breaks the gold bar
    const double gold = d->gold();
    Tap();
    // The tap ended the mode; the break was paid and the lumber bound back in the same
    // frame.
    EXPECT_EQ(d->goldBarMode(), 0);
    EXPECT_EQ(d->goldbardelay(), 1);
    EXPECT_GT(cs->wiring().GoldSpawnPos->children().size(), 10u) << "the burst flies";
    EXPECT_EQ(d->gold(), gold + 5e6);
    EXPECT_EQ(d->goldBarRewardActive(), 1) << "until the reward number shows it";
    EXPECT_EQ(d->isGoldBar(), 0);
    EXPECT_EQ(d->isLumber(), 1);
    EXPECT_EQ(d->isChopstick(), 0);
    EXPECT_EQ(meter->value(), hit);
    EXPECT_EQ(meter->maxValue(), maxHp);
    EXPECT_EQ(d->maxHp(), maxHp);
    EXPECT_EQ(d->reward(), reward);
    EXPECT_EQ(d->damage(), damage);
    EXPECT_EQ(d->ThingLv(), level);
    EXPECT_EQ(d->ThingCount(), 17);
    EXPECT_EQ(d->LumberCount(), 17);

    engine->Frame();
    EXPECT_EQ(d->goldBarRewardActive(), 0);
    // The burst lands after the mode: it pays nothing, nor does the break's own coin.
    Frames(400);
    EXPECT_TRUE(cs->wiring().GoldSpawnPos->children().empty());
    EXPECT_EQ(d->gold(), gold + 5e6);
    EXPECT_EQ(d->goldbardelay(), 0);
    EXPECT_EQ(d->isLumber(), 1);
    EXPECT_EQ(meter->value(), hit);

    // The next break is the lumber's and pays the lumber's reward.
    d->power(1.0);
    meter->SetValue(meter->maxValue());
    const double before = d->gold();
    engine->Frame();
    EXPECT_EQ(d->gold(), before + reward);
}
