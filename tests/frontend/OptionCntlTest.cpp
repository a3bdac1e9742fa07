/*
 * Plays the settings panel on the running play scene: buttons are tapped, then the store (`d`),
 * the saved preferences, the button labels and the recorded audio are read back. SetUp opens the
 * panel, and a test that reloads the scene must call OpenPanel again before it touches the panel.
 * Some tests call OptionCntl's methods directly instead, where the button is hidden or would
 * refuse the value. The sound tests compare counts before and after an action, because the
 * recording also holds what was played earlier.
 */
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "core/GameSettings.h"
#include "frontend/OptionCntl.h"
#include "platform/AudioOut.h"
#include "platform/AudioSource.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"

namespace {

// The settings panel open on the play scene, its buttons pressed as a player presses them.
class OptionCntlTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        OpenPanel();
    }
    void OpenPanel() {
        // Looks the controller up afresh, so a call after Reload replaces the pointer taken from
        // the earlier scene. The assertion ends only this function, so a null pointer is reported
        // here but the calling code still runs on.
        TapOn(*engine->FindAny("SettingsButton"));
        options = engine->FindObjectOfType<OptionCntl>();
        ASSERT_NE(options, nullptr);
    }
    void Press(const char* button) { TapOn(*engine->FindAny(button)); }
    // Reads the child named "Text" without null checks: a misspelt button name crashes the test
    // rather than failing an expectation.
    std::string Label(const char* button) const {
        return engine->FindAny(button)->FindChild("Text")->GetComponent<eng::Text>()->text;
    }
    eng::RecordingAudioOut& Audio() const {
        // The cast is to a reference, so an engine with another kind of audio output throws
        // std::bad_cast here instead of returning zero counts.
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio());
    }
    int Count(eng::AudioOp op, const char* clip) const { return Audio().Count(op, clip); }

    OptionCntl* options = nullptr;
};

TEST_F(OptionCntlTest, EachSwitchFlipsItsValueAndLabelAndIsKeptAcrossRestarts) {
    struct Case {
        const char* button;
        // A plain function pointer is enough because the lambdas in the table capture nothing. The
        // integer switches are cast to float so that one table can hold them beside the shaking
        // strengths.
        float (*value)(const DataCtrl&);
        float on, off;
    };
    const Case cases[] = {
        {"ShakingClickButton", [](const DataCtrl& s) { return s.shakingClick(); }, 0.01f, 0.0f},
        {"ShakingDestroyButton", [](const DataCtrl& s) { return s.shakingDestroy(); }, 0.1f, 0.0f},
        {"SoundEffectButton",
         [](const DataCtrl& s) { return static_cast<float>(s.isEffectSound()); }, 1.0f, 0.0f},
        {"BGMButton", [](const DataCtrl& s) { return static_cast<float>(s.isBGM()); }, 1.0f, 0.0f},
    };
    // Each row starts from on, so a single press must give the off value. For the click shake that
    // is 0.01 to 0.0, with the label going from "On" to "Off".
    for (const Case& c : cases) {
        EXPECT_EQ(c.value(*d), c.on) << c.button;
        EXPECT_EQ(Label(c.button), "On") << c.button;
        Press(c.button);
        EXPECT_EQ(c.value(*d), c.off) << c.button;
        EXPECT_EQ(Label(c.button), "Off") << c.button;
    }
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine->prefs().GetInt("isSFX", -1), 0);
    EXPECT_EQ(engine->prefs().GetInt("isBGMusic", -1), 0);

    // The preference is written behind the panel's back, so CheckHaptic has to run before the
    // press; the switch then starts from on and one press turns it off.
    engine->prefs().SetInt("isHaptic", 1);
    options->CheckHaptic();
    Press("HapticButton");
    EXPECT_FALSE(engine->haptics().enabled);
    EXPECT_EQ(engine->prefs().GetInt("isHaptic", -1), 0);
    EXPECT_EQ(Label("HapticButton"), "Off");

    // Broken pieces run on, minimum, off and back on.
    for (const char* label : {"Minimum", "Off", "On"}) {
        Press("BrokenPartsButton");
        EXPECT_EQ(Label("BrokenPartsButton"), label);
    }
    // Three presses bring the setting full circle, and the stored value for "On" is 2, not 1 as
    // with the sound switches.
    EXPECT_EQ(d->isBrokenPartsRemain(), 2);

    // The four table switches and haptics were left off, so an "Off" label after the reload can
    // only come from what was saved.
    Reload();
    OpenPanel();
    for (const Case& c : cases) EXPECT_EQ(Label(c.button), "Off") << c.button << " after a restart";
    EXPECT_EQ(Label("HapticButton"), "Off");
    EXPECT_FALSE(engine->haptics().enabled);
}

TEST_F(OptionCntlTest, ValuesTheSwitchesDoNotKnowStayAsTheyAre) {
    d->shakingClick(-1.0f);
    d->isEffectSound(2);
    d->isBrokenPartsRemain(3);
    // One frame passes before the labels are read, so the later comparison is with what the panel
    // shows for these odd values and not with the text from before they were set.
    Frames(1);
    const std::string tap = Label("ShakingClickButton");
    const std::string sound = Label("SoundEffectButton");
    const std::string pieces = Label("BrokenPartsButton");
    Press("ShakingClickButton");
    Press("SoundEffectButton");
    Press("BrokenPartsButton");
    EXPECT_EQ(d->shakingClick(), -1.0f);
    EXPECT_EQ(d->isEffectSound(), 2);
    EXPECT_EQ(d->isBrokenPartsRemain(), 3);
    EXPECT_EQ(Label("ShakingClickButton"), tap);
    EXPECT_EQ(Label("SoundEffectButton"), sound);
    EXPECT_EQ(Label("BrokenPartsButton"), pieces);
}

// The click sound obeys the value after the flip, not before it. Switching off therefore adds no
// "click02", and switching on adds exactly one; playing the sound before storing the new value
// would reverse both results.
TEST_F(OptionCntlTest, SwitchingSoundsOffIsSilentAndOnIsHeard) {
    const int before = Count(eng::AudioOp::Play, "click02");
    Press("SoundEffectButton");
    EXPECT_EQ(Count(eng::AudioOp::Play, "click02"), before);
    Press("SoundEffectButton");
    EXPECT_EQ(Count(eng::AudioOp::Play, "click02"), before + 1);
}

TEST_F(OptionCntlTest, MusicComesBackAsTheGameStandsAndGoesWithEveryTrack) {
    struct Case {
        const char* what;
        bool fever;
        int challenge;
        int idlePlays, idlePauses, challengePlays, challengePauses, feverPlays;
    };
    // The numbers are how many plays and pauses one switch-on adds. In a fever the idle and
    // challenge tracks are each played and paused once and the fever track is played, while the
    // other two rows start just one track and pause none.
    const Case cases[] = {
        {"playing", false, 0, 1, 0, 0, 0, 0},
        {"in a challenge", false, 1, 0, 0, 1, 0, 0},
        {"in a fever", true, 0, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // BGMOnOff flips the value, so each row first puts the music back to off; otherwise the
        // second row would switch it off instead of on.
        d->isBGM(0);
        ClickScreen::isFever = c.fever;
        d->isChallange(c.challenge);
        // The order of these five counts must match the order of `expected`, since the two vectors
        // are compared index by index.
        const auto counts = [this] {
            return std::vector<int>{
                Count(eng::AudioOp::Play, "idle"), Count(eng::AudioOp::Pause, "idle"),
                Count(eng::AudioOp::Play, "challange"), Count(eng::AudioOp::Pause, "challange"),
                Count(eng::AudioOp::Play, "fever")};
        };
        const std::vector<int> before = counts();
        options->BGMOnOff();
        const std::vector<int> after = counts();
        const std::vector<int> expected = {c.idlePlays, c.idlePauses, c.challengePlays,
                                           c.challengePauses, c.feverPlays};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(after[i] - before[i], expected[i]) << c.what << " #" << i;
        }
        EXPECT_EQ(d->isBGM(), 1);
        EXPECT_EQ(engine->prefs().GetInt("isBGMusic"), 1);
    }
    // The flag is static and outlives the scene, so it is cleared here rather than left set for
    // whatever runs next.
    ClickScreen::isFever = false;
    // Off stops every track, the gold-bar mode's too.
    AudioManager& music = *AudioManager::audioManager;
    music.AudioGoldBarModePlay();
    music.AudioFeverPlay();
    options->BGMOnOff();
    EXPECT_EQ(d->isBGM(), 0);
    // The list holds addresses, so the loop looks at the manager's own track references and not at
    // copies of them.
    for (auto* track :
         {&music.audioIdle, &music.audioFever, &music.audioChallange, &music.audioGoldBarMode}) {
        EXPECT_FALSE((*track)->isPlaying()) << (*track)->gameObject().name();
    }
}

TEST_F(OptionCntlTest, TheChosenLanguageIsNamedInItsOwnScriptAndComesBackAtStart) {
    EXPECT_EQ(engine->localization().CurrentLanguage(), "English");
    Press("LanguageButton");
    Press("Language3");
    EXPECT_EQ(engine->localization().CurrentLanguage(), "Korean");
    EXPECT_EQ(engine->prefs().GetInt("GameLanguage"), 3);
    EXPECT_EQ(Label("LanguageButton"), "한국어");
    EXPECT_FALSE(engine->FindAny("LanguagePanel")->activeSelf());
    // Every label already on screen follows at once, and so do hidden ones.
    EXPECT_EQ(Label("ShopButton"), engine->localization().Get("Home_Shop"));
    EXPECT_NE(Label("ShopButton"), "Shop");
    EXPECT_EQ(Label("Overlay/AchievementPanel/CloseButton"),
              engine->localization().Get("Word_Close"));
    // Both numbers are called directly, as the panel's buttons are not used for them. A refused
    // number must leave the saved choice and the language in use alone, so the two cannot drift
    // apart.
    for (int outside : {0, 11}) {
        options->LanguageSelector(outside);
        EXPECT_EQ(engine->prefs().GetInt("GameLanguage"), 3) << outside;
        EXPECT_EQ(engine->localization().CurrentLanguage(), "Korean") << outside;
    }
    Reload();
    EXPECT_EQ(engine->localization().CurrentLanguage(), "Korean");
}

TEST_F(OptionCntlTest, TheOpenPanelsLabelsFollowALanguageAndAnotherWriterWithNoStoreChange) {
    ASSERT_EQ(Label("BGMButton"), "On");
    // Neither moves the store: the language alone, and a label written from outside.
    ASSERT_TRUE(engine->localization().SetLanguage("German"));
    // Overwrites a label while the stored switch stays the same. One frame later it must read "An"
    // again, so refreshing labels only when the store changes would not pass.
    engine->FindAny("SoundEffectButton")->FindChild("Text")->GetComponent<eng::Text>()->text = "x";
    engine->Frame();
    EXPECT_EQ(Label("BGMButton"), "An");
    EXPECT_EQ(Label("SoundEffectButton"), "An");
    Press("BGMButton");
    EXPECT_EQ(Label("BGMButton"), "Aus");
}

TEST_F(OptionCntlTest, TheFollowUsGiftIsPaidOnceAndOnlyTheFollowUsAddressOpensAPage) {
    // The settings table has to be in place before Set is called, because the address is stored
    // under one of its keys; the assertion stops the test if the key is refused.
    engine->settings() = eng::Settings(GameSettings::Table());
    ASSERT_TRUE(engine->settings().Set("links.followUs", "https://example.org/brittle"));
    Press("ReviewButton");
    Press("CafeButton");
    EXPECT_TRUE(engine->webPages().opened.empty()) << "those two ask for no address";

    d->gem(7);
    Press("FollowUsButton");
    // The gift is 50 gems on top of the 7 set above: 7 + 50 = 57.
    EXPECT_EQ(d->gem(), 57);
    EXPECT_EQ(engine->prefs().GetInt("InstaFollow"), 1);
    EXPECT_EQ(engine->webPages().opened, std::vector<std::string>{"https://example.org/brittle"});
    EXPECT_FALSE(engine->FindAny("SettingsPanel")->activeSelf());
    EXPECT_FALSE(engine->FindAny("FollowUsButton")->activeSelf());

    const int clicks = Count(eng::AudioOp::Play, "click02");
    // Called directly because the button is hidden by now. With InstaFollow stored, a second call
    // must add no gems, open no page and make no click.
    options->FollowUsOnInstagramBtn();
    EXPECT_EQ(d->gem(), 57);
    EXPECT_EQ(engine->webPages().opened.size(), 1u);
    EXPECT_EQ(Count(eng::AudioOp::Play, "click02"), clicks);
}

TEST_F(OptionCntlTest, TheResetAsksFirstThenErasesEverythingAndGoesToTheTitle) {
    d->gold(12345.0);
    Press("ResetButton");
    ASSERT_TRUE(engine->FindAny("ResetPanel")->activeSelf());
    Press("Overlay/ResetPanel/ResetCancelButton");
    EXPECT_FALSE(engine->FindAny("ResetPanel")->activeSelf());
    EXPECT_EQ(d->gold(), 12345.0);

    Press("ResetButton");
    Press("Overlay/ResetPanel/ResetOKButton");
    // The reset asks for a scene change that takes effect in a later frame, so one frame runs
    // before the active scene is read.
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "Title");
    EXPECT_FALSE(engine->prefs().HasKey("gold"));
}

TEST_F(OptionCntlTest, TheMaintenancePanelOpensAndCloses) {
    Press("BugFixButton");
    ASSERT_TRUE(engine->FindAny("BugFixPanel")->activeSelf());
    // Power is set to 5 so that it can differ from the upgrade level; the fix button then
    // overwrites it with the level converted to a double.
    d->power(5.0);
    Press("Overlay/BugFixPanel/LevelFixButton");
    EXPECT_EQ(d->power(), static_cast<double>(d->addPowerLvLong()));
    Press("Overlay/BugFixPanel/CloseButton");
    EXPECT_FALSE(engine->FindAny("BugFixPanel")->activeSelf());
}

}  // namespace
