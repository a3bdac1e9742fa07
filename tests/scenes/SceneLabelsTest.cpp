/*
 * Checks that captions on scene objects resolve through the localization tables. One test loads
 * the Title and GamePlay scenes with the default configuration and walks their objects; the other
 * writes a two-language folder of its own and follows a single caption through a language change.
 * Both judge the result by the text of the eng::Text that a caption fills.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Engine.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

// Every fixed label of the scenes names a text the English file holds: a missing one
// would show its key on screen.
TEST(SceneLabelsTest, EveryCaptionKeyHasAnEnglishText) {
    eng::Engine engine;
    scenes::RegisterScenes(engine);
    for (const char* scene : {"Title", "GamePlay"}) {
        SCOPED_TRACE(scene);
        // Emptied for each scene, so the Peek below sees what this load logged.
        eng::Log::Reset();
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        int captions = 0;
        engine.ForEachObject([&](eng::GameObject& go) {
            auto* label = go.GetComponent<eng::LocalizedText>();
            if (!label) return;
            ++captions;
            const eng::Text* text = go.GetComponent<eng::Text>();
            ASSERT_NE(text, nullptr) << label->key;
            EXPECT_NE(text->text, label->key) << "no English text for " << label->key;
            EXPECT_FALSE(text->text.empty()) << label->key;
        });
        // Without a single caption the checks inside the walk would never run and the test would
        // pass on nothing.
        EXPECT_GT(captions, 0);
        for (const auto& entry : eng::Log::Peek()) {
            EXPECT_EQ(entry.text.find("Localization: no"), std::string::npos) << entry.text;
        }
    }
}

TEST(SceneLabelsTest, ACaptionTakesTheNewLanguageWhenItIsShownAgain) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("brittle-captions-" + std::to_string(::getpid()));
    fs::create_directories(dir / "lang");
    std::ofstream(dir / "lang" / "English.json") << R"({"Word_Quit": "Quit"})";
    std::ofstream(dir / "lang" / "German.json") << R"({"Word_Quit": "Beenden"})";
    {
        // The engine lives in this inner block, so it is gone before the folder it reads from is
        // removed.
        eng::EngineConfig config;
        config.assetsDir = dir;
        eng::Engine engine(std::move(config));
        auto& go = engine.CreateObject("Button");
        eng::Text& text = scenes::Caption(engine, go, "Word_Quit", 30);
        EXPECT_EQ(text.text, "Quit");

        ASSERT_TRUE(engine.localization().SetLanguage("German"));
        EXPECT_EQ(text.text, "Quit") << "a label on screen keeps its text";
        // Showing the object again is what makes the caption look its key up anew: the text is
        // still Quit after SetLanguage and turns to Beenden after this pair.
        go.SetActive(false);
        go.SetActive(true);
        EXPECT_EQ(text.text, "Beenden");
    }
    fs::remove_all(dir);
}
