/*
 * Checks the player-info panel by tapping it: choosing a character, buying the second one for
 * 1,000 gems, and the statistics text. A choice shows in the profile picture, the animator
 * controller and the stored prefs, and ownership in the lock image, so the tests compare these
 * together. Reload starts again from the prefs and so shows what was kept. The statistics follow
 * the data store instead: a test changes the store, runs a frame and then reads the text.
 */
#include <string>

#include "core/DataCtrl.h"
#include "platform/Animator.h"
#include "platform/AudioOut.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"

namespace {

constexpr const char* kFirstController = "AnimatorController/island1/PlayerAni";
constexpr const char* kSecondController = "AnimatorController/island1Hana/PlayerAni1_Hana";

// The player-info panel open, its choices tapped as a player taps them.
class PlayerInfoManagerTest : public PlayTest {
protected:
    // Open taps a button in the scene, so the base set-up has to come first. Reload does not go
    // through here, and the checks after it read the objects without opening the panel again.
    void SetUp() override {
        PlayTest::SetUp();
        Open();
    }
    void Open() { TapOn(*engine->FindAny("ProfileButton")); }
    void Tap(const char* button) { TapOn(*engine->FindAny(button)); }
    std::string Picture() const {
        return engine->FindAny("Overlay/ProfilePanel/ProfileImage")
            ->GetComponent<eng::Image>()
            ->sprite;
    }
    std::string Controller() const {
        return engine->FindAny("PlayerAni")->GetComponent<eng::Animator>()->controller;
    }
    bool Shown(const char* name) const { return engine->FindAny(name)->activeInHierarchy(); }
    // Reads the image's own flag, unlike Shown, so the answer does not depend on whether the panel
    // around it is open.
    bool Locked() const { return engine->FindAny("Char2LockImg")->activeSelf(); }
    // Counts both ways of playing the clip, so the total holds whichever one the code uses.
    int ChangeSounds() const {
        auto& audio = dynamic_cast<eng::RecordingAudioOut&>(engine->audio());
        return audio.Count(eng::AudioOp::Play, "sfx_ChangeCharacter") +
               audio.Count(eng::AudioOp::PlayOneShot, "sfx_ChangeCharacter");
    }
    int GemMessages() const {
        int n = 0;
        for (const auto& line : eng::Log::Peek()) {
            if (line.text.find("message: Message_LackOfGem") != std::string::npos) ++n;
        }
        return n;
    }
    std::string Stats() const {
        return engine->FindAny("BasicInfoText")->GetComponent<eng::Text>()->text;
    }
    // The fallback of -99 is a value no check expects, so a key that was never written fails a
    // comparison with 0 instead of passing as one.
    int Pref(const char* key) const { return engine->prefs().GetInt(key, -99); }
};

TEST_F(PlayerInfoManagerTest, ANewInstallStartsWithTheFirstCharacter) {
    EXPECT_EQ(Pref("profileimage"), 0);
    EXPECT_EQ(Pref("isChar2Purchased"), 0);
    EXPECT_EQ(Picture(), "profile_char1");
    EXPECT_EQ(Controller(), kFirstController);
    EXPECT_TRUE(Locked());
}

TEST_F(PlayerInfoManagerTest, TheSecondCharacterIsBoughtOnceAndKeptAcrossAStart) {
    // One gem below the price: the tap gives the message and neither opens the purchase panel nor
    // plays the change sound.
    d->gem(999);
    eng::Log::Reset();
    const int sounds = ChangeSounds();
    Tap("Char2Button");
    EXPECT_EQ(GemMessages(), 1);
    EXPECT_FALSE(Shown("CharPurchasePanel"));
    EXPECT_EQ(ChangeSounds(), sounds);

    d->gem(1000);
    Tap("Char2Button");
    EXPECT_TRUE(Shown("CharPurchasePanel"));
    EXPECT_EQ(d->gem(), 1000) << "choosing charges nothing";
    // The cancel closes it; open it again and buy.
    Tap("CancelCharButton");
    EXPECT_FALSE(Shown("CharPurchasePanel"));
    Tap("Char2Button");
    Tap("BuyCharButton");
    // The confirmation is what charges: 1,000 - 1,000 = 0. It also selects the new character at
    // once, with no further tap on its button.
    EXPECT_EQ(d->gem(), 0);
    EXPECT_EQ(Pref("isChar2Purchased"), 1);
    EXPECT_EQ(Pref("profileimage"), 1);
    EXPECT_EQ(Picture(), "profile_char2");
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Controller(), kSecondController);
    EXPECT_EQ(ChangeSounds(), sounds + 1);
    EXPECT_TRUE(Shown("CharPurchasePanel")) << "only its cancel closes it";

    // Once owned, a second confirmation charges nothing.
    d->gem(5000);
    Tap("BuyCharButton");
    EXPECT_EQ(d->gem(), 5000);
    Tap("CancelCharButton");

    // Switching back and forth is free.
    Tap("Char1Button");
    EXPECT_EQ(Pref("profileimage"), 0);
    EXPECT_EQ(Picture(), "profile_char1");
    EXPECT_EQ(Controller(), kFirstController);
    Tap("Char2Button");
    EXPECT_EQ(Picture(), "profile_char2");
    EXPECT_EQ(Controller(), kSecondController);
    EXPECT_FALSE(Shown("CharPurchasePanel"));
    EXPECT_EQ(d->gem(), 5000);
    // The total leaves room for one sound from the purchase and one from each of the two switches,
    // 1 + 1 + 1, and none for the repeated confirmation or the cancel.
    EXPECT_EQ(ChangeSounds(), sounds + 3);

    Reload();
    EXPECT_EQ(Picture(), "profile_char2");
    EXPECT_EQ(Controller(), kSecondController);
    EXPECT_FALSE(Locked());
}

TEST_F(PlayerInfoManagerTest, AStoredChoiceOtherThanZeroOrOneShowsTheFirstPicture) {
    // Runs each odd choice both with and without the second character owned, six starts in all, to
    // show that the picture falls back either way while the lock follows ownership alone.
    for (int owned : {0, 1}) {
        for (int stored : {2, -1, 77}) {
            engine->prefs().SetInt("isChar2Purchased", owned);
            engine->prefs().SetInt("profileimage", stored);
            Reload();
            EXPECT_EQ(Picture(), "profile_char1") << stored << ", owned " << owned;
            EXPECT_EQ(Pref("profileimage"), stored) << "left as it is";
            EXPECT_EQ(Locked(), owned == 0);
        }
    }
}

TEST_F(PlayerInfoManagerTest, TheStatisticsFollowTheStore) {
    // The inputs give results that can be followed by hand: power 100 x 3 = 300, restore 10 x 1.5
    // = 15, critical hit 100 x 1.5 = 150. A critical chance of 10 reads as 1.0%, so the store
    // counts in tenths of a percent, and the delay of 0.75 is shown rounded as 0.8.
    d->power(100.0);
    d->glovesBuff(3);
    d->maxHandHp(1234.0f);
    d->handHpRestore(10.0f);
    d->RestoreHpBgBuff(0.5f);
    d->criticalPower(1.5f);
    d->criticalPercentage(10);
    d->speed(0.75f);
    d->skillLv(0);
    d->myGloves(-1);  // keeps the gloves buff as set
    Frames(1);
    // Compares the whole text, which also proves that the skill and combo lines are absent at
    // skill level 0.
    EXPECT_EQ(Stats(),
              "\n\nPower: <color=#FF3C3CFF>300</color>\n"
              "HP: <color=#1ADF00FF>1,234</color>\n"
              "HP restore: <color=#1ADF00FF>+15/s</color>\n"
              "Critical hit: <color=yellow>150 (Power x1.5)</color>\n"
              "Critical chance: <color=yellow>1.0%</color>\n"
              "Destroy delay: <color=#6DCAFFFF>0.8s </color>");

    d->skillLv(3);
    d->comboCountSum(12345);
    Frames(1);
    const std::string stats = Stats();
    // The search text starts at the end of the delay line, so the skill line must follow it
    // directly, with the combos right after.
    EXPECT_NE(stats.find("0.8s </color>\nSkill power: <color=#FF3C3CFF>1,500</color>\n"
                         "Total combos: 12,345"),
              std::string::npos)
        << stats;
    EXPECT_EQ(stats.substr(stats.size() - 6), "12,345") << "nothing after the combos";
}

// The statistics wait while their panel is hidden, whoever hides it, and follow the
// store again in the frame it shows.
TEST_F(PlayerInfoManagerTest, TheStatisticsWaitWhileThePanelIsHidden) {
    // Brings the text up to date first, so that the copy taken next differs from a later one only
    // if the hidden panel was refreshed.
    Frames(1);
    eng::GameObject& panel = *engine->FindAny("ProfilePanel");
    const std::string before = Stats();
    panel.SetActive(false);
    d->maxHandHp(4321.0f);
    // The HP has changed and frames pass, so an unchanged text shows that the refresh was held
    // back and not merely still to come.
    Frames(2);
    EXPECT_EQ(Stats(), before);
    panel.SetActive(true);
    Frames(1);
    EXPECT_NE(Stats().find("HP: <color=#1ADF00FF>4,321</color>"), std::string::npos) << Stats();
}

}  // namespace
