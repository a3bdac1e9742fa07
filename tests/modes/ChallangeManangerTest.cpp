#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DataCtrlProperty.h"
#include "core/GameSettings.h"
#include "modes/ChallangeMananger.h"
#include "modes/ChallengeTimeManager.h"
#include "platform/AudioOut.h"
#include "platform/NumberText.h"
#include "platform/Slider.h"
#include "play/PlayFixture.h"
#include "services/AdManager.h"
#include "services/AdwynController.h"
#include "services/IAdModule.h"
#include "services/LocalGameAnalytics.h"
#include "things/ThingCatalog.h"
#include "things/ThingUpgrade.h"

namespace {

// A video module that answers as the test says: at once with the reward or without it.
class AnsweringAdModule : public eng::Component, public IAdModule {
    ENG_COMPONENT(AnsweringAdModule)
public:
    bool earned = true;
    int requests = 0;
    std::string_view Id() const override { return "answering"; }
    bool ShowRewarded(std::function<void(bool)> callback) override {
        ++requests;
        callback(earned);
        return true;
    }
};

// The background panel as the challenge reaches it: by its tag and its operations' names.
class CountingBgPanel : public eng::Component {
    ENG_COMPONENT(CountingBgPanel)
public:
    int bg4 = 0;
    int bg5 = 0;
    static void BindMethods(eng::MethodBinder<CountingBgPanel>& b) {
        b.Method("BG04BtnClick", &CountingBgPanel::BG04BtnClick);
        b.Method("BG05BtnClick", &CountingBgPanel::BG05BtnClick);
    }
    void BG04BtnClick() { ++bg4; }
    void BG05BtnClick() { ++bg5; }
};

}  // namespace

// The real play scene; the player acts through the screen wherever a player would.
class ChallengeTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine->Frame();
        cm = ChallangeMananger::challangeManager.get();
        ASSERT_NE(cm, nullptr);
        prefs = &engine->prefs();
        analytics = engine->FindObjectOfType<LocalGameAnalytics>();
        ASSERT_NE(analytics, nullptr);
    }

    void Press(const char* name) {
        eng::GameObject* go = engine->FindAny(name);
        ASSERT_NE(go, nullptr) << name;
        TapOn(*go);
    }
    bool Shown(const char* name) { return engine->FindAny(name)->activeInHierarchy(); }
    int Played(const char* clip) {
        auto& out = dynamic_cast<eng::RecordingAudioOut&>(engine->audio());
        return out.Count(eng::AudioOp::PlayOneShot, clip) + out.Count(eng::AudioOp::Play, clip);
    }
    // Starts a run with the button and waits out the start panel.
    void StartRun() {
        Press("ChallengeButton");
        ASSERT_EQ(d->isChallange(), 1);
        Frames(211);  // 3.5 s and a frame
        ASSERT_TRUE(cm->isTimeCount);
    }
    // One tap strong enough to break the current thing, then the break's delay.
    void BreakOnce() {
        d->power(1e30);
        Tap();
        Frames(70);
    }
    // A full thing meter, which a hand too weak to survive the thing's blows could not
    // reach: the play screen breaks the thing in the next frame.
    void FillTheMeter() {
        eng::Slider& meter = *cs->wiring().HpSlider;
        meter.SetMaxValue(d->maxHp());  // as a tap sets it
        meter.SetValue(meter.maxValue());
        Frames(2);
    }
    double Stat(const char* thing, const DataCtrlProperty* ThingInfo::*stat) {
        return (ThingCatalog::FindByName(thing)->*stat)->ReadNumber(*prefs);
    }
    // Every thing's level, maximum HP, damage and reward, as stored.
    std::vector<double> AllStats() {
        std::vector<double> v;
        for (const ThingInfo& t : ThingCatalog::All()) {
            for (auto stat :
                 {&ThingInfo::lv, &ThingInfo::maxHp, &ThingInfo::damage, &ThingInfo::reward}) {
                v.push_back((t.*stat)->ReadNumber(*prefs));
            }
        }
        return v;
    }
    int FlagsSet() {
        int n = 0;
        for (const ThingInfo& t : ThingCatalog::All()) n += t.flag->ReadNumber(*prefs) != 0.0;
        return n;
    }
    std::vector<std::string> Events() { return analytics->lines(); }
    std::string Event(const char* status, const char* tag) {
        return std::string("{\"status\":\"") + status + "\",\"name\":\"" + tag + "\"}";
    }

    ChallangeMananger* cm = nullptr;
    eng::PrefStore* prefs = nullptr;
    LocalGameAnalytics* analytics = nullptr;
};

TEST_F(ChallengeTest, AChopstickRunClearedWithThePlainButtonPaysTenTimesAndUnlocksTheLumber) {
    const std::vector<double> before = AllStats();
    const double reward = Stat("Chopstick", &ThingInfo::reward);
    const double gold = d->gold();

    Press("ChallengeButton");
    EXPECT_TRUE(Shown("ChllangeStartPanel"));
    EXPECT_TRUE(Shown("ChallengeTimeText"));
    EXPECT_FALSE(Shown("DestroyCountUI"));
    EXPECT_FALSE(Shown("BottomMenu")) << "hidden from the run's first frame";
    EXPECT_FALSE(Shown("GoldBarButton"));
    EXPECT_EQ(cm->timeCount, 13.0f);
    EXPECT_EQ(Stat("Chopstick", &ThingInfo::maxHp), 10.0) << "the run's own start values";
    EXPECT_EQ(Events(), std::vector<std::string>{Event("start", "Town_1")});
    // The clock stands still on the start panel, which holds off taps.
    Frames(120);
    EXPECT_EQ(cm->timeCount, 13.0f);
    Tap();
    EXPECT_EQ(cs->wiring().HpSlider->value(), 0.0f);
    Frames(90);
    EXPECT_FALSE(Shown("ChllangeStartPanel"));
    EXPECT_TRUE(cm->isTimeCount);

    // Nine counted breaks, each raising the level and its stats and feeding the clock.
    for (int level = 1; level <= 9; ++level) {
        BreakOnce();
        EXPECT_EQ(Stat("Chopstick", &ThingInfo::lv), level + 1);
        EXPECT_EQ(Stat("Chopstick", &ThingInfo::maxHp), 10.0 * (level + 1));
        EXPECT_EQ(Stat("Chopstick", &ThingInfo::damage), level + 1);
        EXPECT_EQ(Stat("Chopstick", &ThingInfo::reward), level + 1 < 3 ? 100 : 100.0 * level);
    }
    // The tenth, at level 10, clears: one more reward step, ten times that to collect.
    BreakOnce();
    EXPECT_FALSE(cm->isTimeCount);
    EXPECT_EQ(d->reward(), 1000.0);
    EXPECT_EQ(cm->clearReward, 10000.0);
    EXPECT_TRUE(Shown("ChllangeClearPanel"));
    EXPECT_EQ(Events().back(), Event("complete", "Town_1"));
    EXPECT_NE(engine->FindAny("ResultText")->GetComponent<eng::Text>()->text.find("10,000</color>"),
              std::string::npos);
    const double beforeCollect = d->gold();

    Press("RewardButton");
    EXPECT_EQ(d->gold(), beforeCollect + 10000.0);
    EXPECT_GT(beforeCollect, gold) << "the breaks themselves paid as usual";
    EXPECT_EQ(d->isChallange(), 0);
    EXPECT_EQ(d->thingStage(), 2);
    EXPECT_EQ(d->DestroyerLv(), 1);
    EXPECT_EQ(d->isLumber(), 1);
    EXPECT_EQ(FlagsSet(), 1);
    EXPECT_EQ(d->LumberLv(), 1);
    EXPECT_EQ(d->ChallangeCoolTime(), 0);
    EXPECT_FALSE(Shown("ChllangeClearPanel"));
    EXPECT_EQ(Stat("Chopstick", &ThingInfo::reward), reward) << "the run's changes undone";
    std::vector<double> after = AllStats();
    EXPECT_EQ(after, before);
    engine->Frame();
    EXPECT_TRUE(Shown("BottomMenu"));
    EXPECT_FALSE(Shown("ChallengeTimeText"));
    EXPECT_TRUE(Shown("DestroyCountUI"));

    // A second press of the collected panel's button pays nothing more.
    const double collected = d->gold();
    cm->RewardBtn();
    EXPECT_EQ(d->gold(), collected);
}

TEST_F(ChallengeTest, TheClearsVideoPaysThirtyTimesWhenWatchedAndTenWhenNot) {
    struct Case {
        const char* name;
        int allAds;
        bool module;  // a module that answers; without one no video is there
        bool earned;
        double times;
        bool lumberCurrent;
    };
    const Case cases[] = {
        {"watched", 0, true, true, 30.0, true},
        {"closed early", 0, true, false, 10.0, false},
        {"no video", 0, false, false, 10.0, false},
        {"no-ads setting", 1, true, true, 30.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        d->AllAds(c.allAds);
        AnsweringAdModule* module = nullptr;
        // The test's module takes the place of the scene's, so the front's request reaches
        // it; without one no video is there.
        eng::GameObject& front = AdManager::Instance()->gameObject();
        if (auto* own = front.GetComponent<AdwynController>()) engine->DestroyImmediate(*own);
        if (c.module) {
            module = &front.AddComponent<AnsweringAdModule>();
            module->earned = c.earned;
        }
        StartRun();
        for (int i = 0; i < 10; ++i) BreakOnce();
        ASSERT_TRUE(Shown("ChllangeClearPanel"));
        const double gold = d->gold();
        Press("VideoRewardButton");
        EXPECT_EQ(d->gold(), gold + c.times * 1000.0);
        EXPECT_EQ(d->thingStage(), 2);
        EXPECT_EQ(d->isChallange(), 0);
        EXPECT_EQ(d->isLumber() == 1, c.lumberCurrent);
        EXPECT_EQ(d->isChopstick() == 1, !c.lumberCurrent);
        EXPECT_FALSE(Shown("ChllangeClearPanel"));
        if (module) {
            EXPECT_EQ(module->requests, c.allAds == 0 ? 1 : 0);
        }
        const double paid = d->gold();
        Frames(400);  // the coins land and pay nothing of their own
        EXPECT_EQ(d->gold(), paid);
    }
}

TEST_F(ChallengeTest, ARunThatTimesOutFailsOnceAndItsButtonEndsItOnce) {
    const std::vector<double> before = AllStats();
    StartRun();
    BreakOnce();  // one counted break: 13 s + 10 s
    EXPECT_EQ(Stat("Chopstick", &ThingInfo::lv), 2);
    Frames(60 * 23);
    EXPECT_TRUE(Shown("ChllangeFailPanel"));
    EXPECT_EQ(cm->timeCount, 0.0f);
    EXPECT_FALSE(cm->isTimeCount);
    EXPECT_EQ(d->isChallange(), 1) << "until the panel's button";
    Frames(120);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{Event("start", "Town_1"), Event("fail", "Town_1")}));

    const double gold = d->gold();
    Press("Overlay/ChllangeFailPanel/OkButton");
    EXPECT_EQ(d->isChallange(), 0);
    EXPECT_FALSE(Shown("ChllangeFailPanel"));
    EXPECT_EQ(d->thingStage(), 1);
    EXPECT_EQ(d->gold(), gold);
    EXPECT_EQ(AllStats(), before);
    const int no = Played("no");
    cm->FailOKBtn();
    EXPECT_EQ(Played("no"), no) << "a second press ends nothing";
}

TEST_F(ChallengeTest, GivingUpOnTheStartPanelPaysNothingAndANewRunWaitsForItsOwnPanel) {
    d->isLumber(1);  // the player plays another thing: the run is still on the stage's
    d->isChopstick(0);
    d->LumberLv(3);
    d->zoomOut(1);
    d->comboCount(5);
    engine->Frame();
    const std::vector<double> before = AllStats();
    Press("ChallengeButton");
    EXPECT_EQ(d->isChopstick(), 1);
    EXPECT_EQ(d->zoomOut(), 0);
    EXPECT_EQ(d->comboCount(), 0);
    EXPECT_EQ(cm->timeCount, 13.0f) << "the challenged thing's limit, not the lumber's";
    Frames(60);
    // The start panel covers the board, not the challenge button.
    Press("ChallengeButton");
    EXPECT_EQ(d->isChallange(), 0);
    EXPECT_EQ(d->ChallangeCoolTime(), 0);
    EXPECT_EQ(AllStats(), before);
    EXPECT_EQ(d->isChopstick(), 1) << "the run ends on the thing it played";
    EXPECT_EQ(d->savedThingKind(), "Town_1");
    EXPECT_EQ(Events().size(), 1u) << "a give-up sends nothing";

    // Started again at once: its clock waits out its own 3.5 s, not the first run's.
    Press("ChallengeButton");
    ASSERT_EQ(d->isChallange(), 1);
    Frames(150);  // past the first run's 3.5 s
    EXPECT_FALSE(cm->isTimeCount);
    EXPECT_EQ(cm->timeCount, 13.0f);
    Frames(62);
    EXPECT_TRUE(cm->isTimeCount);
}

TEST_F(ChallengeTest, ARunLeftByAClosedGameIsUndoneAtTheNextStart) {
    d->isLumber(1);
    d->isChopstick(0);
    d->thingStage(3);
    d->LumberLv(4);
    engine->Frame();
    const std::vector<double> before = AllStats();
    StartRun();
    EXPECT_EQ(d->isBamboo(), 1);
    BreakOnce();
    BreakOnce();
    EXPECT_EQ(Stat("Bamboo", &ThingInfo::lv), 3);

    engine->prefs().Save();
    Reload();
    engine->Frame();
    EXPECT_EQ(d->isChallange(), 0);
    EXPECT_EQ(d->isBamboo(), 1) << "the thing the run was on";
    EXPECT_EQ(FlagsSet(), 1);
    EXPECT_EQ(AllStats(), before);
    EXPECT_EQ(d->thingStage(), 3);
    EXPECT_TRUE(Shown("BottomMenu"));
}

TEST_F(ChallengeTest, ABreakAddsTenSecondsUpToTheLimitAndFifteen) {
    d->thingStage(3);  // Bamboo: 12 s
    StartRun();
    cm->timeCount = 20.0f;
    BreakOnce();
    EXPECT_NEAR(cm->timeCount, 27.0f, 70.0f / 60.0f);
    cm->timeCount = 5.0f;
    cm->TimePlus();
    EXPECT_EQ(cm->timeCount, 15.0f);
}

TEST(ChallengeTimeLimits, EachThingHasItsLimitAndNoThingThirty) {
    const int defaults[] = {13, 22, 12, 14, 30};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(GameSettings::challengeTimeLimits[static_cast<std::size_t>(k - 1)].fallback,
                  defaults[k - 1]);
    }
    ChallengeTimeManager times;
    EXPECT_EQ(times.TimeLimit(46), 30);
    EXPECT_EQ(times.TimeLimit(47), 30);
    EXPECT_EQ(times.TimeLimit(0), 30);
    EXPECT_EQ(times.TimeLimit(48), 30);
    times.SetTimeLimit(48, 5);
    EXPECT_EQ(times.TimeLimit(48), 30);
}

TEST_F(ChallengeTest, TheSettingsFilesLimitsReachTheRun) {
    // A game engine as the apps make it, with the game's settings table.
    engine.reset();
    eng::EngineConfig config;
    config.seed = 7;
    config.settings = eng::Settings(GameSettings::Table());
    engine = std::make_unique<eng::Engine>(std::move(config));
    scenes::RegisterScenes(*engine);
    ASSERT_TRUE(engine->settings().Set("challenge.town1TimeLimit", 40));
    ASSERT_TRUE(engine->settings().Set("challenge.town46TimeLimit", 90));
    ASSERT_FALSE(engine->settings().Set("challenge.town2TimeLimit", 0)) << "a run takes time";
    ASSERT_TRUE(engine->settings().Set("challenge.itemTresholdForChallenge", 3));
    Reload();
    engine->Frame();
    cm = ChallangeMananger::challangeManager.get();
    ThingUpgrade& things = *ThingUpgrade::thingUpgrade;
    EXPECT_EQ(things.itemTresholdForChallenge, 3);
    d->chopstickCount(3);
    things.PrepareChallangeButtonsUI();
    EXPECT_TRUE(things.ChallangeReadyButtons[1]->activeSelf()) << "the next town's";
    Press("ChallengeButton");
    EXPECT_EQ(cm->timeCount, 40.0f);
    Press("ChallengeButton");
    d->thingStage(47);  // past the last thing: the last thing is replayed, on its limit
    Press("ChallengeButton");
    EXPECT_EQ(d->isGodThing20(), 1);
    EXPECT_EQ(cm->timeCount, 90.0f);
}

TEST_F(ChallengeTest, TheButtonRefusesInGoldBarModeAndDuringTheCoolTime) {
    d->goldBarMode(1);
    Press("ChallengeButton");
    EXPECT_EQ(d->isChallange(), 0);
    EXPECT_TRUE(Shown("Overlay/Message"));
    EXPECT_EQ(Played("no"), 1);

    d->goldBarMode(2);
    Press("ChallengeButton");
    EXPECT_EQ(Played("no"), 1) << "nothing at all";

    d->goldBarMode(0);
    d->ChallangeCoolTime(5);
    Press("ChallengeButton");
    EXPECT_EQ(d->isChallange(), 0);
    EXPECT_EQ(Played("no"), 2);
}

TEST_F(ChallengeTest, TheCoolTimeCountsDownInGameTimeAndRestartsInOneCopy) {
    d->ChallangeCoolTime(125);
    Reload();
    cm = ChallangeMananger::challangeManager.get();
    EXPECT_EQ(d->ChallangeCoolTime(), 124) << "one second off at the start";
    Frames(60 * 60);
    EXPECT_EQ(d->ChallangeCoolTime(), 64);
    cm->ChallangeCoolTimeCountStartCoroutine();
    EXPECT_EQ(d->ChallangeCoolTime(), 63);
    EXPECT_EQ(cm->RunningCoroutines("ChallangeCoolTimeCount"), 1);
    Frames(60 * 63 + 1);
    EXPECT_EQ(d->ChallangeCoolTime(), 0);
    Frames(61);
    EXPECT_EQ(cm->RunningCoroutines("ChallangeCoolTimeCount"), 0);
    engine->Frame();
    Press("ChallengeButton");
    EXPECT_EQ(d->isChallange(), 1);
}

TEST_F(ChallengeTest, ExtraTimeIsSoldDuringARunOnly) {
    d->gem(250);
    Press("ChallengeButton");  // shows the button with the run
    engine->Frame();
    // Before the clock runs the run is on: bought on the start panel, the time waits.
    cm->PurchaseExtraTimePlus();
    EXPECT_EQ(d->gem(), 150);
    EXPECT_EQ(cm->timeCount, 28.0f);
    EXPECT_EQ(cm->timeSliderFullAmount, 28.0f);
    EXPECT_TRUE(Shown("ExtraTimeLock"));
    Frames(211);
    // The lock lies over the button: a press there buys nothing more.
    Press("ExtraTimeButton");
    EXPECT_EQ(d->gem(), 150);
    cm->PurchaseExtraTimePlus();  // where the scene lets a second purchase through
    EXPECT_EQ(d->gem(), 50);
    EXPECT_EQ(cm->timeSliderFullAmount, 28.0f);
    cm->PurchaseExtraTimePlus();
    EXPECT_EQ(d->gem(), 50);
    EXPECT_TRUE(Shown("Overlay/Message"));

    // Once the run is decided, or outside one, nothing is sold.
    d->gem(500);
    cm->timeCount = 0.01f;
    engine->Frame();
    ASSERT_TRUE(Shown("ChllangeFailPanel"));
    cm->PurchaseExtraTimePlus();
    EXPECT_EQ(d->gem(), 500);
    Press("Overlay/ChllangeFailPanel/OkButton");
    cm->PurchaseExtraTimePlus();
    EXPECT_EQ(d->gem(), 500);
    EXPECT_EQ(cm->timeCount, 0.0f);
}

TEST_F(ChallengeTest, TheWorldBackgroundsComeWithTheirWorldsStagesOnly) {
    // A counting panel in place of the scene's own.
    while (eng::GameObject* own = engine->FindWithTag("BgSkinManager")) own->SetTag("Untagged");
    auto& panelObject = engine->CreateObject("BgSkinPanel");
    panelObject.SetTag("BgSkinManager");
    auto& panel = panelObject.AddComponent<CountingBgPanel>();
    struct Case {
        int stage;
        int bg4;
        int bg5;
    };
    const Case cases[] = {{12, 0, 0}, {13, 1, 0}, {25, 1, 0}, {26, 0, 0}, {27, 0, 1}, {47, 0, 1}};
    for (const Case& c : cases) {
        d->Bg04Purchased(0);
        d->Bg05Purchased(0);
        d->thingStage(c.stage);
        cm->ChcekFreeBGsToOpen();
        EXPECT_EQ(d->Bg04Purchased(), c.bg4) << "stage " << c.stage;
        EXPECT_EQ(d->Bg05Purchased(), c.bg5) << "stage " << c.stage;
    }
    EXPECT_EQ(panel.bg4, 2) << "each grant selects its background";
    EXPECT_EQ(panel.bg5, 2);
}

TEST_F(ChallengeTest, ClearingStageTwentyFiveWithThePlainButtonGrantsNoGodBackground) {
    // The plain button reads the raised stage: 25 becomes 26, which grants nothing.
    d->thingStage(25);
    d->UniThing12Lv(1);
    StartRun();
    for (int i = 0; i < 4; ++i) FillTheMeter();
    Frames(31);
    ASSERT_TRUE(Shown("ChllangeClearPanel"));
    Press("RewardButton");
    EXPECT_EQ(d->thingStage(), 26);
    EXPECT_EQ(d->Bg05Purchased(), 0);
    EXPECT_EQ(d->Bg04Purchased(), 0);
}

TEST_F(ChallengeTest, LateStagesClearAtTheFirstBreakOnTheLastUniverseThingsReward) {
    d->thingStage(30);  // GodThing04, started at level 2
    for (const ThingInfo& t : ThingCatalog::All()) t.lv->WriteNumber(*prefs, 1.0);
    const double uni13 = Stat("UniThing13", &ThingInfo::reward);
    StartRun();
    EXPECT_EQ(d->isGodThing04(), 1);
    EXPECT_EQ(Stat("GodThing04", &ThingInfo::lv), 2);
    EXPECT_EQ(Stat("GodThing04", &ThingInfo::maxHp), 5e11);
    BreakOnce();
    EXPECT_FALSE(cm->isTimeCount);
    EXPECT_EQ(Stat("UniThing13", &ThingInfo::reward), uni13 + 1e15);
    EXPECT_EQ(cm->clearReward, (uni13 + 1e15) * 10.0);
    Press("RewardButton");
    EXPECT_EQ(Stat("UniThing13", &ThingInfo::reward), uni13);
    EXPECT_EQ(d->thingStage(), 31);
    EXPECT_EQ(d->isGodThing05(), 1);
}

TEST_F(ChallengeTest, TheLastStageReplaysTheLastThingAndRaisesNothing) {
    d->thingStage(47);
    d->DestroyerLv(46);
    StartRun();
    EXPECT_EQ(d->isGodThing20(), 1);
    EXPECT_EQ(Stat("GodThing20", &ThingInfo::maxHp), 1e23);
    BreakOnce();
    ASSERT_TRUE(Shown("ChllangeClearPanel"));
    const double gold = d->gold();
    Press("RewardButton");
    EXPECT_EQ(d->gold(), gold + cm->clearReward);
    EXPECT_EQ(d->thingStage(), 47);
    EXPECT_EQ(d->DestroyerLv(), 46);
}

TEST_F(ChallengeTest, TheClockAndButtonCaptionsTakeTheirForms) {
    auto text = [&](const char* name) {
        return engine->FindAny(name)->GetComponent<eng::Text>()->text;
    };
    struct Clock {
        float seconds;
        const char* shown;
    };
    for (const Clock& c :
         {Clock{10.0f, "<color=red>10.0 s</color>"}, Clock{9.96f, "<color=red>10.0 s</color>"},
          Clock{10.04f, "<color=white>10.0 s</color>"},
          Clock{10.06f, "<color=white>10.1 s</color>"}}) {
        cm->timeCount = c.seconds;
        engine->Frame();
        EXPECT_EQ(text("ChallengeTimeText"), c.shown);
    }
    struct Cool {
        int seconds;
        const char* caption;
    };
    // Set after the frame's cool-time tick, so the caption shows the value written.
    for (const Cool& c : {Cool{125, "Waiting\n2 min 5 s"}, Cool{60, "Waiting\n60 s"},
                          Cool{0, "Challenge\nBreaking King"}}) {
        d->ChallangeCoolTime(c.seconds);
        cm->UpdateBtnText();
        EXPECT_EQ(text("Canvas/ChallengeButton/Text"), c.caption);
    }
    struct Reward {
        double amount;
        const char* ending;
    };
    for (const Reward& r : {Reward{999999, "999,999</color>"}, Reward{2.5e6, "2.5M </color>"},
                            Reward{1e36, "000,000</color>"}}) {
        cm->clearReward = r.amount;
        cm->UpdatClearText();
        const std::string shown = text("ResultText");
        EXPECT_EQ(shown.substr(shown.size() - std::string(r.ending).size()), r.ending);
    }
    d->thingStage(30);
    engine->Frame();
    EXPECT_EQ(text("ChallengeStageText"), "Stage  Gods 4\n<color=yellow>1 / 1</color>");
    d->thingStage(50);
    d->DestroyerLv(60);
    engine->Frame();
    EXPECT_EQ(d->thingStage(), 47);
    EXPECT_EQ(d->DestroyerLv(), 46);
}

TEST_F(ChallengeTest, TheReadySoundPlaysOnceAfterAStoredCoolTimeRunsOut) {
    EXPECT_EQ(Played("sfx_FullEnergy"), 1) << "the first frame found the challenge ready";
    StartRun();
    Press("ChallengeButton");
    Frames(120);
    EXPECT_EQ(Played("sfx_FullEnergy"), 1) << "not after a run";
    d->ChallangeCoolTime(3);
    cm->ChallangeCoolTimeCountStartCoroutine();
    Frames(200);
    EXPECT_EQ(Played("sfx_FullEnergy"), 2);
}

TEST_F(ChallengeTest, WhatTheRunShowsHoldsAgainstOtherWritersAndFollowsTheLanguageAtOnce) {
    auto text = [&](const char* name) {
        return engine->FindAny(name)->GetComponent<eng::Text>()->text;
    };
    eng::GameObject& menu = *engine->FindAny("BottomMenu");
    eng::GameObject& slider = *engine->FindAny("ChallengeTimeSlider");
    StartRun();
    ASSERT_FALSE(menu.activeSelf());
    ASSERT_TRUE(slider.activeSelf());
    // Shown or hidden by some other code in a frame in which the store stays as it was.
    menu.SetActive(true);
    slider.SetActive(false);
    engine->Frame();
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_TRUE(slider.activeSelf());

    // The clock stands, so only the language moves what the texts show.
    cm->isTimeCount = false;
    engine->Frame();
    ASSERT_TRUE(engine->localization().SetLanguage("Japanese"));
    engine->Frame();
    auto& words = engine->localization();
    EXPECT_THAT(text("ChallengeTimeText"), ::testing::HasSubstr(" " + words.Get("Word_Second")));
    EXPECT_EQ(text("Canvas/ChallengeButton/Text"), words.Get("Word_GiveUp"));
    EXPECT_THAT(text("ChallengeStageText"), ::testing::StartsWith(words.Get("Word_Stage")));
    EXPECT_EQ(text("StartTimeText"), words.Get("Word_Start"));

    // The run's flag written from outside: the play screen's menu is back the next frame.
    d->isChallange(0);
    engine->Frame();
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FALSE(slider.activeSelf());
    EXPECT_EQ(cm->timeSliderFullAmount, 13.0f) << "the chopstick's limit again";
}

TEST_F(ChallengeTest, TheCountdownAndTheClockShowTheirFormOfEveryFramesSeconds) {
    auto text = [&](const char* name) {
        return engine->FindAny(name)->GetComponent<eng::Text>()->text;
    };
    auto clock = [](float seconds) {
        return std::string(seconds > 10.0f ? "<color=white>" : "<color=red>") +
               eng::NumberText::Fixed(seconds, 1) + " s</color>";
    };
    // The countdown, frame by frame, through every whole second and its half-way points.
    Press("ChallengeButton");
    while (cm->startTimeCount > 0.0f) {
        const float left = cm->startTimeCount;
        EXPECT_EQ(text("StartTimeText"),
                  left <= 0.5f ? std::string("Start!") : eng::NumberText::Fixed(left, 0))
            << left;
        engine->Frame();
    }
    // The clock at odd values and on the halves between its tenths, each seen from a
    // value that showed the neighbouring tenth the frame before.
    for (const float seconds : {10.05f, 10.04999f, 10.0f, 9.95f, 9.949999f, 0.05f, 0.0499f, -0.0f,
                                99.25f, 99.35f, 12345.65f, 0.15f, 0.25f}) {
        for (const float before : {seconds + 0.1f, seconds - 0.1f, seconds}) {
            cm->timeCount = before;
            cm->isTimeCount = false;
            engine->Frame();
            cm->timeCount = seconds;
            engine->Frame();
            EXPECT_EQ(text("ChallengeTimeText"), clock(seconds)) << seconds << " after " << before;
        }
    }
    // And counting down: every frame's text is the form of that frame's seconds.
    cm->timeCount = 12.0f;
    cm->isTimeCount = true;
    for (int frame = 0; frame < 200; ++frame) {
        engine->Frame();
        EXPECT_EQ(text("ChallengeTimeText"), clock(cm->timeCount)) << cm->timeCount;
    }
}
