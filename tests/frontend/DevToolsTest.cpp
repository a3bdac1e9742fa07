/*
 * Runs the developer tools inside the real GamePlay scene: cheats that write DataCtrl, the panel
 * that triggers them, the background scene load, the physics mover and the developer keys. Start
 * builds an engine whose settings decide whether the tools take effect, and it has to run before a
 * test uses engine or d. Input is queued first and acted on when a frame runs, so the tests queue,
 * run a frame and then check. With the switch off, PlaceTools adds the components by hand to show
 * that they stay inert even when they exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "core/DataCtrl.h"
#include "core/GameSettings.h"
#include "frontend/AsyncLoad.h"
#include "frontend/Cheat.h"
#include "frontend/DevToolPanel.h"
#include "frontend/DynamicPhysicMaterial.h"
#include "frontend/TopMover.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Log.h"
#include "play/ClickScreen.h"
#include "scenes/Scenes.h"

namespace {

const char* const kCheats[] = {
    "CheatGoldM", "CheatGoldB",   "CheatGoldT",   "CheatGoldaa", "CheatPower",   "CheatLEvel2",
    "CheatHp",    "CheatRestore", "CheatDelay",   "CheatLEvel3", "CheatLEvel5",  "CheatLevel12",
    "CheatGoLv",  "CheatLEvel26", "CheatLEvel37", "CheatLEvel4", "CheatGoldBar",
};

// The real play scene on a fresh in-memory store, with the developer switch (and the ad
// freeze keys) as a test asks.
class DevToolsTest : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }

    // Each call makes a new engine, so a test can loop over several switch settings. The settings
    // are filled in before the engine is built, because the config is moved into it, and the
    // scenes are registered before GamePlay is loaded by name.
    void Start(bool developer, bool freezeKeys = false) {
        eng::Log::Reset();
        // Dropped explicitly, since the make_unique assignment below would build the new engine
        // while the old one still existed.
        engine.reset();
        eng::EngineConfig config;
        config.settings = eng::Settings(GameSettings::Table());
        ASSERT_TRUE(config.settings.Set("developer.enabled", developer ? 1.0 : 0.0));
        ASSERT_TRUE(config.settings.Set("ads.freezeKeys", freezeKeys ? 1.0 : 0.0));
        engine = std::make_unique<eng::Engine>(std::move(config));
        scenes::RegisterScenes(*engine);
        engine->LoadSceneNow("GamePlay");
        d = DataCtrl::dataCtrl.get();
        ASSERT_NE(d, nullptr);
    }

    // The developer components placed by hand, for the run where the scene has none.
    eng::GameObject& PlaceTools() {
        auto& go = engine->CreateObject("HandPlaced");
        go.AddComponent<Cheat>();
        go.AddComponent<AsyncLoad>().levelToLoad = "Title";
        go.AddComponent<TopMover>();
        go.AddComponent<DevToolPanel>().panel = &engine->CreateObject("SomePanel");
        engine->Frame();
        return go;
    }

    // The release is queued after the counted frames and gets one more frame to be taken in, so
    // Hold(key, 10) runs 11 frames.
    void Hold(eng::Key key, int frames) {
        engine->input().QueueKeyDown(key);
        engine->RunFrames(static_cast<std::uint64_t>(frames));
        engine->input().QueueKeyUp(key);
        engine->Frame();
    }

    void TapOn(const eng::GameObject& go) {
        engine->input().Tap(eng::HitTest::CentreOf(go));
        engine->Frame();
    }

    std::unique_ptr<eng::Engine> engine;
    // Borrowed from the loaded scene and set once per Start. After a further LoadSceneNow, fetch
    // the instance through DataCtrl::dataCtrl again.
    DataCtrl* d = nullptr;
};

}  // namespace

TEST_F(DevToolsTest, TheCheatsWriteTheStoreWithTheirExactAmounts) {
    Start(true);
    Cheat* cheat = engine->FindObjectOfType<Cheat>();
    ASSERT_NE(cheat, nullptr);
    struct Case {
        const char* method;
        std::function<void(DataCtrl&)> expect;
    };
    // The largest gold amounts carry single-precision rounding: 39999999311872 is the float
    // nearest to 4e13 and 4.0000001015105716e26 the one nearest to 4e26, while 6e7 and 4e10 fit a
    // float exactly. A plain 4e13 in the CheatGoldT case would fail the exact comparison.
    const std::vector<Case> cases = {
        {"CheatGoldM", [](DataCtrl& s) { EXPECT_EQ(s.gold(), 100.0 + 6e7); }},
        {"CheatGoldB", [](DataCtrl& s) { EXPECT_EQ(s.gold(), 100.0 + 4e10); }},
        {"CheatGoldT", [](DataCtrl& s) { EXPECT_EQ(s.gold(), 100.0 + 39999999311872.0); }},
        {"CheatGoldaa",
         [](DataCtrl& s) {
             // Doubles of this size lie about 6.9e10 apart, so the 100 gold set before the call
             // vanishes in the sum. Seventeen digits are enough to tell two doubles apart in a
             // failure message.
             EXPECT_DOUBLE_EQ(s.gold(), 4.0000001015105716e26) << std::setprecision(17) << s.gold();
         }},
        {"CheatPower", [](DataCtrl& s) { EXPECT_EQ(s.addPowerLvLong(), 1000000001LL); }},
        {"CheatLEvel2", [](DataCtrl& s) { EXPECT_EQ(s.addPowerLvLong(), 500001LL); }},
        {"CheatHp",
         [](DataCtrl& s) {
             // The expected value is a float sum too, so it rounds like the stored one: floats
             // near 1e8 are 8 apart, and 100 + 1e8 becomes 100000096. The level below is an
             // integer and keeps its final 1.
             EXPECT_EQ(s.maxHandHp(), 100.0f + 1e8f);
             EXPECT_EQ(s.handHpLvLong(), 100000001LL);
         }},
        {"CheatRestore", [](DataCtrl& s) { EXPECT_EQ(s.handHpRestore(), 1.0f + 1e8f); }},
        {"CheatLEvel3",
         [](DataCtrl& s) {
             EXPECT_EQ(s.thingStage(), 3);
             EXPECT_EQ(s.ThingLv(), 1);
             EXPECT_EQ(s.ThingCount(), 33);
             EXPECT_EQ(s.BgLv(), 1);
         }},
        {"CheatLEvel5",
         [](DataCtrl& s) {
             EXPECT_EQ(s.thingStage(), 5);
             EXPECT_EQ(s.ThingLv(), 5);
             EXPECT_EQ(s.ThingCount(), 55);
         }},
        {"CheatLevel12",
         [](DataCtrl& s) {
             EXPECT_EQ(s.thingStage(), 13);
             EXPECT_EQ(s.ThingCount(), 120);
         }},
        {"CheatGoLv",
         [](DataCtrl& s) {
             EXPECT_EQ(s.thingStage(), 15);
             EXPECT_EQ(s.ThingLv(), 4);
             EXPECT_EQ(s.ThingCount(), 22);
         }},
        {"CheatLEvel26",
         [](DataCtrl& s) {
             EXPECT_EQ(s.thingStage(), 26);
             EXPECT_EQ(s.ThingCount(), 420);
             EXPECT_EQ(s.BgLv(), 2);
         }},
        {"CheatLEvel37",
         [](DataCtrl& s) {
             EXPECT_EQ(s.thingStage(), 46);
             EXPECT_EQ(s.ThingLv(), 2);
             EXPECT_EQ(s.BgLv(), 3);
         }},
        {"CheatLEvel4",
         [](DataCtrl& s) {
             EXPECT_EQ(s.BgLv(), 1);
             // The count was 7 before the call, so 507 means that 500 were added; starting from 0
             // could not tell adding from setting.
             EXPECT_EQ(s.gem(), 507);
         }},
        {"CheatGoldBar", [](DataCtrl& s) { EXPECT_EQ(s.goldBarActivateCount(), 15); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Puts these values back before each cheat, so amounts do not pile up across cases.
        // ThingLv and ThingCount are not reset here and carry over from one case to the next.
        d->gold(100.0);
        d->gem(7);
        d->addPowerLvLong(1);
        d->maxHandHp(100.0f);
        d->handHpLvLong(1);
        d->handHpRestore(1.0f);
        d->BgLv(5);
        d->thingStage(1);
        ASSERT_TRUE(cheat->CallMethod(c.method));
        c.expect(*d);
    }
}

TEST_F(DevToolsTest, TheDelayCheatFlipsTheSpeedsSignAtEveryPress) {
    Start(true);
    Cheat* cheat = engine->FindObjectOfType<Cheat>();
    d->speed(2.0f);
    cheat->CheatDelay();
    // One press multiplies by -0.9: 2 becomes -1.8, then 1.62. The expectations repeat the float
    // products, so they round the same way.
    EXPECT_EQ(d->speed(), 2.0f * -0.9f);
    cheat->CheatDelay();
    EXPECT_EQ(d->speed(), 2.0f * -0.9f * -0.9f) << "0.81 of the start after two presses";
}

TEST_F(DevToolsTest, TheGoldBarCheatLastsUntilThePlaySceneStartsAgain) {
    Start(true);
    engine->FindObjectOfType<Cheat>()->CheatGoldBar();
    EXPECT_EQ(d->goldBarActivateCount(), 15);
    engine->LoadSceneNow("GamePlay");
    EXPECT_EQ(DataCtrl::dataCtrl->goldBarActivateCount(), 300);
}

TEST_F(DevToolsTest, ThePanelOpensFromItsButtonAndItsButtonsCheat) {
    Start(true);
    eng::GameObject* panel = engine->FindAny("DevPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    TapOn(*engine->FindAny("DevButton"));
    ASSERT_TRUE(panel->activeSelf());
    const double before = d->gold();
    TapOn(*engine->FindAny("DevTools/DevPanel/CheatGoldM"));
    EXPECT_EQ(d->gold(), before + 6e7);
    TapOn(*engine->FindAny("DevButton"));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DevToolsTest, WithTheSwitchOffThereAreNoDeveloperObjectsAndPlacedToolsDoNothing) {
    Start(false);
    for (const char* name : {"DevTools", "DevPanel", "DevButton", "DevToolComponents",
                             "DevPhysicsMover", "DevPhysicsWall"}) {
        EXPECT_EQ(engine->FindAny(name), nullptr) << name;
    }
    EXPECT_EQ(engine->FindObjectOfType<Cheat>(true), nullptr);

    eng::GameObject& tools = PlaceTools();
    const eng::Ref<eng::GameObject> toolsAlive(tools);
    // Joins a 0 or 1 per key, for whether prefs holds it, with the current values. The flags catch
    // a cheat that stores an unchanged value under a key that did not exist before.
    const std::string before = [&] {
        std::string s;
        for (const char* key : {"gold", "gem", "speed", "addPowerLvLong", "maxHandHp",
                                "handHpLvLong", "handHpRestore", "thingStage", "ThingLv",
                                "ThingCount", "BgLv", "goldBarActivateCount"}) {
            s += std::to_string(engine->prefs().HasKey(key)) + ",";
        }
        return s + std::to_string(d->gold()) + std::to_string(d->gem()) +
               std::to_string(d->speed()) + std::to_string(d->goldBarActivateCount());
    }();
    for (const char* method : kCheats) ASSERT_TRUE(tools.GetComponent<Cheat>()->CallMethod(method));
    const std::string after = [&] {
        std::string s;
        for (const char* key : {"gold", "gem", "speed", "addPowerLvLong", "maxHandHp",
                                "handHpLvLong", "handHpRestore", "thingStage", "ThingLv",
                                "ThingCount", "BgLv", "goldBarActivateCount"}) {
            s += std::to_string(engine->prefs().HasKey(key)) + ",";
        }
        return s + std::to_string(d->gold()) + std::to_string(d->gem()) +
               std::to_string(d->speed()) + std::to_string(d->goldBarActivateCount());
    }();
    EXPECT_EQ(after, before);

    // The background-load key, the switch button, the movers' keys and the panel button.
    engine->input().QueueKeyPress(eng::Key::A);
    engine->Frame();
    EXPECT_EQ(tools.GetComponent<AsyncLoad>()->loadSync, nullptr);
    tools.GetComponent<AsyncLoad>()->ActivateScene();
    const eng::Vec3 at = tools.WorldPosition();
    Hold(eng::Key::U, 10);
    Hold(eng::Key::R, 10);
    EXPECT_EQ(tools.WorldPosition(), at);
    tools.GetComponent<DevToolPanel>()->TogglePanel();
    EXPECT_TRUE(engine->FindAny("SomePanel")->activeSelf());
    engine->RunFrames(5);
    EXPECT_EQ(engine->ActiveSceneName(), "GamePlay");
    // The scene name alone would miss a reload of GamePlay itself; the Ref turns false once its
    // object is gone.
    EXPECT_TRUE(toolsAlive) << "no scene switch happened";
}

TEST_F(DevToolsTest, TheBackgroundLoadWaitsForItsReleaseAndALaterPressReplacesIt) {
    Start(true);
    // A Ref and not a plain pointer, because the load at the end destroys this component and the
    // test then asks whether it still exists.
    const eng::Ref<AsyncLoad> async(engine->FindObjectOfType<AsyncLoad>());
    ASSERT_TRUE(async);
    async->ActivateScene();  // nothing started yet: nothing happens
    engine->RunFrames(3);
    ASSERT_TRUE(async);

    engine->input().QueueKeyPress(eng::Key::A);
    engine->Frame();
    const auto first = async->loadSync;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->allowSceneActivation);
    engine->RunFrames(30);
    EXPECT_TRUE(async) << "held until released";
    EXPECT_FALSE(first->isDone);

    engine->input().QueueKeyPress(eng::Key::A);
    engine->Frame();
    ASSERT_NE(async->loadSync, first);
    const auto second = async->loadSync;
    // Releases the load that loadSync holds now, which is the second; one frame later it is done
    // and the scene has been replaced.
    async->ActivateScene();
    EXPECT_FALSE(first->allowSceneActivation) << "only the latest load is released";
    engine->Frame();
    EXPECT_TRUE(second->isDone);
    EXPECT_FALSE(async) << "the play scene was loaded again";
    EXPECT_NE(engine->FindObjectOfType<AsyncLoad>(), nullptr);
}

TEST_F(DevToolsTest, AnUnknownSceneStartsNoBackgroundLoad) {
    Start(true);
    const eng::Ref<AsyncLoad> async(engine->FindObjectOfType<AsyncLoad>());
    async->levelToLoad = "Nowhere";
    engine->input().QueueKeyPress(eng::Key::A);
    engine->Frame();
    EXPECT_EQ(async->loadSync, nullptr);
    async->ActivateScene();
    engine->RunFrames(2);
    EXPECT_TRUE(async);
}

TEST_F(DevToolsTest, TheMoverRisesByItsKeysAndTheWallItReachesIsLogged) {
    Start(true);
    eng::GameObject* mover = engine->FindAny("DevPhysicsMover");
    ASSERT_NE(mover, nullptr);
    const float y0 = mover->WorldPosition().y;
    // Ten units a second for each held key. U and R add up, so the first frame gives 2 steps, and
    // the second, with U alone, brings the total to 3.
    const float perFrame = 10.0f * static_cast<float>(eng::Engine::kFrameSeconds);
    engine->input().QueueKeyDown(eng::Key::U);
    engine->input().QueueKeyDown(eng::Key::R);
    engine->Frame();
    EXPECT_NEAR(mover->WorldPosition().y, y0 + 2.0f * perFrame, 1e-4f) << "both keys in one frame";
    engine->input().QueueKeyUp(eng::Key::R);
    engine->Frame();
    EXPECT_NEAR(mover->WorldPosition().y, y0 + 3.0f * perFrame, 1e-4f);
    // Cleared before the run into the wall; doing it after RunFrames would throw away the
    // collision report searched for below.
    eng::Log::Reset();
    engine->RunFrames(20);  // into the wall
    engine->input().QueueKeyUp(eng::Key::U);
    engine->Frame();
    std::vector<std::string> lines;
    for (const eng::LogEntry& e : eng::Log::Peek()) lines.push_back(e.text);
    const auto hit =
        std::find(lines.begin(), lines.end(), "Collision happened with DevPhysicsWall");
    ASSERT_NE(hit, lines.end());
    // The report is read as six consecutive lines, the match and hit[1] to hit[5], so they must
    // exist before they are indexed.
    ASSERT_GE(lines.end() - hit, 6);
    EXPECT_EQ(hit[1], "Tag: devWall");
    EXPECT_EQ(hit[2], "RigidBody: null");
    EXPECT_EQ(hit[3], "Is Trigger: False");
    EXPECT_EQ(hit[4].rfind("Velocity: (", 0), 0U);
    EXPECT_EQ(hit[5].front(), '(');

    const auto* material = mover->GetComponent<DynamicPhysicMaterial>();
    ASSERT_TRUE(material->created());
    EXPECT_EQ(material->pMat.dynamicFriction, 0.5f);
    EXPECT_EQ(material->pMat.frictionCombine, eng::PhysicsMaterialCombine::Minimum);
    EXPECT_EQ(material->pMat.bounciness, 0.5f);
    EXPECT_EQ(material->pMat.bounceCombine, eng::PhysicsMaterialCombine::Maximum);
}

TEST_F(DevToolsTest, TheAdFreezeKeysNeedTheDeveloperSwitchAndTheirOwn) {
    struct Case {
        bool developer;
        bool freezeKeys;
        bool works;
    };
    // P stops time when both switches are on; with either one off the scale stays 1. R then brings
    // 0 back to 1, or leaves 1 as it is. Input is still read at scale 0, otherwise R could not
    // undo the freeze.
    for (const Case c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.developer) + std::to_string(c.freezeKeys));
        Start(c.developer, c.freezeKeys);
        engine->input().QueueKeyPress(eng::Key::P);
        engine->RunFrames(2);
        EXPECT_EQ(engine->timeScale(), c.works ? 0.0f : 1.0f);
        engine->input().QueueKeyPress(eng::Key::R);
        engine->RunFrames(2);
        EXPECT_EQ(engine->timeScale(), 1.0f);
    }
}

TEST_F(DevToolsTest, ThePlayScreensDeveloperKeysNeedTheSwitch) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        Start(developer);
        ClickScreen* cs = ClickScreen::clickScreen.get();
        // Zeroed after Start, so without the switch a final 0 means that neither value was
        // written; with it they become 1 and 1000000.
        d->AllAds(0);
        d->gem(0);
        // Queued as held keys with no release, so they are still down when KeyboardCntl is called
        // by name after the frame.
        engine->input().QueueKeyDown(eng::Key::C);
        engine->input().QueueKeyDown(eng::Key::T);
        engine->Frame();
        ASSERT_TRUE(cs->CallMethod("KeyboardCntl"));
        EXPECT_EQ(d->AllAds(), developer ? 1 : 0);
        EXPECT_EQ(d->gem(), developer ? 1000000 : 0);
    }
}
