/*
 * Starts the title scene on an engine of its own and checks first-run defaults, the terms panel,
 * the start of the game, and the message box and account panels. Each test sets preferences or the
 * system language first and then calls Load, since starting the scene is what fills in missing
 * keys. The engine and its preferences live for the whole test, so a second Load stands for a
 * later start by the same player. A touch only requests the next scene, which replaces the title
 * in the following frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "core/GameSettings.h"
#include "core/TitleAudioManager.h"
#include "frontend/FirstRunDefaults.h"
#include "frontend/SplashUIManager.h"
#include "frontend/TitleManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UtcText.h"
#include "scenes/Scenes.h"

namespace {

// Builds its own engine, without the play fixture, because these tests must control what is stored
// before the first scene starts.
class TitleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        eng::EngineConfig config;
        // Set in the configuration before the engine exists, so the first Load already sees
        // Japanese as the system language.
        config.systemLanguage = "Japanese";
        config.settings = eng::Settings(GameSettings::Table());
        engine = std::make_unique<eng::Engine>(std::move(config));
        // Has to run before Load, which asks for the scene by its name.
        scenes::RegisterScenes(*engine);
    }
    void Load() {
        // Safe to repeat within one test: the title pointer is looked up again each time, as the
        // earlier one belonged to the scene just replaced.
        ASSERT_TRUE(engine->LoadSceneNow("Title"));
        title = engine->FindObjectOfType<TitleManager>();
        ASSERT_NE(title, nullptr);
    }
    void TapOn(const char* name) {
        engine->input().Tap(eng::HitTest::CentreOf(*engine->FindAny(name)));
        // The tap is only queued as input; the frame lets the button react before the caller
        // checks the result.
        engine->Frame();
    }
    bool Shown(const char* name) { return engine->FindAny(name)->activeInHierarchy(); }
    eng::PrefStore& prefs() { return engine->prefs(); }

    std::unique_ptr<eng::Engine> engine;
    TitleManager* title = nullptr;
};

TEST_F(TitleSceneTest, AFirstRunWritesEveryDefaultAndTheSystemLanguage) {
    Load();
    for (const auto& entry : FirstRunDefaults::Table()) {
        EXPECT_TRUE(prefs().HasKey(entry.key)) << entry.key;
    }
    EXPECT_EQ(prefs().GetInt("GameLanguage"), 2);  // Japanese
    EXPECT_EQ(prefs().GetInt("TermsAndConditions"), 1) << "shown at once, so stored as seen";
    EXPECT_EQ(prefs().GetInt("UpgradeMultiplier"), 1);
    EXPECT_EQ(prefs().GetInt("TutorialState"), 0);
    // Not every key has a default: this one must stay absent after a first run.
    EXPECT_FALSE(prefs().HasKey("Clone5_isActive"));
    EXPECT_TRUE(engine->haptics().enabled);
    // The quit time of a run that never quit: now, in the form the away earnings read.
    const auto written = eng::UtcText::Parse(prefs().GetString("closingDateTime"));
    ASSERT_TRUE(written.has_value());
    // Both times are in seconds, and the text is parsed back to a number first. The margin of 5
    // allows for rounding in the text and for time passing during the load.
    EXPECT_LE(std::abs(static_cast<double>(*written) - engine->clock().Now()), 5.0);
}

TEST_F(TitleSceneTest, KeysThatExistKeepTheirValues) {
    prefs().SetInt("TutorialState", 20);
    prefs().SetInt("isHaptic", 0);
    prefs().SetInt("isBGMusic", 0);
    // Language 5 is stored while the system speaks Japanese, which would give 2, so the check
    // below shows that a stored choice wins.
    prefs().SetInt("GameLanguage", 5);
    prefs().SetString("closingDateTime", "2020-01-02 03:04:05");
    prefs().SetInt("TermsAndConditions", 1);
    Load();
    EXPECT_EQ(prefs().GetInt("TutorialState"), 20);
    EXPECT_EQ(prefs().GetInt("isHaptic"), 0);
    EXPECT_FALSE(engine->haptics().enabled) << "an existing switch is not turned on";
    EXPECT_EQ(prefs().GetInt("GameLanguage"), 5);
    EXPECT_EQ(prefs().GetString("closingDateTime"), "2020-01-02 03:04:05");
    EXPECT_FALSE(Shown("TermsAndConditionsPanel"));
    // With the music switched off the title music never starts.
    EXPECT_FALSE(TitleAudioManager::audioManager->audioChallange->isPlaying());
}

TEST_F(TitleSceneTest, ALanguageOutsideTheTenLeavesTheKeyMissing) {
    engine->SetSystemLanguage("");
    Load();
    EXPECT_FALSE(prefs().HasKey("GameLanguage"));
    // A second start must not fill the gap either; the key stays missing while the system language
    // has no number of its own.
    Load();
    EXPECT_FALSE(prefs().HasKey("GameLanguage"));
}

TEST_F(TitleSceneTest, TheTermsPanelShowsOnTheFirstStartOnlyAndAgainAfterAReset) {
    Load();
    EXPECT_TRUE(Shown("TermsAndConditionsPanel"));
    TapOn("TermsCloseButton");
    EXPECT_FALSE(Shown("TermsAndConditionsPanel"));
    Load();
    EXPECT_FALSE(Shown("TermsAndConditionsPanel"));
    // Erasing the preferences also erases the mark that the terms were seen, so the next start
    // counts as a first one: the panel returns and the tutorial state is written as 0 again.
    prefs().DeleteAll();
    Load();
    EXPECT_TRUE(Shown("TermsAndConditionsPanel"));
    EXPECT_EQ(prefs().GetInt("TutorialState"), 0);
}

TEST_F(TitleSceneTest, TheTermsButtonsOpenTheAddressesOfTheSettings) {
    Load();
    TapOn("TermsButton");
    EXPECT_TRUE(engine->webPages().opened.empty()) << "no address: nothing opens";
    ASSERT_TRUE(engine->settings().Set(GameSettings::termsOfServiceAddress.key,
                                       "https://example.org/terms"));
    ASSERT_TRUE(engine->settings().Set(GameSettings::privacyPolicyAddress.key,
                                       "https://example.org/privacy"));
    TapOn("TermsButton");
    EXPECT_EQ(engine->webPages().opened.back(), "https://example.org/terms");
    TapOn("PrivacyPolicyButton");
    EXPECT_EQ(engine->webPages().opened.back(), "https://example.org/privacy");
    // A total of two confirms that the tap made before an address was set left nothing behind to
    // open later.
    EXPECT_EQ(engine->webPages().opened.size(), 2u);
}

TEST_F(TitleSceneTest, TheTitleAnimatesAndATouchLoadsBuildIndexOne) {
    Load();
    EXPECT_EQ(engine->targetFrameRate(), 60);
    auto* animator = engine->FindAny("PlayerAni")->GetComponent<eng::Animator>();
    EXPECT_EQ(animator->TriggerCount("FeverIdleOn_t"), 1);
    eng::AudioSource* music = TitleAudioManager::audioManager->audioChallange.get();
    EXPECT_TRUE(music->isPlaying());

    // The touch-to-start text pulses between 1.0 and just above 1.1.
    float largest = 0.0f;
    float smallest = 2.0f;
    for (int i = 0; i < 120; ++i) {
        engine->Frame();
        const float x = title->SubText->transform.localScale.x;
        largest = std::max(largest, x);
        smallest = std::min(smallest, x);
    }
    EXPECT_GT(largest, 1.1f);
    EXPECT_LT(largest, 1.15f);
    EXPECT_LT(smallest, 1.01f);

    TapOn("TermsCloseButton");
    // Taken while the title still exists. The checks on title and its objects have to come before
    // the next Frame, which swaps the scene and leaves these pointers without an owner.
    eng::GameObject* loading = title->LoadingText.get();
    title->TouchToStart();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(title->SubText->activeSelf());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(title->audioSource->isPlaying()) << "the touch sound with effects on";
    // The pulse is stopped as well as its text hidden, so nothing goes on scaling an object that
    // is about to go.
    EXPECT_EQ(title->RunningCoroutines("SubTextScale"), 0);
    EXPECT_TRUE(engine->SceneLoadPending());
    engine->Frame();
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_EQ(engine->ActiveSceneName(), "GamePlay");
    EXPECT_FALSE(SplashUIManager::instance) << "the title's panels are gone";
}

TEST_F(TitleSceneTest, TouchWithEffectsOffMakesNoSound) {
    // Stored before Load; the missing-key defaults then leave the 0 in place and the touch finds
    // effects off.
    prefs().SetInt("isSFX", 0);
    Load();
    title->TouchToStart();
    EXPECT_FALSE(title->audioSource->isPlaying());
}

TEST_F(TitleSceneTest, TheMessageBoxFadesForOnePointFourSecondsAndRestartsWhenShownAgain) {
    Load();
    SplashUIManager& splash = *SplashUIManager::instance;
    auto* image = splash.Message->GetComponent<eng::Image>();
    auto* text = splash.Message->GetComponentInChildren<eng::Text>(true);
    // The title speaks the stored language (this fixture's first run stores Japanese).
    eng::Localization& words = engine->localization();
    splash.MessagePasswordErrorOn();
    EXPECT_EQ(text->text,
              words.Get("Word_PasswordFormatWrong") + "\n" + words.Get("Word_PasswordMin6Char"));
    engine->RunFrames(30);
    EXPECT_LT(image->color.a, 0.5f);
    // A new message halfway through the fade must put both alphas back to their start, 0.7 for the
    // box and 1.0 for the text, and begin the time again.
    splash.MessageEmailErrorOn();
    EXPECT_EQ(text->text, words.Get("Word_InvalidEmail"));
    EXPECT_FLOAT_EQ(image->color.a, 0.7f);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    // At 60 frames a second, 1.4 seconds are 84 frames. The box is still up after 83 and gone by
    // 86, counted from the second message and not from the first.
    engine->RunFrames(83);
    EXPECT_TRUE(splash.Message->activeSelf());
    engine->RunFrames(3);
    EXPECT_FALSE(splash.Message->activeSelf());
    EXPECT_EQ(splash.isMessageFadeOut, 0);
    // The text is hidden before it is fully clear: it falls from 1.0 to about 0.3, a loss of 0.7
    // in 1.4 seconds.
    EXPECT_NEAR(text->color.a, 0.3f, 0.02f);
}

TEST_F(TitleSceneTest, TheAccountPanelsCloseAsEachButtonSays) {
    Load();
    SplashUIManager& splash = *SplashUIManager::instance;
    // Puts the starting point back before each row: all three panels shown and the key removed.
    // Without it a row would inherit the closed panels and the stored key of the one before.
    auto open = [&] {
        for (auto* p :
             {&splash.signUpMainPanel, &splash.signUpWithEmailPanel, &splash.loginPanel}) {
            (*p)->SetActive(true);
        }
        prefs().DeleteKey("SignupSuccess");
    };
    struct Case {
        void (SplashUIManager::*close)();
        const char* shownAfter;  // sign-up, with e-mail, sign-in
        bool stores;
    };
    // Only the e-mail panel's button leaves the others open, hence "101". Closing without signing
    // up hides the same panels as CloseSignupPanel but is the one case that stores no key.
    for (const Case c : {Case{&SplashUIManager::CloseSignupPanel, "000", true},
                         Case{&SplashUIManager::CloseSignupPanelWithoutSignUp, "000", false},
                         Case{&SplashUIManager::CloseSignupWithEmailPanel, "101", true},
                         Case{&SplashUIManager::CloseLoginPanel, "000", true}}) {
        open();
        (splash.*c.close)();
        std::string shown;
        for (auto* p :
             {&splash.signUpMainPanel, &splash.signUpWithEmailPanel, &splash.loginPanel}) {
            shown += (*p)->activeSelf() ? '1' : '0';
        }
        EXPECT_EQ(shown, c.shownAfter);
        EXPECT_EQ(prefs().HasKey("SignupSuccess"), c.stores);
    }
}

}  // namespace
