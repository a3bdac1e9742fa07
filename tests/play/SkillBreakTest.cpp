#include <cmath>
#include <limits>

#include "platform/AudioOut.h"
#include "play/CameraShake.h"
#include "play/PlayFixture.h"
#include "play/SkillBreak.h"
#include "upgrades/BuffBtnManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Stands in for the buff manager's auto-tap: counts the starts of "AutoClick" and keeps
// each run going until it is stopped by name, as the endless auto-tap does.
class AutoClickProbe : public BuffBtnManager {
    ENG_COMPONENT(AutoClickProbe)
public:
    static void BindMethods(eng::MethodBinder<AutoClickProbe>& b) {
        b.Routine("AutoClick", &AutoClickProbe::CountedAutoClick);
    }
    // Only the routine stands in: the panel's own start and frame steps stay out.
    void Start() override {}
    void Update() override {}
    int starts = 0;
    eng::Routine CountedAutoClick() {
        ++starts;
        co_await eng::WaitUntil{[] { return false; }};
    }
};

class SkillBreakTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        area = engine->FindAny("Canvas/PlayArea");
        ASSERT_NE(area, nullptr);
        sb = area->GetComponent<SkillBreak>();
        ASSERT_NE(sb, nullptr);
        bar = engine->FindAny("SkillSiderBar");
        slider = bar->GetComponent<eng::Slider>();
        hand = engine->FindAny("HandHpSlider")->GetComponent<eng::Slider>();
        thing = engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
        label = engine->FindAny("SkillDamageText");
        Unbreakable();
        // No regeneration, so hand changes come from the taps and the penalty alone.
        d->handHpRestore(0.0f);
        // No critical hits, so a tap strikes with exactly power x skill power.
        d->criticalPercentage(-1);
    }

    void Buy(int level) {
        d->isSkillPurchased(1);
        d->skillLv(level);
    }
    void Press() {
        engine->input().PointerDown({360, 500});
        engine->Frame();
    }
    // The end of a hold: the release and the click of the same tap, in one frame.
    void Release() {
        engine->input().PointerUp({360, 500});
        engine->Frame();
    }
    // Presses and waits until the bar shows; the frames after this one are the charge.
    void PressAndCharge() {
        Press();
        Frames(18);
        ASSERT_TRUE(bar->activeSelf());
    }
    // Holds the bar still at `v`, with its zone taken from `v`, for the next release.
    void HoldBarAt(float v) {
        sb->chargingup = false;
        slider->SetValue(v);
        engine->Frame();
        ASSERT_EQ(slider->value(), v);
    }
    int Played(const char* clip) {
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio())
            .Count(eng::AudioOp::Play, clip);
    }
    std::string Caption() {
        return engine->FindAny("Canvas/SkillSpeedButton/Text")->GetComponent<eng::Text>()->text;
    }
    CameraShake* Shake(const char* name) {
        return engine->FindAny(name)->GetComponent<CameraShake>();
    }
    static constexpr const char* kShaken[] = {"ShakingCamera", "BGImage", "PlayerAni"};
    void ClickSpeedButton() { TapOn(*engine->FindAny("SkillSpeedButton")); }

    eng::GameObject* area = nullptr;
    SkillBreak* sb = nullptr;
    eng::GameObject* bar = nullptr;
    eng::Slider* slider = nullptr;
    eng::Slider* hand = nullptr;
    eng::Slider* thing = nullptr;
    eng::GameObject* label = nullptr;
};

TEST_F(SkillBreakTest, APressThatIsRefusedShowsNoChargeButItsReleaseStillEndsTheCombo) {
    struct Case {
        const char* what;
        int purchased;
        float handHp;
    };
    const Case cases[] = {
        {"not bought", 0, 100.0f},
        {"a stored flag other than 1", 2, 100.0f},
        {"bought, the hand knocked out", 1, 0.0f},
    };
    for (const Case& c : cases) {
        d->isSkillPurchased(c.purchased);
        d->skillLv(3);
        hand->SetValue(c.handHp);
        d->comboCount(4);
        d->comboCountSum(17);
        d->skillPower(9);  // left over: the release puts it back to rest
        Press();
        Frames(40);
        EXPECT_FALSE(bar->activeSelf()) << c.what;
        EXPECT_FALSE(sb->isSkillTime) << c.what;
        Release();
        EXPECT_EQ(d->comboCount(), 0) << c.what;
        EXPECT_EQ(d->comboCountSum(), 17) << c.what;
        EXPECT_EQ(d->skillPower(), 1) << c.what;
        EXPECT_FALSE(label->activeSelf()) << c.what;
        Frames(10);
    }
}

TEST_F(SkillBreakTest, AnAcceptedPressShowsTheBarAfterTheDelayWithThePoseOfTheMode) {
    Buy(1);
    Press();
    Frames(17);
    EXPECT_FALSE(bar->activeSelf()) << "0.3 s are not over yet";
    EXPECT_EQ(Triggers("SkillMoonIdle_t"), 0);
    Frames(1);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(sb->isSkillTime);
    EXPECT_EQ(Triggers("SkillMoonIdle_t"), 1) << "outside gold-bar mode";
    EXPECT_EQ(Triggers("SkillIdle_t"), 0);
    Release();
    EXPECT_FALSE(bar->activeSelf());

    // A release within the delay: the charge never comes.
    Frames(70);
    ASSERT_FALSE(label->activeSelf());
    Press();
    Frames(10);
    Release();
    Frames(30);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(d->skillPower(), 1);

    // The gold-bar pose, called straight: the gold-bar mode ends at once without a full
    // gauge, so it cannot be left set across the delay.
    d->goldBarMode(1);
    sb->SkillBreaking();
    EXPECT_EQ(Triggers("SkillIdle_t"), 1) << "in gold-bar mode";
}

TEST_F(SkillBreakTest, TheChargeGrowsGeometricallyByTheSpeedAndWhetherAChallengeRuns) {
    struct Case {
        int speed;
        int challenge;
        float growth;
    };
    const Case cases[] = {
        {1, 0, 1.05f}, {2, 0, 1.09f}, {3, 0, 1.13f}, {1, 1, 1.06f},
        {2, 1, 1.10f}, {3, 1, 1.14f}, {2, 2, 1.09f},  // only 1 counts as a challenge
    };
    Buy(1);
    for (const Case& c : cases) {
        d->SkillSpeed(c.speed);
        d->isChallange(c.challenge);
        d->comboCount(5);        // a new press starts from the bottom whatever the combo
        hand->SetValue(100.0f);  // each release below the top zone costs a third
        PressAndCharge();
        // The bar trails the charge by a frame: 1, then growth^(k-2) + the frame time.
        for (int k = 1; k <= 12; ++k) {
            Frames(1);
            const float expected = k == 1 ? 1.0f : std::pow(c.growth, k - 2.0f) + kDt;
            EXPECT_NEAR(slider->value(), expected, 1e-4f * expected)
                << "speed " << c.speed << " challenge " << c.challenge << " frame " << k;
        }
        Release();
        Frames(10);
    }
}

TEST_F(SkillBreakTest, AtTheFasterSpeedTheTopZoneComesAtFrame28AndTheBarWrapsTwoFramesLater) {
    Buy(1);
    PressAndCharge();
    for (int k = 1; k <= 27; ++k) {
        Frames(1);
        ASSERT_LT(slider->value(), 9.0f) << "frame " << k;
    }
    Frames(1);
    EXPECT_GE(slider->value(), 9.0f);
    EXPECT_LT(slider->value(), 10.0f);
    Frames(1);
    EXPECT_EQ(slider->value(), 10.0f) << "held at the top";
    Frames(1);
    EXPECT_EQ(slider->value(), 1.0f) << "the wrap";
    EXPECT_FALSE(sb->chargingup);
}

TEST_F(SkillBreakTest, AfterTheWrapTheClimbRestartsFromAHeightThatGrowsWithTheCombo) {
    struct Case {
        int combo;
        float restart;  // the bar's first value after the wrap
    };
    const Case cases[] = {
        {0, 1.1f + kDt}, {1, 2.2f + kDt}, {8, 9.9f + kDt}, {9, 10.0f}, {40, 10.0f},
    };
    Buy(1);
    for (const Case& c : cases) {
        d->comboCount(c.combo);
        hand->SetValue(100.0f);
        PressAndCharge();
        while (slider->value() != 1.0f || sb->chargingup) Frames(1);
        Frames(1);
        EXPECT_NEAR(slider->value(), c.restart, 1e-5f) << "combo " << c.combo;
        EXPECT_TRUE(sb->chargingup);
        if (c.restart == 10.0f) {
            // From a combo of 9 the bar flips between the top and the bottom every frame.
            for (int i = 0; i < 4; ++i) {
                Frames(1);
                EXPECT_EQ(slider->value(), 1.0f) << "combo " << c.combo;
                Frames(1);
                EXPECT_EQ(slider->value(), 10.0f) << "combo " << c.combo;
            }
        }
        Release();
        Frames(10);
    }
}

TEST_F(SkillBreakTest, TheTapOfTheReleaseStrikesWithTheNewSkillPowerForOneTenthOfASecond) {
    Buy(3);
    d->power(1.0);
    PressAndCharge();
    while (slider->value() < 9.0f) Frames(1);
    const float handBefore = hand->value();
    Release();
    EXPECT_EQ(d->skillPower(), 15) << "5 x level 3 x combo 1";
    EXPECT_EQ(thing->value(), 15.0f) << "the tap of the release already strikes with it";
    EXPECT_EQ(hand->value(), handBefore - 1.0f) << "a hit costs only the tap itself";
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_FALSE(sb->isSkillTime);
    Frames(5);
    EXPECT_EQ(d->skillPower(), 15);
    Frames(1);
    EXPECT_EQ(d->skillPower(), 1) << "0.1 s after the release";

    // A tap in one frame (down, up, click) is no charge: the tap strikes at rest.
    thing->SetValue(0.0f);
    Tap();
    EXPECT_EQ(thing->value(), 1.0f);
    EXPECT_EQ(d->comboCount(), 0);
}

TEST_F(SkillBreakTest, ThePowerWindowEndsOnlyWhenNoNewChargeShows) {
    Buy(1);
    PressAndCharge();
    d->skillPower(20);
    sb->SkillPowerReset();
    EXPECT_EQ(d->skillPower(), 20);
    Release();
    Frames(6);
    EXPECT_EQ(d->skillPower(), 1);
}

TEST_F(SkillBreakTest, EachReleaseJudgesTheBarForTheComboThePowerAndTheHand) {
    struct Case {
        const char* what;
        bool charge;
        float bar;
        int comboBefore;
        int comboAfter;
        int power;
        bool penalty;
    };
    // Skill level 3 throughout.
    const Case cases[] = {
        {"quick tap between charges", false, 1.0f, 3, 0, 1, false},
        {"exactly 9 is a hit", true, 9.0f, 0, 1, 15, false},
        {"just below 9 is a miss", true, 8.99f, 2, 0, 6, true},
        {"middle zone from 6", true, 6.0f, 0, 0, 6, true},
        {"bottom zone below 6", true, 5.99f, 5, 0, 3, true},
        {"hit on combo 4", true, 9.5f, 4, 5, 75, false},
        {"combo 9 plus a hit is 10", true, 10.0f, 9, 10, 150, false},
        {"hit on combo 12", true, 9.0f, 12, 22, 150, false},
        {"hit on combo 95", true, 9.0f, 95, 105, 150, false},
        {"hit on combo 950", true, 9.0f, 950, 1050, 150, false},
        {"combo 1000 stays", true, 9.0f, 1000, 1000, 150, false},
    };
    Buy(3);
    for (const Case& c : cases) {
        d->comboCount(c.comboBefore);
        d->comboCountSum(40);
        hand->SetValue(90.0f);
        for (const char* name : kShaken) Shake(name)->isShaking = false;
        thing->SetValue(0.0f);
        if (c.charge) {
            PressAndCharge();
            HoldBarAt(c.bar);
            Release();
        } else {
            Tap();  // down, up and click in one frame
        }
        const bool hit = c.comboAfter != 0;
        EXPECT_EQ(d->comboCount(), c.comboAfter) << c.what;
        EXPECT_EQ(d->comboCountSum(), hit ? 41 : 40) << c.what;
        EXPECT_EQ(d->skillPower(), c.power) << c.what;
        EXPECT_EQ(thing->value(), static_cast<float>(c.power)) << c.what << ": the tap";
        const float penalty = c.penalty ? d->maxHandHp() / 3.0f : 0.0f;
        EXPECT_FLOAT_EQ(hand->value(), 90.0f - penalty - 1.0f) << c.what;
        for (const char* name : kShaken) EXPECT_EQ(Shake(name)->isShaking, hit) << c.what << name;
        Frames(10);
    }
}

TEST_F(SkillBreakTest, AHugeSkillLevelHoldsThePowerAtTheLargestMultiplier) {
    Buy(std::numeric_limits<std::int32_t>::max());
    d->comboCount(20);
    PressAndCharge();
    HoldBarAt(9.0f);
    Release();
    EXPECT_EQ(d->skillPower(), std::numeric_limits<std::int32_t>::max());
    Frames(10);

    d->comboCountSum(std::numeric_limits<std::int32_t>::max());
    PressAndCharge();
    HoldBarAt(9.0f);
    Release();
    EXPECT_EQ(d->comboCountSum(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(SkillBreakTest, TheLabelPopsOnAChargedReleaseShowsThePowerAndGoesAfterASecond) {
    Buy(2);
    EXPECT_FALSE(label->activeSelf()) << "hidden from the start";
    auto* text = label->GetComponent<eng::Text>();
    PressAndCharge();
    HoldBarAt(7.0f);
    Release();
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->transform.localScale.x, 1.5f);
    EXPECT_EQ(text->text, "<color=yellow>Power x4</color>") << "no combo: yellow";
    Frames(3);
    EXPECT_EQ(label->transform.localScale.x, 1.0f) << "back 0.05 s later";
    Frames(56);
    EXPECT_TRUE(label->activeSelf());
    Frames(1);
    EXPECT_FALSE(label->activeSelf()) << "gone 1 s after the release";

    PressAndCharge();
    HoldBarAt(9.0f);
    Release();
    EXPECT_EQ(text->text, "<color=#00FF00FF>Power x10</color>") << "in a combo: green";
    // A quick tap leaves the label alone, but the lost combo turns it yellow.
    Frames(10);
    Tap();
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(text->text, "<color=yellow>Power x10</color>");
}

TEST_F(SkillBreakTest, TheFillIsYellowBelowTheTopZoneAndGreenInIt) {
    Buy(1);
    auto* fill = engine->FindAny("Canvas/SkillSiderBar/Fill")->GetComponent<eng::Image>();
    PressAndCharge();
    HoldBarAt(8.99f);
    EXPECT_EQ(fill->color, (eng::Color{1.0f, 0.9216f, 0.0157f, 1.0f}));
    HoldBarAt(9.0f);
    EXPECT_EQ(fill->color, (eng::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(SkillBreakTest, TheLabelAndTheFillFollowWhatOthersWriteByTheNextFrame) {
    auto* text = label->GetComponent<eng::Text>();
    auto* fill = engine->FindAny("Canvas/SkillSiderBar/Fill")->GetComponent<eng::Image>();
    engine->Frame();
    ASSERT_EQ(text->text, "<color=yellow>Power x</color>");
    d->comboCount(5);  // as a combo another way would store it
    engine->Frame();
    EXPECT_EQ(text->text, "<color=#00FF00FF>Power x</color>");
    sb->skillDamageUI = "7";
    engine->Frame();
    EXPECT_EQ(text->text, "<color=#00FF00FF>Power x7</color>");

    // Only the bar's range moves: the same value fills another share of it.
    slider->SetValue(5.5f);
    engine->Frame();
    EXPECT_EQ(fill->fillAmount, 0.5f);
    slider->SetMinValue(0.0f);
    engine->Frame();
    EXPECT_EQ(fill->fillAmount, 0.55f);
    slider->SetMaxValue(11.0f);
    engine->Frame();
    EXPECT_EQ(fill->fillAmount, 0.5f);
}

TEST_F(SkillBreakTest, TheSpeedButtonCyclesItsCaptionAndIsRefusedInAChallenge) {
    EXPECT_EQ(Caption(), "Faster") << "the default speed at start";
    struct Step {
        int speed;
        const char* caption;
    };
    const Step steps[] = {{3, "Fastest"}, {1, "Normal"}, {2, "Faster"}};
    d->comboCount(3);
    int clicks = 0;
    for (const Step& s : steps) {
        ClickSpeedButton();
        EXPECT_EQ(d->SkillSpeed(), s.speed);
        EXPECT_EQ(Caption(), s.caption);
        EXPECT_EQ(Played("click02"), ++clicks);
    }
    EXPECT_EQ(d->comboCount(), 3) << "the button is not a release on the play area";

    d->isChallange(1);
    ClickSpeedButton();
    EXPECT_EQ(d->SkillSpeed(), 2);
    EXPECT_EQ(Caption(), "Faster");
    EXPECT_EQ(Played("click02"), clicks);
    EXPECT_EQ(Played("no"), 1);
    auto* message = engine->FindAny("Message");
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(message->GetComponentInChildren<eng::Text>()->text,
              engine->localization().Get("Message4ThingAdd_SpeedChange"));

    // A stored speed the button never writes stays, and only the click sounds.
    d->isChallange(0);
    d->SkillSpeed(7);
    ClickSpeedButton();
    EXPECT_EQ(d->SkillSpeed(), 7);
    EXPECT_EQ(Caption(), "Faster");
    EXPECT_EQ(Played("click02"), clicks + 1);
}

TEST_F(SkillBreakTest, AStoredSpeedWithoutARowKeepsTheLastGrowthAndCaption) {
    d->SkillSpeed(0);
    Reload();
    sb = engine->FindAny("Canvas/PlayArea")->GetComponent<SkillBreak>();
    EXPECT_EQ(Caption(), "") << "no caption for an unknown speed";
    EXPECT_EQ(sb->pow, 1.09f) << "the default speed's growth until a press sets one";
}

TEST_F(SkillBreakTest, TheAutoTapPausesWhileAChargeShowsAndResumesOnTheRelease) {
    auto& probe = engine->CreateObject("AutoTap").AddComponent<AutoClickProbe>();
    ASSERT_EQ(BuffBtnManager::buffBtnManager.get(), &probe);
    probe.buffAutoNum = 1;
    probe.StartCoroutine("AutoClick");
    ASSERT_EQ(probe.RunningCoroutines("AutoClick"), 1);
    Buy(1);
    d->buffAutoKind(4);
    d->buffAutoTime(999);  // as the endless auto-tap stores it

    Press();
    Frames(17);
    EXPECT_EQ(probe.RunningCoroutines("AutoClick"), 1) << "taps on until the charge shows";
    Frames(1);
    EXPECT_EQ(probe.buffAutoNum, 0);
    EXPECT_EQ(probe.RunningCoroutines("AutoClick"), 0);
    Frames(20);
    EXPECT_EQ(probe.RunningCoroutines("AutoClick"), 0);
    Release();
    EXPECT_EQ(probe.buffAutoNum, 1);
    EXPECT_EQ(probe.RunningCoroutines("AutoClick"), 1);
    EXPECT_EQ(probe.starts, 2);

    // Remembered as on, it is restarted by every release, a quick one too, and by the
    // release of a refused press; an unknown auto kind keeps what was remembered.
    Frames(10);
    d->buffAutoKind(3);
    Press();
    Release();
    EXPECT_EQ(probe.starts, 3);
    EXPECT_EQ(probe.RunningCoroutines("AutoClick"), 1) << "stopped before it starts again";
    d->isSkillPurchased(0);
    Press();
    Release();
    EXPECT_EQ(probe.starts, 4);

    // Off at an accepted press: the releases leave the auto-tap alone.
    d->isSkillPurchased(1);
    d->buffAutoKind(0);
    Press();
    Release();
    Press();
    Release();
    EXPECT_EQ(probe.starts, 4);
}

TEST_F(SkillBreakTest, TheComboDoesNotOutliveTheRun) {
    d->comboCount(6);
    Reload();
    EXPECT_EQ(d->comboCount(), 0);
}

}  // namespace
