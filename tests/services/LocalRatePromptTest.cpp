/*
 * Checks when the rate dialog appears, using the full play scene and panel openings as the counted
 * events. Start ends the current run and begins another on the same folder, which shows what the
 * prompt stores on disk. The setting is lowered to three events so that a few OpenPanel calls
 * reach it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameSettings.h"
#include "frontend/PanelOnOffManager.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Log.h"
#include "scenes/Scenes.h"
#include "services/LocalRatePrompt.h"

namespace fs = std::filesystem;

namespace {

// The play scene with a data folder of its own and the dialog due at the third event.
class LocalRatePromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        // The name holds only the process id, so tests in one process share the folder and rely on
        // it being cleared before each of them.
        dir = fs::temp_directory_path() / ("brittle-rate-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Start();
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    // A new run on the same data folder.
    void Start() {
        // Ends the old run before the new one reads the folder. The panel and prompt pointers die
        // with it and are fetched again below.
        engine.reset();
        eng::EngineConfig config;
        config.dataDir = dir;
        config.settings = eng::Settings(GameSettings::Table());
        ASSERT_TRUE(config.settings.Set("ratePrompt.atCount", 3.0));
        engine = std::make_unique<eng::Engine>(std::move(config));
        scenes::RegisterScenes(*engine);
        engine->LoadSceneNow("GamePlay");
        panels = PanelOnOffManager::panelOnOffManager.get();
        prompt = engine->FindObjectOfType<LocalRatePrompt>();
        ASSERT_NE(panels, nullptr);
        ASSERT_NE(prompt, nullptr);
    }
    // The panel is dereferenced while hidden too, so the lookup has to find inactive objects.
    bool DialogShown() { return engine->FindAny("RateAppPanel")->activeInHierarchy(); }

    fs::path dir;
    std::unique_ptr<eng::Engine> engine;
    PanelOnOffManager* panels = nullptr;
    LocalRatePrompt* prompt = nullptr;
};

TEST_F(LocalRatePromptTest, TheDialogShowsOnceWhenTheCountReachesTheSetting) {
    panels->OpenPanel(4);
    panels->OpenPanel(77);  // the background panel is not counted
    panels->OpenPanel(4);
    EXPECT_FALSE(DialogShown());
    panels->OpenPanel(4);
    EXPECT_TRUE(DialogShown());

    engine->input().Tap(eng::HitTest::CentreOf(*engine->FindAny("Overlay/RateAppPanel/OkButton")));
    // The tap is only queued, and the frame delivers it to the button.
    engine->Frame();
    EXPECT_FALSE(DialogShown());
    // Four more events would reach a second round of three, so a prompt that merely restarted its
    // count would show up here.
    for (int i = 0; i < 4; ++i) panels->OpenPanel(4);
    EXPECT_FALSE(DialogShown()) << "once only";
}

TEST_F(LocalRatePromptTest, TheCountAndTheShowingOutliveTheRunAndAGameReset) {
    panels->OpenPanel(4);
    panels->OpenPanel(1);
    Start();
    EXPECT_EQ(prompt->eventCount(), 2);
    // Two events are on record. If clearing the preferences wiped them, the next panel would be
    // the first event and not the third, and no dialog would show.
    engine->prefs().DeleteAll();  // the game's own reset leaves the service's record
    panels->OpenPanel(4);
    EXPECT_TRUE(DialogShown());

    Start();
    EXPECT_TRUE(prompt->shown());
    // The count is now past three, so only the stored fact of the showing keeps the dialog away.
    panels->OpenPanel(4);
    EXPECT_FALSE(DialogShown());
}

TEST_F(LocalRatePromptTest, AnUnreadableRecordStartsTheCountAgain) {
    panels->OpenPanel(4);
    panels->OpenPanel(4);
    // The old run is still alive here, so the test also relies on its shutdown not writing the
    // record again over the garbage.
    std::ofstream(dir / "rate_prompt.txt", std::ios::trunc) << "garbage";
    Start();
    EXPECT_EQ(prompt->eventCount(), 0);
    EXPECT_FALSE(prompt->shown());
    // If the two earlier events had survived, this would be the third and would open the dialog.
    panels->OpenPanel(4);
    EXPECT_FALSE(DialogShown());
}

}  // namespace
