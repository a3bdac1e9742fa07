/*
 * Checks the numbers, coins and gems that float over the play scene, from the frame they appear to
 * the frame they are gone. A test puts flags and amounts into the store `d`, makes an object by a
 * tap, a filled meter, `GoldSpawn` or a cloned gem, and then steps the engine a counted number of
 * frames. Results are read from the object's text, colour, scale and position, from the store and
 * from the recorded sounds. The handles turn false once their object is removed, so they double as
 * the test for removal. Frame counts matter throughout: a frame is 1/60 s, and several checks sit
 * one frame either side of a change.
 */
#include <cmath>
#include <string>

#include "platform/AudioOut.h"
#include "platform/Text.h"
#include "play/DamageTextMove.h"
#include "play/GemSpawnMove.h"
#include "play/GoldSpawnMove.h"
#include "play/PlayFixture.h"
#include "play/RewardTextMove.h"
#include "scenes/FloaterObjects.h"
#include "upgrades/GemManager.h"

namespace {

// The cast to a reference throws if the engine runs with another audio output, so a wrong setup
// fails loudly instead of counting zero. The count runs on through a test, so compare it with an
// earlier value where a sound may already have played.
int Plays(eng::Engine& e, const char* clip) {
    return dynamic_cast<eng::RecordingAudioOut&>(e.audio()).Count(eng::AudioOp::Play, clip);
}

float Distance(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// Adds ways to make each kind of floater and to find it again. The helpers that run frames say so,
// because those frames also count towards the fades and removal times under test.
class FloatersTest : public PlayTest {
protected:
    // The newest object under an anchor.
    static eng::Ref<eng::GameObject> Newest(const eng::Ref<eng::GameObject>& anchor) {
        // A missing or childless anchor gives an empty handle, which callers catch with
        // ASSERT_TRUE. Otherwise the last child is taken as the newest, so call this before
        // anything else is spawned under the same anchor.
        if (!anchor || anchor->children().empty()) return {};
        return anchor->children().back();
    }
    static eng::Text& TextOf(eng::GameObject& go) { return *go.GetComponent<eng::Text>(); }
    eng::Ref<eng::GameObject> Coin() {
        cs->GoldSpawn();
        return Newest(cs->wiring().GoldSpawnPos);
    }
    // A negative amount leaves the component's own default in place, while zero and up replace it.
    // Both the amount and the position are set before the gem sees its first frame.
    eng::Ref<eng::GameObject> Gem(eng::Vec3 at, int amount = -1) {
        eng::GameObject* original = scenes::GemObject();
        EXPECT_NE(original, nullptr);
        eng::GameObject& gem = engine->Instantiate(*original);
        auto& move = gem.AddComponent<GemSpawnMove>();
        if (amount >= 0) move.gemRewardAmount = amount;
        gem.SetWorldPosition(at);
        return gem;
    }
    // The tag must exist in the loaded scene, as the result is dereferenced unchecked.
    eng::GameObject& Target(const char* tag) { return *engine->FindWithTag(tag); }
    // Runs frames until `go` sits on `target` (at most `limit` frames); the frames run.
    int FramesUntilLanded(const eng::Ref<eng::GameObject>& go, const eng::GameObject& target,
                          int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            engine->Frame();
            // An object that has vanished also ends the wait with a positive count, so a caller
            // that needs it alive must check the handle afterwards. Only running out of frames
            // gives -1.
            if (!go || Distance(go->WorldPosition(), target.WorldPosition()) < 1e-5f) return n;
        }
        return -1;
    }
    // The break payment of the next frame makes a reward number; its start is the frame
    // after.
    eng::Ref<eng::GameObject> RewardNumberOfABreak() {
        auto* meter = engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
        // A full meter counts as a break on the next frame. The first frame below pays it and
        // creates the number; the second lets the number start, which is when its text is written.
        meter->SetValue(meter->maxValue());
        engine->Frame();
        eng::Ref<eng::GameObject> number = Newest(cs->wiring().RewardTextSpawnPos);
        engine->Frame();
        return number;
    }
};

// Calls the static formatter directly, without a scene. The damage is power times buff, skill and
// gloves, times the critical power on a critical, times two in fever: 100 with 1.1 and both flags
// gives 220.
TEST(DamageTextMoveText, WritesTheWholeDamageAndSplitsItFromAMillionUp) {
    struct Case {
        double power;
        int buff, skill, gloves;
        float criticalPower;
        bool critical, fever;
        const char* text;
    };
    // Below a million the number is only grouped by commas. From a million up it is split by unit,
    // and once a unit appears all smaller ones follow, even at zero: 2e9 + 3e6 gives 2B, 3M and a
    // last part of 0. Lower parts are not padded, so 1e6 + 45 ends in 45.
    const Case cases[] = {
        {1, 1, 1, 1, 1.1f, false, false, "-1"},
        {999999, 1, 1, 1, 1.1f, false, false, "-999,999"},
        {1e6, 1, 1, 1, 1.1f, false, false, "-1M 0"},
        {1e6 + 45, 1, 1, 1, 1.1f, false, false, "-1M 45"},
        {2e9 + 3e6, 1, 1, 1, 1.1f, false, false, "-2B 3M 0"},
        {999999999999.0, 1, 1, 1, 1.1f, false, false, "-999B 999M 999,999"},
        {1e12, 1, 1, 1, 1.1f, false, false, "-1T 0B 0M 0"},
        // The leading part is cut, never carried up; above a thousand trillion it groups.
        {1.5e12, 1, 1, 1, 1.1f, false, false, "-1T 500B 0M 0"},
        {2.5e15 + 7e9 + 123456, 1, 1, 1, 1.1f, false, false, "-2,500T 7B 0M 123,456"},
        // Every multiplier counts, in double precision.
        {3, 2, 5, 7, 1.1f, false, false, "-210"},
        {5e5, 2, 1, 1, 1.1f, false, false, "-1M 0"},
        // The single-precision critical power lies off the decimal; the rounding hides it.
        {100, 1, 1, 1, 1.1f, true, false, "-110"},
        {100, 1, 1, 1, 1.1f, true, true, "-220"},
        {10, 1, 1, 1, 1.3f, true, false, "-13"},
        {3, 1, 1, 1, 1.5f, true, false, "-5"},       // 4.5: halves go away from zero
        {100, 1, 1, 1, 3.0f, false, false, "-100"},  // no critical: its power is ignored
        {7, 1, 1, 1, 1.1f, false, true, "-14"},
        {0, 1, 1, 1, 1.1f, false, false, "-0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DamageTextMove::DamageString(c.power, c.buff, c.skill, c.gloves, c.criticalPower,
                                               c.critical, c.fever),
                  c.text)
            << "power " << c.power << " critical " << c.critical << " fever " << c.fever;
    }
}

TEST_F(FloatersTest, ATapRaisesItsDamageNumberWhichFadesInASecondAndGoesAfterTwo) {
    Unbreakable();
    d->power(1234567.0);
    // A chance below zero rules out a critical, which would change both the text and the style.
    d->criticalPercentage(-1);
    Tap();
    eng::Ref<eng::GameObject> number = Newest(cs->wiring().DamageTextSpawnPos);
    ASSERT_TRUE(number);
    ASSERT_NE(number->GetComponent<DamageTextMove>(), nullptr);
    EXPECT_EQ(TextOf(*number).text, "-1M 234,567");
    EXPECT_EQ(number->WorldPosition(), cs->wiring().DamageTextSpawnPos->WorldPosition());
    // The number has already taken one fade step by the time the tap returns, although it still
    // stands at its anchor.
    EXPECT_FLOAT_EQ(TextOf(*number).color.a, 1.0f - engine->deltaTime());

    const float startY = number->WorldPosition().y;
    // With the step already taken, 59 more make 60 steps of 1/60 s, which brings the alpha from 1
    // to about 0.
    Frames(59);
    EXPECT_GT(number->WorldPosition().y, startY) << "it rises";
    EXPECT_NEAR(TextOf(*number).color.a, 0.0f, 1e-5f);
    Frames(1);
    EXPECT_LT(TextOf(*number).color.a, 0.0f) << "the alpha goes on falling";
    // That makes 1 + 59 + 1 + 59 = 120 frames of life; the next frame removes the number.
    Frames(59);
    EXPECT_TRUE(number) << "still there just before two seconds";
    Frames(1);
    EXPECT_FALSE(number);
}

TEST_F(FloatersTest, TheDamageNumberShowsTheCriticalAndFeverFlagsTheStoreHoldsAtItsStart) {
    Unbreakable();
    d->power(100.0);
    d->criticalPower(1.1f);
    // Size and colour are compared with the template the numbers are made from, so the plain cases
    // hold whatever style the scene gives it.
    const eng::Text& original = TextOf(*cs->wiring().DamageText);
    const eng::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    const eng::Color violet{173.0f / 255.0f, 94.0f / 255.0f, 1.0f, 1.0f};
    struct Case {
        int critical, fever;
        const char* text;
        int sizeBoost;
        eng::Color color;
    };
    const Case cases[] = {
        {0, 0, "-100", 0, original.color}, {1, 0, "-110", 20, yellow},
        {0, 1, "-200", 0, violet},         {1, 1, "-220", 20, yellow},  // the critical style wins
        {2, 2, "-100", 0, original.color},                              // only 1 means on
    };
    for (const Case& c : cases) {
        d->isCritical(c.critical);
        d->isFever(c.fever);
        Tap();
        eng::Ref<eng::GameObject> number = Newest(cs->wiring().DamageTextSpawnPos);
        ASSERT_TRUE(number);
        const eng::Text& t = TextOf(*number);
        EXPECT_EQ(t.text, c.text) << c.critical << c.fever;
        EXPECT_EQ(t.fontSize, original.fontSize + c.sizeBoost) << c.critical << c.fever;
        EXPECT_EQ(t.color.r, c.color.r) << c.critical << c.fever;
        EXPECT_EQ(t.color.g, c.color.g) << c.critical << c.fever;
        EXPECT_EQ(t.color.b, c.color.b) << c.critical << c.fever;
        // Fading starts from the alpha of the chosen style, less the one step already taken.
        EXPECT_FLOAT_EQ(t.color.a, c.color.a - engine->deltaTime()) << c.critical << c.fever;
        // Lets the hit reaction pass. A tap during it is refused, and `Newest` would then return
        // the previous case's number.
        Frames(7);
    }
}

TEST_F(FloatersTest, TheRewardNumberShowsTheBreakTheGoldBarTapOrTheGoldBarBreak) {
    engine->Frame();
    // The gold-bar manager derives the per-tap reward from the exchange every frame.
    // Held as set: the exchange would put its own rate back every frame.
    GemManager::gemManager->SetEnabled(false);
    // The per-tap reward is a two-hundredth of this rate, so the gold-bar tap cases should read
    // 777.
    GemManager::gemManager->gemToGoldReward = 777.0 * 200.0;
    // Differs from every expected text: a case that wrongly took the gold-bar break reward would
    // show +5.0M instead.
    d->goldBarReward(5e6);
    d->goldBarHp(300.0f);
    struct Case {
        int reward;
        int goldBarMode;
        int rewardActive;
        const char* text;
        int activeAfter;
    };
    // With the mode at 0 the flag picks between the ordinary reward and the gold-bar one; with the
    // mode at 1 the tap reward wins and the flag is left alone. A value of 2 in either matches no
    // branch, so only the plus sign remains and the flag keeps its value.
    const Case cases[] = {
        {100, 0, 0, "+100", 0}, {1250000, 0, 0, "+1.2M ", 0}, {100, 1, 0, "+777", 0},
        {100, 1, 1, "+777", 1},  // the gold-bar break waits until the mode has ended
        {100, 2, 0, "+", 0},     // unknown values write nothing
        {100, 0, 2, "+", 2},
    };
    for (const Case& c : cases) {
        d->chopstickReward(c.reward);
        d->goldBarMode(c.goldBarMode);
        d->goldBarRewardActive(c.rewardActive);
        eng::Ref<eng::GameObject> number = RewardNumberOfABreak();
        ASSERT_TRUE(number);
        ASSERT_NE(number->GetComponent<RewardTextMove>(), nullptr);
        EXPECT_EQ(TextOf(*number).text, c.text) << c.reward << " " << c.goldBarMode;
        EXPECT_EQ(d->goldBarRewardActive(), c.activeAfter);
    }
    // The sound belongs to the gold-bar break reward, which none of these cases reaches.
    EXPECT_EQ(Plays(*engine, "coins"), 0);
}

// The first number uses up the flag: it shows the gold-bar reward, plays the sound and sets the
// flag back to 0. The second therefore falls back to the ordinary 100.
TEST_F(FloatersTest, OnlyTheFirstRewardNumberAfterAGoldBarBreakShowsItsReward) {
    engine->Frame();
    d->chopstickReward(100);
    d->goldBarReward(5e6);
    d->goldBarRewardActive(1);
    eng::Ref<eng::GameObject> first = RewardNumberOfABreak();
    ASSERT_TRUE(first);
    EXPECT_EQ(TextOf(*first).text, "+5.0M ");
    EXPECT_EQ(d->goldBarRewardActive(), 0);
    EXPECT_EQ(Plays(*engine, "coins"), 1);

    eng::Ref<eng::GameObject> second = RewardNumberOfABreak();
    ASSERT_TRUE(second);
    EXPECT_EQ(TextOf(*second).text, "+100");
    EXPECT_EQ(Plays(*engine, "coins"), 1);

    // It fades at 0.7 a second and still goes after two.
    EXPECT_TRUE(first);
    // The first number has taken one step at its start and two during the second break, so 57 more
    // make 60. At 0.7 a second that leaves an alpha of 0.3.
    Frames(57);  // one second of fading since the first one started
    EXPECT_NEAR(TextOf(*first).color.a, 0.3f, 1e-5f);
    Frames(60);
    EXPECT_TRUE(first);
    Frames(1);
    EXPECT_FALSE(first);
}

TEST_F(FloatersTest, ACoinFliesToTheGoldCounterGrowsPopsAndGoesWithItsSound) {
    engine->Frame();
    const double gold = d->gold();
    eng::Ref<eng::GameObject> coin = Coin();
    ASSERT_TRUE(coin);
    ASSERT_NE(coin->GetComponent<GoldSpawnMove>(), nullptr);
    EXPECT_EQ(coin->WorldPosition(), cs->wiring().GoldSpawnPos->WorldPosition());
    const eng::GameObject& target = Target("GoldDestiPos");

    engine->Frame();
    const float dt = engine->deltaTime();
    // The scale moves as a vector by a length of dt, so each of the three equal axes gains dt
    // divided by the root of three.
    EXPECT_FLOAT_EQ(coin->transform.localScale.x, 0.5f + dt / std::sqrt(3.0f));
    EXPECT_EQ(coin->GetComponent<GoldSpawnMove>()->speed, 0.5f);
    // Going from 0.5 to 0.7 on three axes is a length of about 0.346. Twenty steps of 1/60 cover
    // 0.333 and the twenty-first would cover 0.350, so it stops exactly at 0.7.
    Frames(19);
    // The coin must still be in flight here, since landing sets a scale of its own and would spoil
    // the growth checks.
    ASSERT_GT(Distance(coin->WorldPosition(), target.WorldPosition()), 0.1f);
    EXPECT_LT(coin->transform.localScale.x, 0.7f);
    Frames(1);
    EXPECT_EQ(coin->transform.localScale, (eng::Vec3{0.7f, 0.7f, 0.7f})) << "full size at frame 21";
    ASSERT_GT(FramesUntilLanded(coin, target), 0);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->transform.localScale, (eng::Vec3{1.7f, 1.7f, 1.7f}));
    EXPECT_EQ(Plays(*engine, "coin"), 0);

    // The 0.05 s wait is three frames: the coin outlasts two of them and goes on the third,
    // together with its sound.
    Frames(2);
    EXPECT_TRUE(coin) << "removed 0.05 s after landing";
    EXPECT_EQ(coin->transform.localScale.x, 1.7f);
    Frames(1);
    EXPECT_FALSE(coin);
    EXPECT_EQ(Plays(*engine, "coin"), 1);
    EXPECT_EQ(d->gold(), gold) << "outside gold-bar mode a coin is only a picture";
}

TEST_F(FloatersTest, ACoinPaysTheGoldBarTapRewardOnlyIfTheModeRunsWhenItGoes) {
    engine->Frame();
    // Held as set: the exchange would put its own rate back every frame.
    GemManager::gemManager->SetEnabled(false);
    GemManager::gemManager->gemToGoldReward = 250.0 * 200.0;
    const eng::GameObject& target = Target("GoldDestiPos");
    struct Case {
        int modeAtSpawn;
        int modeAtRemoval;
        double paid;
    };
    // The middle pair swaps the mode between spawn and removal and shows that only the later value
    // decides. A mode of 2 pays nothing, as only 1 counts as running.
    const Case cases[] = {{1, 1, 250.0}, {1, 0, 0.0}, {0, 1, 250.0}, {1, 2, 0.0}};
    for (const Case& c : cases) {
        // A full gauge each time, so a running mode does not run dry while the coin flies.
        d->goldBarMode(0);
        d->goldBarHp(300.0f);
        engine->Frame();
        d->goldBarMode(c.modeAtSpawn);
        eng::Ref<eng::GameObject> coin = Coin();
        ASSERT_GT(FramesUntilLanded(coin, target), 0);
        // Changed after landing but before the removal three frames later, the moment at which the
        // payment reads the mode.
        d->goldBarMode(c.modeAtRemoval);
        const double before = d->gold();
        Frames(3);
        ASSERT_FALSE(coin);
        EXPECT_EQ(d->gold() - before, c.paid) << c.modeAtSpawn << " " << c.modeAtRemoval;
    }
}

TEST_F(FloatersTest, AGemPaysItsAmountWhenItArrivesAtTheGemCounter) {
    engine->Frame();
    const eng::GameObject& target = Target("GemDestiPos");
    // -1 keeps the gem's default amount, which the last check below expects to be 2.
    for (int amount : {-1, 5}) {
        const int before = d->gem();
        eng::Ref<eng::GameObject> gem = Gem({-2.0f, -3.0f, 0.0f}, amount);
        ASSERT_GT(FramesUntilLanded(gem, target), 0);
        EXPECT_EQ(gem->transform.localScale, (eng::Vec3{2.0f, 2.0f, 2.0f}));
        EXPECT_EQ(d->gem(), before) << "paid when it goes, not when it lands";
        Frames(3);
        EXPECT_FALSE(gem);
        EXPECT_EQ(d->gem() - before, amount < 0 ? 2 : amount);
    }
}

TEST_F(FloatersTest, TheGameResetLeavesGemsAndCoinsInFlightUnpaid) {
    engine->Frame();
    const eng::GameObject& gemTarget = Target("GemDestiPos");
    d->goldBarMode(1);
    d->goldBarTouchReward(250.0);
    // This one has landed and waits the moment before its removal when the reset comes.
    eng::Ref<eng::GameObject> landed = Gem({-2.0f, -3.0f, 0.0f});
    ASSERT_GT(FramesUntilLanded(landed, gemTarget), 0);
    eng::Ref<eng::GameObject> flying = Gem({-2.0f, -3.0f, 0.0f});
    eng::Ref<eng::GameObject> coin = Coin();
    // Uses up one of the three frames the landed gem waits, so it is still unpaid when the reset
    // comes.
    Frames(1);
    ASSERT_TRUE(landed);
    ASSERT_TRUE(flying);
    ASSERT_TRUE(coin);
    const int coinSounds = Plays(*engine, "coin");

    cs->Reset();
    engine->Frame();
    ASSERT_EQ(engine->ActiveSceneName(), "Title");
    EXPECT_FALSE(flying);
    EXPECT_FALSE(landed);
    EXPECT_FALSE(coin);
    // A late payment would write its total back to the preferences, and the next game would then
    // start from that instead of its first gems and gold.
    EXPECT_FALSE(engine->prefs().HasKey("gem"));
    EXPECT_FALSE(engine->prefs().HasKey("gold"));
    EXPECT_EQ(Plays(*engine, "coin"), coinSounds);

    engine->LoadSceneNow("GamePlay");
    EXPECT_EQ(DataCtrl::dataCtrl->gem(), 50) << "the fresh game still gets its first gems";
    EXPECT_EQ(DataCtrl::dataCtrl->gold(), 600.0);
}

TEST_F(FloatersTest, AStoppedClockHoldsCoinsAndGemsWhileTheirPullKeepsGrowing) {
    engine->Frame();
    engine->SetTimeScale(0.0f);
    eng::Ref<eng::GameObject> coin = Coin();
    eng::Ref<eng::GameObject> gem = Gem({0.0f, 0.0f, 0.0f});
    const eng::Vec3 coinStart = coin->WorldPosition();
    const eng::Vec3 gemStart = gem->WorldPosition();
    Frames(600);
    ASSERT_TRUE(coin);
    ASSERT_TRUE(gem);
    EXPECT_EQ(coin->WorldPosition(), coinStart);
    EXPECT_EQ(gem->WorldPosition(), gemStart);
    EXPECT_EQ(coin->transform.localScale, (eng::Vec3{0.5f, 0.5f, 0.5f}));
    const auto& move = *coin->GetComponent<GoldSpawnMove>();
    // Speed grows by 0.5 and `scale` by 1 on each frame, whatever the time step: 600 frames give
    // 300 and 600. Movement and size do depend on the time step, so both stood still above.
    EXPECT_EQ(move.speed, 300.0f);
    EXPECT_EQ(move.scale, 600.0f);
    EXPECT_EQ(gem->GetComponent<GemSpawnMove>()->speed, 300.0f);

    // Back in play, the grown pull brings both home at once.
    engine->SetTimeScale(1.0f);
    Frames(1);
    EXPECT_LT(Distance(coin->WorldPosition(), Target("GoldDestiPos").WorldPosition()), 1e-5f);
    EXPECT_LT(Distance(gem->WorldPosition(), Target("GemDestiPos").WorldPosition()), 1e-5f);
}

TEST_F(FloatersTest, WithoutItsTargetACoinLandsWhereItIsAndStillGoes) {
    engine->Frame();
    // Nothing carries the tag from here on, so the coin finds no target and counts as landed on
    // its first frame.
    Target("GoldDestiPos").SetTag("Untagged");
    eng::Ref<eng::GameObject> coin = Coin();
    Frames(1);
    ASSERT_TRUE(coin);
    // The landed size is set outright, not added to the current one: this coin had no time to grow
    // to 0.7 and still shows 1.7.
    EXPECT_EQ(coin->transform.localScale.x, 1.7f);
    Frames(3);
    EXPECT_FALSE(coin);
    EXPECT_EQ(Plays(*engine, "coin"), 1);
}
