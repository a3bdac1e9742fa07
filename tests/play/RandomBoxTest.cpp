/*
 * Drops random boxes in the play scene, fixes the roll that chooses gold or gems, and checks what
 * reaches the player's balance. The usual path is Drop(), which makes and labels a box, Pick(),
 * which seeds the generator and taps it, and Press(), which settles the reward panel. Between
 * these steps the amounts wait in two static members of RandomBoxMoveManager, while
 * cs->btnClickNum is 1 as long as the panel still accepts a press. A seed has to be set right
 * before the draw it is meant for, since another draw in between would use it up.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/DataCtrlProperty.h"
#include "platform/AudioOut.h"
#include "platform/Rigidbody2D.h"
#include "platform/View.h"
#include "play/PlayFixture.h"
#include "play/RandomBoxMoveManager.h"
#include "services/AdManager.h"
#include "services/AdwynController.h"
#include "things/ThingCatalog.h"

namespace {

// An ad module that always has a video and holds the callback until the test closes it.
class HeldVideoModule : public eng::Component, public IAdModule {
    ENG_COMPONENT(HeldVideoModule)
public:
    int requests = 0;
    std::function<void(bool)> held;

    std::string_view Id() const override { return "held"; }
    // Returning true without calling back leaves the request pending, so a test can look at the
    // panel between the press and the video's end.
    bool ShowRewarded(std::function<void(bool)> callback) override {
        ++requests;
        held = std::move(callback);
        return true;
    }
    // The video closes, with or without its reward.
    void Close(bool earned) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // asks for another video can store a new one without losing it. A second Close() finds
        // nothing held and does nothing.
        auto callback = std::move(held);
        held = nullptr;
        if (callback) callback(earned);
    }
};

class RandomBoxTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine->Frame();
        // The drop roll runs from 1 to 100, so a chance of 100 makes each break drop a box. Drop()
        // relies on this.
        d->randomBoxProbability(100);
    }

    // The next draw of Range(lo, hi) from the engine's generator comes out as `value`.
    void NextDrawIs(int lo, int hi, int value) {
        // Tries seeds 1, 2, 3 and so on until a separate generator gives the value first, then
        // puts that seed into the engine. The upper bound is exclusive, so value must lie in lo to
        // hi - 1; outside that range the loop would not end.
        for (std::uint64_t seed = 1;; ++seed) {
            eng::Random r(seed);
            if (r.Range(lo, hi) == value) {
                engine->random().Seed(seed);
                return;
            }
        }
    }

    std::vector<RandomBoxMoveManager*> Boxes() {
        std::vector<RandomBoxMoveManager*> out;
        // A removed box can still be found until its frame ends, so it is filtered out here to
        // keep the counts right.
        for (auto* b : engine->FindObjectsOfType<RandomBoxMoveManager>()) {
            if (!b->removed()) out.push_back(b);
        }
        return out;
    }

    // A box dropped by a paid break, started, its label set to `label`.
    RandomBoxMoveManager& Drop(const char* label = "Town_1") {
        const auto before = Boxes().size();
        cs->RanadomBoxAppear();
        // This frame runs the box's start, where its throw and its auto pick are settled. The
        // label is replaced only afterwards, which works because the pick reads the label at the
        // moment of the tap.
        engine->Frame();
        auto boxes = Boxes();
        EXPECT_EQ(boxes.size(), before + 1);
        RandomBoxMoveManager& box = *boxes.back();
        box.GetComponent<eng::Text>()->text = label;
        return box;
    }

    // A tap on the box, with the panel's roll coming out as `roll`.
    void Pick(RandomBoxMoveManager& box, int roll) {
        // Draws 1 to 14: a 1 puts gems on the panel, the other rolls gold. The box is already
        // dropped and started when this seed is set, so the draws of its drop cannot take the
        // roll.
        NextDrawIs(1, 15, roll);
        box.OnPointerClick({});
    }

    bool PanelOpen() const { return cs->wiring().RandomBoxRewardPanel->activeSelf(); }
    std::string GoldShown() const { return cs->wiring().GoldRewardText->text; }
    std::string GemShown() const { return cs->wiring().GemRewardText->text; }

    int Sounds(eng::AudioOp op, const char* clip) {
        // The cast throws std::bad_cast if the engine plays through something other than the
        // recorder. Counts run on through a test, so the tests compare them with a count taken
        // earlier.
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio()).Count(op, clip);
    }
    int TakeSounds() {
        // A take plays one of two clips chosen at random, so both are added up and the choice does
        // not matter.
        return Sounds(eng::AudioOp::PlayOneShot, "sfx_Take_OkBtn_1") +
               Sounds(eng::AudioOp::PlayOneShot, "sfx_Take_OkBtn_2");
    }

    // Takes the place of the scene's ad module, so the front's requests reach it.
    HeldVideoModule& VideoModule() {
        eng::GameObject& front = AdManager::Instance()->gameObject();
        // The old module has to be gone at once, not at the end of the frame, so that the front
        // finds the held one on the next request. The new module belongs to the scene's object and
        // lasts no longer than it.
        if (auto* module = front.GetComponent<AdwynController>()) engine->DestroyImmediate(*module);
        return front.AddComponent<HeldVideoModule>();
    }

    void Press(const char* button) {
        // Calls the button's handler directly, with no hit test, so a button on a hidden panel can
        // be pressed too. The tests of closed panels depend on that.
        engine->FindAny(std::string("Overlay/RandomBoxRewardPanel/") + button)
            ->GetComponent<eng::Button>()
            ->OnPointerClick({});
    }
};

}  // namespace

TEST_F(RandomBoxTest, TheDropIsAPercentRollFromOneToAHundredAndTheLabelIsAlwaysWritten) {
    struct Case {
        int probability;
        int roll;
        bool drops;
    };
    // A box drops when the roll is not above the chance: 50 drops on 50 but not on 51. A chance of
    // 0 or -5 lies below the lowest roll, and 150 acts like 100.
    const Case cases[] = {
        {1, 1, true},    {1, 2, false},    {0, 1, false},    {50, 50, true},
        {50, 51, false}, {100, 100, true}, {150, 100, true}, {-5, 1, false},
    };
    for (const Case& c : cases) {
        d->randomBoxProbability(c.probability);
        // With a wrong label in place first, the check below shows that the label is rewritten
        // even when no box drops.
        cs->wiring().ThingKindText->text = "stale";
        const auto before = Boxes().size();
        NextDrawIs(1, 101, c.roll);
        cs->RanadomBoxAppear();
        EXPECT_EQ(Boxes().size(), before + (c.drops ? 1u : 0u))
            << "chance " << c.probability << ", roll " << c.roll;
        EXPECT_EQ(cs->wiring().ThingKindText->text, "Town_1");
    }
}

TEST_F(RandomBoxTest, ABoxIsThrownUpFromItsAnchorAndComesToRestOnTheGround) {
    cs->RanadomBoxAppear();
    ASSERT_EQ(cs->wiring().RandomBoxPos->children().size(), 1u);
    eng::GameObject& go = *cs->wiring().RandomBoxPos->children()[0];
    // The start position is compared before a frame has run, while physics has not yet moved the
    // box.
    const eng::Vec3 start = cs->wiring().RandomBoxPos->WorldPosition();
    EXPECT_FLOAT_EQ(go.WorldPosition().x, start.x);
    EXPECT_FLOAT_EQ(go.WorldPosition().y, start.y);
    engine->Frame();
    RandomBoxMoveManager& box = *go.GetComponent<RandomBoxMoveManager>();
    EXPECT_GE(box.xPos, -1.3f);
    EXPECT_LE(box.xPos, 1.3f);
    EXPECT_GE(box.yPos, 5.0f);
    EXPECT_LE(box.yPos, 6.0f);
    ASSERT_TRUE(box.rb);
    Frames(2);
    EXPECT_GT(box.rb->velocity().y, 0.0f) << "thrown up";
    EXPECT_GT(go.WorldPosition().y, start.y);

    const eng::Ref<eng::GameObject> alive(go);
    // Four seconds at 60 frames each, enough for the box to rise, fall and settle.
    Frames(4 * 60);
    ASSERT_TRUE(alive) << "the ground holds it";
    const eng::Vec2 at = eng::WorldToCanvas(go.WorldPosition());
    // Canvas y grows downwards, so 900 means the box's position is 40 units above the edge at 940.
    EXPECT_NEAR(at.y, 940.0f - 40.0f, 2.0f) << "resting on the play area's bottom edge";
    EXPECT_GT(at.x, 40.0f);
    EXPECT_LT(at.x, 680.0f);
    EXPECT_NEAR(box.rb->velocity().y, 0.0f, 0.01f);
}

TEST_F(RandomBoxTest, APickIsWorthTheThingsStoredRewardAndItsGemsTripled) {
    struct Case {
        const char* label;
        double reward;  // written to the thing's reward property
        int gems;       // before tripling
    };
    const Case cases[] = {
        {"Town_1", 1234.0, 2},   {"Town_3", 7.0, 2},     {"Town_4", 11.0, 3},
        {"Town_9", 13.0, 4},     {"Town_10", 17.0, 5},   {"Town_36", 2.5e20, 5},
        {"Town_37", 3.0e22, 6},  {"Town_44", 4.0e26, 9}, {"Town_45", 5.0e27, 10},
        {"Town_46", 6.0e28, 20},
    };
    // Each round follows one label to its thing and checks both amounts, whichever the roll shows.
    // Town_1 with a reward of 1234 gives 3702 gold and 2 * 3 = 6 gems.
    for (const Case& c : cases) {
        const ThingInfo* thing = ThingCatalog::FromKindTag(c.label);
        ASSERT_NE(thing, nullptr);
        RandomBoxMoveManager& box = Drop(c.label);
        // Written after the drop: the pick reads the reward of that moment.
        thing->reward->WriteNumber(engine->prefs(), c.reward);
        Pick(box, 2);
        EXPECT_DOUBLE_EQ(RandomBoxMoveManager::randomBoxStaticGoldReward, 3.0 * c.reward)
            << c.label;
        EXPECT_EQ(RandomBoxMoveManager::randomBoxStaticGemReward, 3 * c.gems) << c.label;
        cs->GetRandomBoxReward();
    }
    // The amounts outlive the scene.
    Reload();
    // The last case was Town_46, so its 20 gems tripled are still there after the scene was loaded
    // again.
    EXPECT_EQ(RandomBoxMoveManager::randomBoxStaticGemReward, 60);
}

TEST_F(RandomBoxTest, EveryRoadOfThePanelPaysItsMultipleOfTheShownAmount) {
    enum class Road { Take, VideoEarned, VideoClosedEarly, NoAdsSetting, OtherAdsSetting };
    struct Case {
        Road road;
        int roll;
        double goldTimesR;  // paid, in multiples of the thing's reward
        int gemsTimesG;     // paid, in multiples of the thing's gems
        bool videoAsked;
        bool panelOpenAfter;
    };
    // The panel shows three times the thing's worth. Take pays that once and a video watched to
    // its end pays it three times, hence 9. With AllAds at 1 the video button pays like Take
    // without asking for a video; at 2 the press does nothing and the panel stays open.
    const Case cases[] = {
        {Road::Take, 2, 3.0, 0, false, false},
        {Road::Take, 14, 3.0, 0, false, false},
        {Road::Take, 1, 0.0, 3, false, false},
        {Road::VideoEarned, 5, 9.0, 0, true, false},
        {Road::VideoEarned, 1, 0.0, 9, true, false},
        {Road::VideoClosedEarly, 7, 0.0, 0, true, false},
        {Road::VideoClosedEarly, 1, 0.0, 0, true, false},
        {Road::NoAdsSetting, 3, 3.0, 0, false, false},
        {Road::NoAdsSetting, 1, 0.0, 3, false, false},
        {Road::OtherAdsSetting, 4, 0.0, 0, false, true},
    };
    constexpr double R = 2.5e6;  // GodThing19: 10 gems
    constexpr int G = 10;
    d->GodThing19Reward(R);
    HeldVideoModule& video = VideoModule();
    int caseNo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(caseNo++);
        // Both balances are set back in each round, so a payment from one case cannot add to the
        // next.
        d->gold(600.0);
        d->gem(50);
        video.requests = 0;
        RandomBoxMoveManager& box = Drop("Town_45");
        Pick(box, c.roll);
        ASSERT_TRUE(PanelOpen());
        EXPECT_EQ(cs->btnClickNum, 1);
        if (c.roll == 1) {
            EXPECT_EQ(GemShown(), "x 30");
            EXPECT_FALSE(cs->wiring().GoldReward->activeSelf());
            EXPECT_TRUE(cs->wiring().GemReward->activeSelf());
        } else {
            // 3 * 2.5 million is shown shortened as 7.5M, with a trailing space that belongs to
            // the text. A watched video then pays 22.5 million.
            EXPECT_EQ(GoldShown(), "7.5M ");
            EXPECT_TRUE(cs->wiring().GoldReward->activeSelf());
            EXPECT_FALSE(cs->wiring().GemReward->activeSelf());
        }
        const int gemSounds = Sounds(eng::AudioOp::Play, "gem");
        switch (c.road) {
            case Road::Take: Press("TakeButton"); break;
            case Road::VideoEarned:
            case Road::VideoClosedEarly:
                Press("VideoButton");
                EXPECT_TRUE(PanelOpen()) << "open until the video answers";
                // Nothing is paid on the press itself; the reward waits for the callback that
                // Close() runs.
                EXPECT_EQ(d->gold(), 600.0);
                video.Close(c.road == Road::VideoEarned);
                break;
            case Road::NoAdsSetting:
                d->AllAds(1);
                Press("VideoButton");
                break;
            case Road::OtherAdsSetting:
                d->AllAds(2);
                Press("VideoButton");
                break;
        }
        EXPECT_DOUBLE_EQ(d->gold(), 600.0 + c.goldTimesR * R);
        EXPECT_EQ(d->gem(), 50 + c.gemsTimesG * G);
        EXPECT_EQ(video.requests, c.videoAsked ? 1 : 0);
        EXPECT_EQ(PanelOpen(), c.panelOpenAfter);
        EXPECT_EQ(cs->btnClickNum, c.panelOpenAfter ? 1 : 0);
        // The gem sound goes with the closing of the panel, not with a payment: a video closed
        // early pays nothing and still plays it once.
        EXPECT_EQ(Sounds(eng::AudioOp::Play, "gem"), gemSounds + (c.panelOpenAfter ? 0 : 1));
        // Leave no panel armed for the next case.
        d->AllAds(0);
        cs->btnClickNum = 0;
        cs->wiring().RandomBoxRewardPanel->SetActive(false);
    }
}

TEST_F(RandomBoxTest, WithoutAnAdModuleTheVideoPaysNothingAndClosesThePanelAtOnce) {
    d->chopstickReward(100);
    // VideoModule() is not called here, so no callback is held back and the panel closes within
    // the press.
    Pick(Drop(), 2);
    const int gemSounds = Sounds(eng::AudioOp::Play, "gem");
    Press("VideoButton");
    EXPECT_EQ(d->gold(), 600.0);
    EXPECT_EQ(d->gem(), 50);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(cs->btnClickNum, 0);
    EXPECT_EQ(Sounds(eng::AudioOp::Play, "gem"), gemSounds + 1);
    // The amount stays pending until the next pick overwrites it.
    EXPECT_EQ(RandomBoxMoveManager::randomBoxStaticGoldReward, 300.0);
}

TEST_F(RandomBoxTest, TheTakeSoundFollowsTheEffectSetting) {
    for (int effects : {1, 0}) {
        d->isEffectSound(effects);
        Pick(Drop(), 3);
        const int before = TakeSounds();
        Press("TakeButton");
        // The setting is 1 or 0, which is also the number of take sounds expected from one press.
        EXPECT_EQ(TakeSounds(), before + effects) << "effects " << effects;
    }
}

TEST_F(RandomBoxTest, OnlyTheFirstPressOnAnOpenPanelActs) {
    d->chopstickReward(100);
    HeldVideoModule& video = VideoModule();
    // Nothing open: neither button does anything.
    Press("TakeButton");
    Press("VideoButton");
    EXPECT_EQ(d->gold(), 600.0);
    EXPECT_EQ(video.requests, 0);
    EXPECT_EQ(Sounds(eng::AudioOp::Play, "gem"), 0);

    // The first Take pays 3 * 100, so 600 becomes 900. The two presses after it find the panel
    // used up and add neither gold nor a video request.
    Pick(Drop(), 2);
    Press("TakeButton");
    Press("TakeButton");
    Press("VideoButton");
    EXPECT_EQ(d->gold(), 900.0);
    EXPECT_EQ(video.requests, 0);

    // The video press uses up the panel although it is still open, so the Take after it pays
    // nothing. The watched video then adds 3 * 300, and 900 becomes 1800.
    Pick(Drop(), 2);
    Press("VideoButton");
    Press("VideoButton");
    Press("TakeButton");
    EXPECT_EQ(video.requests, 1);
    EXPECT_EQ(d->gold(), 900.0);
    video.Close(true);
    EXPECT_EQ(d->gold(), 1800.0);
}

TEST_F(RandomBoxTest, ASecondBoxTappedWhileThePanelIsOpenSettlesItAtItsOwnAmounts) {
    d->chopstickReward(100);      // 2 gems
    d->GodThing20Reward(5000.0);  // 20 gems
    // Settling plays a take sound, whose pick would use up the panel's roll.
    d->isEffectSound(0);
    // Open on gold, then a second box: the first pays its own 300, not 15,000.
    Pick(Drop("Town_1"), 2);
    // The second pick pays the first panel before it writes its own amounts. In the other order
    // the waiting gold would be 3 * 5000 instead of 300.
    Pick(Drop("Town_46"), 1);
    EXPECT_EQ(d->gold(), 900.0);
    EXPECT_EQ(d->gem(), 50);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(GemShown(), "x 60");
    EXPECT_EQ(cs->btnClickNum, 1);
    // Open on gems, then a box on gold: the first pays its own 60 gems.
    Pick(Drop("Town_1"), 9);
    EXPECT_EQ(d->gem(), 110);
    Press("TakeButton");
    EXPECT_EQ(d->gold(), 1200.0);
    EXPECT_EQ(d->gem(), 110);
    EXPECT_FALSE(PanelOpen());

    // A video pressed on the first panel pays the first panel, whatever opens after.
    HeldVideoModule& video = VideoModule();
    Pick(Drop("Town_1"), 2);
    Press("VideoButton");
    // The first panel was already used by its video press, so this pick does not pay it again. The
    // video keeps the first 300 and pays 900, although the static amount is 15,000 by then.
    Pick(Drop("Town_46"), 2);
    video.Close(true);
    EXPECT_EQ(d->gold(), 1200.0 + 900.0);
}

TEST_F(RandomBoxTest, ABoxThatNamesNoThingIsWorthNothing) {
    d->chopstickReward(100);
    for (const char* label : {"", "Town_0", "Town_47", "Town_01", "town_1", "Gold"}) {
        // A valid pick first leaves 300 in the static amount, so the zeros below must have been
        // written by the bad label and are not just untouched.
        Pick(Drop("Town_1"), 2);
        Press("TakeButton");
        ASSERT_EQ(RandomBoxMoveManager::randomBoxStaticGoldReward, 300.0);
        const double gold = d->gold();
        const int gem = d->gem();
        // Both rolls are tried, so the gold and the gem panel are each shown to pay nothing. The
        // label has to match exactly: another case, a leading zero or a number outside 1 to 46
        // names no thing.
        for (int roll : {2, 1}) {
            Pick(Drop(label), roll);
            EXPECT_EQ(RandomBoxMoveManager::randomBoxStaticGoldReward, 0.0) << "'" << label << "'";
            EXPECT_EQ(RandomBoxMoveManager::randomBoxStaticGemReward, 0) << "'" << label << "'";
            Press("TakeButton");
        }
        EXPECT_EQ(d->gold(), gold) << "'" << label << "'";
        EXPECT_EQ(d->gem(), gem) << "'" << label << "'";
    }
}

TEST_F(RandomBoxTest, AnAutoPickPaysAtOnceWithGemsOnOneRollInNineteen) {
    d->chopstickReward(100);
    struct Case {
        int roll;
        double gold;
        int gems;
    };
    const Case cases[] = {{1, 0.0, 6}, {2, 300.0, 0}, {19, 300.0, 0}};
    for (const Case& c : cases) {
        d->gold(600.0);
        d->gem(50);
        RandomBoxMoveManager& box = Drop();
        // An auto pick draws from 1 to 19, a wider range than the panel's 1 to 14. The seed fixes
        // its first draw, the one for gold or gems; the choice of the take sound comes later and
        // stays free.
        NextDrawIs(1, 20, c.roll);
        const int takeSounds = TakeSounds();
        box.AutoPicking();
        EXPECT_EQ(d->gold(), 600.0 + c.gold) << "roll " << c.roll;
        EXPECT_EQ(d->gem(), 50 + c.gems) << "roll " << c.roll;
        EXPECT_FALSE(PanelOpen());
        EXPECT_EQ(cs->btnClickNum, 0);
        EXPECT_EQ(TakeSounds(), takeSounds + 1);
    }
}

TEST_F(RandomBoxTest, AutoPickingIsDecidedAtEachBoxsStart) {
    d->chopstickReward(100);
    // The setting is read during the frame inside Drop(), so it has to be changed before each
    // call. Changing it between the two gives one box of each kind in the same scene.
    d->buffAutoBoxPicking(1);
    RandomBoxMoveManager& picking = Drop();
    d->buffAutoBoxPicking(0);
    RandomBoxMoveManager& lying = Drop();
    // Weak handles: a removed box's memory goes at the end of its frame.
    const eng::Ref<eng::GameObject> lyingObject(lying.gameObject());
    const eng::Ref<eng::GameObject> pickingObject(picking.gameObject());
    Frames(3 * 60);
    EXPECT_FALSE(pickingObject);
    // Its roll is the game's own: either 300 gold or 6 gems, paid without a panel.
    EXPECT_TRUE((d->gold() == 900.0 && d->gem() == 50) || (d->gold() == 600.0 && d->gem() == 56));
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(lyingObject) << "switched off before its start";

    // Switched on again: a box already lying there stays as it was.
    d->buffAutoBoxPicking(1);
    const double gold = d->gold();
    // Ten more seconds are well past the delay of an auto pick but short of the minute after which
    // a lying box is removed by itself.
    Frames(10 * 60);
    EXPECT_TRUE(lyingObject);
    EXPECT_EQ(d->gold(), gold);

    // A box tapped before its auto pick: the pick dies with it.
    RandomBoxMoveManager& tapped = Drop();
    Pick(tapped, 2);
    Press("TakeButton");
    const double afterTake = d->gold();
    // Three seconds were enough for the auto pick above, so after four a pick that had survived
    // the tap would show in the gold.
    Frames(4 * 60);
    EXPECT_EQ(d->gold(), afterTake);
}

TEST_F(RandomBoxTest, AnAutoPickWhileThePanelIsOpenPaysItselfAndClosesThePanel) {
    d->chopstickReward(100);
    d->GodThing20Reward(5000.0);
    Pick(Drop("Town_1"), 2);
    ASSERT_TRUE(PanelOpen());
    NextDrawIs(1, 20, 2);
    Drop("Town_46").AutoPicking();
    // The auto pick writes its 3 * 5000 over the panel's waiting 300 and pays that. This differs
    // from a second tap, which pays the open panel first.
    EXPECT_EQ(d->gold(), 600.0 + 15000.0) << "the open panel's 300 is lost";
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(cs->btnClickNum, 0);
    Press("TakeButton");
    EXPECT_EQ(d->gold(), 15600.0);
}

TEST_F(RandomBoxTest, TheGoldBarKeepsThePreviousKindOnTheLabel) {
    d->chopstickReward(100);
    cs->RandomBoxKindDefine();
    EXPECT_EQ(cs->RandomBoxKind, "Town_1");
    d->isChopstick(0);
    d->isGoldBar(1);
    // The gold bar has no label of its own, so the kind found by the earlier call stays. Without
    // that first call there would be nothing to keep, as the end of this test shows.
    cs->RandomBoxKindDefine();
    EXPECT_EQ(cs->RandomBoxKind, "Town_1");
    EXPECT_EQ(cs->wiring().ThingKindText->text, "Town_1");
    // A box dropped now pays as the chopstick.
    cs->RanadomBoxAppear();
    engine->Frame();
    RandomBoxMoveManager& box = *Boxes().back();
    EXPECT_EQ(box.GetComponent<eng::Text>()->text, "Town_1");
    Pick(box, 2);
    Press("TakeButton");
    EXPECT_EQ(d->gold(), 900.0);

    // A new play screen has no earlier kind: with the gold bar current the label is empty.
    Reload();
    d->isChopstick(0);
    d->isGoldBar(1);
    cs->RandomBoxKindDefine();
    EXPECT_EQ(cs->RandomBoxKind, "");
    EXPECT_EQ(cs->wiring().ThingKindText->text, "");
}

TEST_F(RandomBoxTest, ATapOnTheBoxOpensThePanelAndRemovesTheBox) {
    d->chopstickReward(100);
    const eng::Ref<eng::GameObject> go(Drop().gameObject());
    // One second lets the thrown box come down before the tap is aimed at its centre.
    Frames(60);
    const int clicks = Sounds(eng::AudioOp::Play, "click02");
    // This tap goes through the input and the hit test, unlike Pick(), so it also shows that the
    // box can be reached where it lies.
    TapOn(*go);
    EXPECT_FALSE(go);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Sounds(eng::AudioOp::Play, "click02"), clicks + 1);
    EXPECT_EQ(RandomBoxMoveManager::randomBoxStaticGoldReward, 300.0);
}

TEST_F(RandomBoxTest, TheCatcherAndTheMinuteRemoveABoxWithoutPaying) {
    const eng::Ref<eng::GameObject> falling(Drop().gameObject());
    // Off the end of the ground: it falls into the catcher.
    falling->SetWorldPosition({6.0f, 0.0f, 0.0f});
    Frames(2 * 60);
    EXPECT_FALSE(falling);

    const eng::Ref<eng::GameObject> lying(Drop().gameObject());
    // The box is still there after 59 seconds. The next 62 frames carry it just past the full
    // minute, which brackets the moment of removal.
    Frames(59 * 60);
    EXPECT_TRUE(lying);
    Frames(60 + 2);
    EXPECT_FALSE(lying);
    EXPECT_EQ(d->gold(), 600.0);
    EXPECT_EQ(d->gem(), 50);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(RandomBoxMoveManager::randomBoxStaticGoldReward, 0.0);
}

TEST_F(RandomBoxTest, TheSceneHoldsTheTemplateTheHiddenPanelTheGroundAndTheCatcher) {
    ASSERT_TRUE(cs->wiring().RandomBox);
    EXPECT_TRUE(cs->wiring().RandomBox->IsTemplate());
    // The label and the template share one text component, which is why the text written on the
    // label before a drop appears on the new box.
    EXPECT_EQ(cs->wiring().RandomBox->GetComponent<eng::Text>(), cs->wiring().ThingKindText.get());
    EXPECT_NE(cs->wiring().RandomBox->GetComponent<eng::Rigidbody2D>(), nullptr);
    EXPECT_FALSE(PanelOpen());
    eng::GameObject* catcher = engine->FindWithTag("DestroyBox");
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->name(), "DestroyBox");
    EXPECT_LT(eng::WorldToCanvas(catcher->WorldPosition()).y, 1e4f);
    // Canvas y grows downwards, so the catcher lies below the lower edge at 1280, where a falling
    // box is already out of sight.
    EXPECT_GT(eng::WorldToCanvas(catcher->WorldPosition()).y, 1280.0f);
    // Anchor above the thing's top edge.
    const eng::Rect thing = cs->wiring().Thing->gameObject().WorldRect();
    const eng::Vec2 anchor = eng::WorldToCanvas(cs->wiring().RandomBoxPos->WorldPosition());
    EXPECT_LT(anchor.y, thing.y);
    EXPECT_GT(anchor.x, thing.x);
    EXPECT_LT(anchor.x, thing.x + thing.w);
}

TEST_F(RandomBoxTest, ABreakDropsABoxLabelledWithTheBrokenThing) {
    d->chopstickMaxHp(1);
    // The new maximum takes effect in a frame, so one has to pass before the tap. With 1 hit point
    // left, a single tap breaks the thing.
    engine->Frame();
    Tap();
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetComponent<eng::Text>()->text, "Town_1");
}
