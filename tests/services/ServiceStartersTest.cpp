/*
 * Checks how the game's scenes start the social and game analytics services, and how those
 * services react to network, platform and scene changes. Make builds the engine without loading a
 * scene, so a test can set the network or platform first; Load then runs the starters and one more
 * frame for the social answer. Both local services record their calls as JSON lines, and the tests
 * compare these lists. A starter in a later scene meets the service that survived from the earlier
 * one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/Scenes.h"
#include "services/FrendleManager.h"
#include "services/GameStateWhileAd.h"
#include "services/LocalGameAnalytics.h"
#include "services/LocalSocialService.h"
#include "services/MetrikInit.h"

namespace fs = std::filesystem;

namespace {

using Calls = std::vector<std::string>;

// The game's scenes with the local social and game-analytics services.
class ServiceStartersTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::Reset(); }
    void TearDown() override {
        engine.reset();
        // The folder is set only when a test asked for one, so an empty path means there is
        // nothing to delete.
        if (!dir.empty()) fs::remove_all(dir);
    }

    void Make(bool failInit = false, bool withDataDir = false) {
        eng::EngineConfig config;
        config.settings = eng::Settings(GameSettings::Table());
        ASSERT_TRUE(config.settings.Set("social.standIn.failInit", failInit ? 1.0 : 0.0));
        if (withDataDir) {
            // The folder is chosen and cleared on the first call only. A later Make in the same
            // test keeps the files, which lets it act as a second run.
            if (dir.empty()) {
                dir =
                    fs::temp_directory_path() / ("brittle-starters-" + std::to_string(::getpid()));
                fs::remove_all(dir);
            }
            config.dataDir = dir;
        }
        engine = std::make_unique<eng::Engine>(std::move(config));
        scenes::RegisterScenes(*engine);
    }
    // A failed load ends only this helper, not the test that called it.
    void Load(const char* scene) {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        engine->Frame();  // the social service answers at the next frame
    }

    // Returns a copy of the calls so far. The service is dereferenced unchecked, so a scene must
    // have been loaded.
    Calls SocialCalls() const {
        return engine->FindObjectOfType<LocalSocialService>(true)->calls().lines();
    }
    Calls AnalyticsCalls() const {
        return engine->FindObjectOfType<LocalGameAnalytics>(true)->calls().lines();
    }
    // Counts entries whose whole text is equal, so a longer message containing the text does not
    // match.
    static int Logged(const std::string& text) {
        const auto lines = eng::Log::Peek();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const eng::LogEntry& e) { return e.text == text; }));
    }

    fs::path dir;
    std::unique_ptr<eng::Engine> engine;
};

const std::string kInit = R"({"call":"init"})";
const std::string kActivate = R"({"call":"activateApp"})";
const std::string kAnalyticsInit = R"({"call":"initialize"})";

}  // namespace

TEST_F(ServiceStartersTest, BothServicesStartWithTheGameAndALaterSceneOnlyActivatesTheApp) {
    Make();
    Load("Title");
    EXPECT_EQ(Logged("Initializing frendle manager..."), 1);
    EXPECT_EQ(SocialCalls(), (Calls{kInit, kActivate}));
    EXPECT_EQ(AnalyticsCalls(), Calls{kAnalyticsInit});
    MetrikInit* first = MetrikInit::_instance.get();
    ASSERT_NE(first, nullptr);

    Load("GamePlay");
    // The second scene adds one activation and no init, because the service is already
    // initialised.
    EXPECT_EQ(SocialCalls(), (Calls{kInit, kActivate, kActivate}));
    EXPECT_EQ(AnalyticsCalls(), Calls{kAnalyticsInit}) << "the copy does not start it again";
    // The instance from the first scene must be the survivor. Were the newcomer to take its place,
    // the analytics would start a second time.
    EXPECT_EQ(MetrikInit::_instance.get(), first);
    EXPECT_EQ(engine->FindObjectsOfType<MetrikInit>(true).size(), 1U) << "the copy removed itself";
    EXPECT_EQ(engine->FindObjectsOfType<FrendleManager>(true).size(), 1U);
    EXPECT_EQ(engine->FindObjectsOfType<LocalSocialService>(true).size(), 1U);
}

TEST_F(ServiceStartersTest, WithoutANetworkTheSocialServiceWaitsForTheNextStarter) {
    Make();
    // Set before the scene loads, since the starter looks at the network while starting up.
    engine->network().SetReachability(eng::Reachability::NotReachable);
    Load("Title");
    // The starter logs its step as done even though no call reached the social service.
    EXPECT_EQ(Logged("SdkInit.Instance.MarkFrendleStepAsDone();"), 1);
    EXPECT_TRUE(SocialCalls().empty());
    EXPECT_EQ(AnalyticsCalls(), Calls{kAnalyticsInit}) << "the game analytics does not wait";

    engine->network().SetReachability(eng::Reachability::ViaCarrierData);
    // The network is back, but no starter runs during these 60 frames, so the service stays
    // untouched until the next scene brings one.
    engine->RunFrames(60);
    EXPECT_TRUE(SocialCalls().empty()) << "nothing retries";
    Load("GamePlay");
    EXPECT_EQ(SocialCalls(), (Calls{kInit, kActivate}));
}

TEST_F(ServiceStartersTest, AFailedStartIsLoggedAndTriedAgainOnlyByTheNextStarter) {
    Make(/*failInit=*/true);
    Load("Title");
    EXPECT_EQ(Logged("Failed to Initialize the Frendle SDK"), 1);
    // A failed init is not followed by an activation.
    EXPECT_EQ(SocialCalls(), Calls{kInit});
    Load("GamePlay");
    // The failure left the service uninitialised, so the next starter tries init again where it
    // would otherwise only activate.
    EXPECT_EQ(SocialCalls(), (Calls{kInit, kInit}));
}

TEST_F(ServiceStartersTest, TheServiceCoveringTheGameStopsGameTimeAndUncoveringRestartsIt) {
    Make();
    Load("GamePlay");
    auto* social = engine->FindObjectOfType<LocalSocialService>(true);
    social->HideGame();
    EXPECT_EQ(engine->timeScale(), 0.0f);
    const double t = engine->time();
    engine->RunFrames(10);
    EXPECT_EQ(engine->time(), t) << "timers stand still";

    // Uncovering overrides an ad freeze as well.
    engine->FindObjectOfType<GameStateWhileAd>()->PauseGame();
    // Two holders have stopped time by now, the cover and the ad freeze. Uncovering sets the scale
    // to 1 outright and does not ask whether the other is still active.
    social->ShowGame();
    EXPECT_EQ(engine->timeScale(), 1.0f);
}

TEST_F(ServiceStartersTest, OnAnIPhoneTheGameAnalyticsStartsAtTheConsentAnswer) {
    Make();
    // The platform has to be set before the load, because the starter chooses then between
    // starting at once and waiting for consent.
    engine->SetPlatform(eng::Engine::Platform::IPhone);
    Load("Title");
    EXPECT_TRUE(AnalyticsCalls().empty());
    auto* analytics = engine->FindObjectOfType<LocalGameAnalytics>(true);
    analytics->AnswerConsent(9);  // no such answer
    EXPECT_TRUE(AnalyticsCalls().empty());
    // Answers 0 to 3 each add an initialize call, so nothing filters out repeats and the count
    // reaches four.
    for (int answer = 0; answer <= 3; ++answer) analytics->AnswerConsent(answer);
    EXPECT_EQ(AnalyticsCalls().size(), 4U) << "each of the four answers starts it";
}

TEST_F(ServiceStartersTest, EventsAndTheConnectionQuestionFollowTheReachability) {
    Make();
    Load("GamePlay");
    FrendleManager* manager = FrendleManager::Instance();
    struct Case {
        eng::Reachability reach;
        bool reachable;
    };
    // The scene was loaded with a connection, so the service is initialised and only the
    // reachability of each case decides whether an event gets through.
    for (const Case c : {Case{eng::Reachability::NotReachable, false},
                         Case{eng::Reachability::ViaCarrierData, true},
                         Case{eng::Reachability::ViaLocalAreaNetwork, true}}) {
        engine->network().SetReachability(c.reach);
        EXPECT_EQ(manager->IsHaveInternectConnection(), c.reachable);
        // Compares against the count just before the event, as the calls of startup and earlier
        // cases stay in the list.
        const std::size_t before = SocialCalls().size();
        manager->LogEvent("levelUp");
        EXPECT_EQ(SocialCalls().size(), before + (c.reachable ? 1 : 0));
    }
    EXPECT_EQ(SocialCalls().back(), R"({"call":"logAppEvent","name":"levelUp"})");
}

TEST_F(ServiceStartersTest, TheCallsAreKeptAsJsonLinesUnderTheDataFolder) {
    Make(false, /*withDataDir=*/true);
    Load("Title");
    // The engine is destroyed before the files are read, so the services are finished with them.
    engine.reset();
    auto read = [](const fs::path& file) {
        Calls lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    EXPECT_EQ(read(dir / "social_calls.jsonl"), (Calls{kInit, kActivate}));
    EXPECT_EQ(read(dir / "game_analytics.jsonl"), Calls{kAnalyticsInit});
    // A second run appends.
    Make(false, true);
    Load("Title");
    engine.reset();
    // Each run writes an init and an activation, so two runs leave four lines. Two would mean the
    // second run had overwritten the first.
    EXPECT_EQ(read(dir / "social_calls.jsonl").size(), 4U);
}
