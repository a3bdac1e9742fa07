/*
 * Tests the message panel that the challenge manager shows for refusals and notices. A show method
 * sets the label, restores both colours to full strength, activates the panel, raises the fade
 * flag and logs the text keys; after that each frame lowers the two alphas until the panel hides
 * itself. Tests call these methods directly or by name, then step frames and read the image, the
 * label and the flag. The log is shared by all code, so it is reset before a check that expects
 * exact lines. The last test needs no scene and reads the English texts straight from the language
 * folder.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clones/CloneManager.h"
#include "modes/ChallangeMananger.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"
#include "things/ThingUpgrade.h"

namespace {

// Returns the texts of one level in the order logged. Callers compare the whole vector, so an
// extra or repeated line fails as well as a missing one.
std::vector<std::string> Lines(eng::LogLevel level) {
    std::vector<std::string> out;
    for (const auto& entry : eng::Log::Peek()) {
        if (entry.level == level) out.push_back(entry.text);
    }
    return out;
}

}  // namespace

// The hub on the real play scene, with the real English texts.
class MessageHubTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine->Frame();
        hub = ChallangeMananger::challangeManager.get();
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(hub->Message);
        panel = hub->Message.get();
        image = panel->GetComponent<eng::Image>();
        // The panel is hidden at load, so the search has to include inactive objects to find its
        // label.
        label = panel->GetComponentInChildren<eng::Text>(true);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(label, nullptr);
        eng::Log::Reset();
    }
    const std::string& Tr(const char* key) { return engine->localization().Get(key); }
    // The active panel and the fade flag must agree: a visible panel without the flag would stay
    // up, since nothing would fade it.
    bool Shown() const { return panel->activeSelf() && hub->isMessageFadeOut == 1; }
    // Runs frames until the panel goes; the number of frames it took (-1: it stayed).
    int FramesUntilHidden(int limit = 1000) {
        // A frame runs before the first look, so 1 means the very next frame hid the panel, and an
        // already hidden panel also gives 1. The default limit is far above the 84 or so frames of
        // a full fade.
        for (int n = 1; n <= limit; ++n) {
            engine->Frame();
            if (!panel->activeSelf()) return n;
        }
        return -1;
    }

    ChallangeMananger* hub = nullptr;
    eng::GameObject* panel = nullptr;
    eng::Image* image = nullptr;
    eng::Text* label = nullptr;
};

TEST_F(MessageHubTest, ThePanelIsHiddenAtLoadAndDrawnOverEverything) {
    eng::GameObject* overlay = engine->FindAny("Overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(panel->parent(), overlay);
    // Later siblings draw on top, so the panel must stay the last child and the overlay the last
    // root. Anything added after either of them would cover the message.
    EXPECT_EQ(overlay->children().back(), panel) << "the message must draw over every panel";
    EXPECT_EQ(engine->roots().back(), overlay) << "and over the world objects";
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hub->isMessageFadeOut, 0);
    EXPECT_FALSE(image->raycastTarget) << "the message must not swallow taps";
    EXPECT_EQ(engine->FindAny("ChallangeMananger")->tag(), "challangeManager");
    ASSERT_NE(ThingUpgrade::thingUpgrade.get(), nullptr);
    EXPECT_EQ(ThingUpgrade::thingUpgrade->gameObject().name(), "ThingUpgrade");
}

TEST_F(MessageHubTest, AShowIsFullStrengthAtOnceAndFadesOutOverOnePointFourSeconds) {
    hub->MessageGoldLackOn();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->text, "Not enough gold!");
    EXPECT_EQ(image->color, (eng::Color{0.0f, 0.0f, 0.0f, 0.7f}));
    EXPECT_EQ(label->color, (eng::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Lines(eng::LogLevel::Info), std::vector<std::string>{"message: Message_LackOfMoney"});

    // Follow the fade frame by frame: the panel goes at the first frame that finds its
    // alpha at or below 0, not in the frame that takes it there.
    int reachedZero = -1;
    // Remembers the text alpha from the last fading frame, so the hiding frame can be shown to
    // leave it alone.
    float textAlphaThen = 0.0f;
    for (int frame = 1; frame <= 200; ++frame) {
        // Alpha falls by 0.5 a second, about 0.00833 a frame at 60 frames a second. From 0.7 that
        // takes 1.4 s, or 84 frames. The value is read before the frame because the hide decision
        // is made on the alpha the frame starts with.
        const float before = image->color.a;
        engine->Frame();
        if (before <= 0.0f) {
            EXPECT_FALSE(panel->activeSelf()) << "frame " << frame;
            EXPECT_EQ(hub->isMessageFadeOut, 0);
            EXPECT_EQ(image->color.a, before) << "the hiding frame changes no colour";
            EXPECT_EQ(label->color.a, textAlphaThen);
            // The current frame only hides the panel; the one before it took the alpha to 0 or
            // below. The check further down allows 1.5 frames, as 84 rounded float steps may end
            // slightly early or late.
            reachedZero = frame - 1;
            break;
        }
        ASSERT_TRUE(Shown()) << "frame " << frame;
        EXPECT_NEAR(before - image->color.a, 0.5f / 60.0f, 1e-6f);
        textAlphaThen = label->color.a;
    }
    ASSERT_GT(reachedZero, 0);
    EXPECT_NEAR(reachedZero / 60.0, 1.4, 1.5 / 60.0);
    // The text loses the same 0.7 as the panel but starts at 1, so it stops near 0.3 when the
    // panel goes.
    EXPECT_NEAR(textAlphaThen, 0.3f, 0.01f) << "the text never fades out fully";
    EXPECT_EQ(image->color.r, 0.0f);
    EXPECT_EQ(label->color.r, 1.0f) << "only alpha fades";
    EXPECT_EQ(label->color.b, 1.0f);

    // Hidden, the text keeps its faded alpha until the next show restores white.
    engine->RunFrames(30);
    EXPECT_NEAR(label->color.a, 0.3f, 0.01f);
    hub->MessageGemLackOn();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->text, "Not enough gems!");
    EXPECT_EQ(label->color, (eng::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(image->color.a, 0.7f);
}

TEST_F(MessageHubTest, ASecondMessageReplacesTheFirstAndGetsAFullFadeOfItsOwn) {
    hub->MessageGoldLackOn();
    engine->RunFrames(30);
    EXPECT_LT(image->color.a, 0.7f);
    hub->MessageNotGoldBarMode();
    EXPECT_EQ(label->text, Tr("Message_NA_DuringGold"));
    // Half a second had passed, which left about 0.45. The jump back to exactly 0.7 shows that a
    // new show restarts the fade and does not continue the old one.
    EXPECT_EQ(image->color.a, 0.7f);
    EXPECT_EQ(label->color.a, 1.0f);
    // The first message alone would have gone 0.9 s from now.
    engine->RunFrames(78);
    EXPECT_TRUE(Shown()) << "1.3 s after the second show";
    // 78 of the 84 frames are used up, so about 6 remain, plus the frame that hides the panel. The
    // range of 6 to 8 leaves room for rounding.
    const int more = FramesUntilHidden();
    EXPECT_GE(more, 6);
    EXPECT_LE(more, 8);
}

TEST_F(MessageHubTest, TimeScaleZeroFreezesTheFadeAndItResumesAfterwards) {
    hub->MessageOn();
    engine->RunFrames(20);
    // Taken after 20 frames and later compared exactly: at time scale 0 a frame must subtract
    // nothing at all.
    const float panelAlpha = image->color.a;
    const float textAlpha = label->color.a;
    engine->SetTimeScale(0.0f);
    engine->RunFrames(600);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(image->color.a, panelAlpha);
    EXPECT_EQ(label->color.a, textAlpha);
    engine->SetTimeScale(1.0f);
    const int rest = FramesUntilHidden();
    // 84 - 20 = 64 frames of fading are left. The upper bound adds the hiding frame and one for
    // rounding.
    EXPECT_GE(rest, 84 - 20);
    EXPECT_LE(rest, 84 - 20 + 2);
}

TEST_F(MessageHubTest, TheLastFadeStepGoesBelowZeroAndThePanelGoesOneFrameLater) {
    hub->MessageOn();
    // Set by hand just above the end, so that one long frame overshoots: 12 / 60 = 0.2 s takes off
    // 0.1, which gives 0.05 - 0.1 = -0.05 for the panel and 1 - 0.1 = 0.9 for the text.
    image->color.a = 0.05f;
    engine->SetTimeScale(12.0f);  // a frame of 0.2 s
    engine->Frame();
    EXPECT_NEAR(image->color.a, -0.05f, 1e-6f) << "nothing is clamped";
    EXPECT_NEAR(label->color.a, 0.9f, 1e-6f);
    EXPECT_TRUE(Shown()) << "the panel stays in the frame that takes it below 0";
    engine->Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hub->isMessageFadeOut, 0);
    EXPECT_NEAR(image->color.a, -0.05f, 1e-6f);

    // An alpha of exactly 0 counts as faded out too.
    engine->SetTimeScale(1.0f);
    hub->MessageOn();
    // The show has just restored 0.7, so 0 must be written after it. The next frame then hides the
    // panel without another fade step.
    image->color.a = 0.0f;
    engine->Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hub->isMessageFadeOut, 0);
}

TEST_F(MessageHubTest, TheMissingBreaksNoticeFollowsTheRefusedThing) {
    struct Case {
        int thing;
        // Fills the required count of the row's own thing. It is empty from thing 27 on, because
        // those things have a text each and no number.
        std::function<void(DataCtrl&)> setQuota;
        const char* key;
        const char* number;  // appended to the text; nullptr: nothing appended
    };
    // The rows cover both ends of each group: 1 and 13, 14 and 26, 27 and 46. Within the first two
    // groups one text is shared and the number comes from the refused thing's own key, so a wrong
    // lookup shows a wrong number.
    const Case cases[] = {
        {5, [](DataCtrl& s) { s.BrickAddCount(300); }, "Message4ThingAdd_Case1_13", "300"},
        {1, [](DataCtrl& s) { s.chopstickAddCount(100); }, "Message4ThingAdd_Case1_13", "100"},
        {13, [](DataCtrl& s) { s.EnemitaniumAddCount(1200); }, "Message4ThingAdd_Case1_13", "1200"},
        {14, [](DataCtrl& s) { s.UniThing01AddCount(700); }, "Message4ThingAdd_Case14_26", "700"},
        {26, [](DataCtrl& s) { s.UniThing13AddCount(2600); }, "Message4ThingAdd_Case14_26", "2600"},
        {27, nullptr, "Message4ThingAdd_Case27_46 (27)", nullptr},
        {30, nullptr, "Message4ThingAdd_Case27_46 (30)", nullptr},
        {46, nullptr, "Message4ThingAdd_Case27_46 (46)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thing);
        eng::Log::Reset();
        if (c.setQuota) c.setQuota(*d);
        // A static field tells the hub which thing was refused, so it must be set before the call;
        // the method takes no argument.
        ThingUpgrade::thingAddCountNum = c.thing;
        hub->MessageForThingAdd();
        std::string expected = Tr(c.key);
        if (c.number) expected += c.number;
        EXPECT_EQ(label->text, expected);
        EXPECT_TRUE(Shown());
        // The log puts a blank between key and number, while the label joins text and number
        // directly because the text brings its own.
        EXPECT_EQ(Lines(eng::LogLevel::Info),
                  std::vector<std::string>{"message: " + std::string(c.key) +
                                           (c.number ? std::string(" ") + c.number : "")});
        EXPECT_TRUE(Lines(eng::LogLevel::Warning).empty());
    }
    EXPECT_EQ(Tr("Message4ThingAdd_Case1_13") + "300", "Needs more breaks! Total needed: 300");
}

TEST_F(MessageHubTest, AnIndexOutsideTheThingsShowsThePreviousTextWithAFreshFade) {
    hub->MessageGoldLackOn();
    const std::string previous = label->text;
    // 0 and 47 lie just outside the things 1 to 46. The hub then writes no text but still shows
    // the panel, so the gold message from before the loop has to survive all three rounds.
    for (int k : {0, 47, -1}) {
        SCOPED_TRACE(k);
        // Hidden and faded, so the show has something to restore.
        FramesUntilHidden();
        ASSERT_FALSE(panel->activeSelf());
        ThingUpgrade::thingAddCountNum = k;
        hub->MessageForThingAdd();
        EXPECT_TRUE(Shown());
        EXPECT_EQ(label->text, previous);
        EXPECT_EQ(image->color.a, 0.7f);
        EXPECT_EQ(label->color.a, 1.0f);
    }
}

TEST_F(MessageHubTest, NumbersFollowTheTextDirectly) {
    struct Case {
        std::function<void()> arrange;
        const char* show;
        std::string expected;
    };
    // The combo need is 100 times the skill level, so 3 gives 300. For 30000000 the product
    // 3000000000 is too large for 32 bits and wraps by 4294967296 to -1294967296. Coins print in
    // full when moderate and in exponent form at 1.5e19. The rows share one scene and run in
    // order: the row expecting 0 coins must stay ahead of those that set the total.
    const Case cases[] = {
        {[&] { d->skillLv(3); }, "MessagegComboLackOn", Tr("Message4ThingAdd_Combo") + "300"},
        {[&] { d->skillLv(0); }, "MessagegComboLackOn", Tr("Message4ThingAdd_Combo") + "0"},
        // A corrupt level wraps like the 32-bit product rather than overflowing.
        {[&] { d->skillLv(30000000); }, "MessagegComboLackOn",
         Tr("Message4ThingAdd_Combo") + "-1294967296"},
        // A fresh save has no quit time: the clones earned nothing while away.
        {[] {}, "MessageEarnedCoinsWhenAway", Tr("CloneMessage_EarnedCoins") + "0"},
        {[&] { SimpleSingleton<CloneManager>::Instance()->totalEarnedCoinsWhenAway = 1234567.25; },
         "MessageEarnedCoinsWhenAway", Tr("CloneMessage_EarnedCoins") + "1234567.25"},
        {[&] { SimpleSingleton<CloneManager>::Instance()->totalEarnedCoinsWhenAway = 1.5e19; },
         "MessageEarnedCoinsWhenAway", Tr("CloneMessage_EarnedCoins") + "1.5E+19"},
        {[] {}, "MessagePasswordErrorOn",
         Tr("Word_PasswordFormatWrong") + "\n" + Tr("Word_PasswordMin6Char")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        c.arrange();
        // The call reports whether the name was found, so an unbound name stops the test here
        // instead of leaving the previous row's text to be compared.
        ASSERT_TRUE(hub->CallMethod(c.show));
        EXPECT_EQ(label->text, c.expected);
        EXPECT_TRUE(Shown());
    }
}

// Every operation answers to its name (buttons bind them so) and shows a text that the
// English file holds: a missing key would show as the key and log a warning.
TEST_F(MessageHubTest, EveryOperationIsBoundByNameAndHasAnEnglishText) {
    struct Case {
        const char* method;
        const char* logged;  // the keys as the log names them
    };
    // Names are matched as strings, so each must agree letter for letter with the one the hub
    // answers to, unusual spellings included. Where a text is built from several parts, the log
    // lists them separated by blanks.
    const Case cases[] = {
        {"MessageGoldLackOn", "Message_LackOfMoney"},
        {"MessageGemLackOn", "Message_LackOfGem"},
        {"MessageNotGoldBarMode", "Message_NA_DuringGold"},
        {"MessageNotMeditation", "Message_NA_DuringChallenge"},
        {"MessageNotReadyGoldBarMode", "Message_GoldBarNotReady"},
        {"MessageOn", "Message_Add10Sec"},
        {"MessageNotPurchaseUniBg", "Message_BuyW2BG"},
        {"MessageNotPurchaseW3Bg", "Message_BuyW3BG"},
        {"MessagegSaving", "Message_SavingGoole"},
        {"MessagegSaveCompleate", "Message_SaveComplete"},
        {"MessagegLoading", "Message_LoadGameData"},
        {"MessagegLoadCompleate", "Message_LoadComplete"},
        {"MessageEmailErrorOn", "Word_InvalidEmail"},
        {"MessagegSkillSpeed", "Message4ThingAdd_SpeedChange"},
        {"MessagegComboLackOn", "Message4ThingAdd_Combo 200"},
        {"MessagePasswordErrorOn", "Word_PasswordFormatWrong Word_PasswordMin6Char"},
        {"MessageEarnedCoinsWhenAway", "CloneMessage_EarnedCoins 0"},
        {"MessagegDoubleBreak", "Message_DoubleBreak"},
        {"MessagegDoubleReward", "Message_DoubleReward"},
        {"MessageNotReadyUniverseMode", "Message_NotYetAvailable"},
        {"MessageNotReadyGodMode", "Message_NotYetAvailable"},
        {"MessageImpossibleUniThingOnEarth", "Message_W2NAW1"},
        {"MessageImpossibleUniThingOnGodLand", "Message_W2NAW3"},
        {"MessageImpossibleEarthThingInUniverse", "Message_W1NAW2"},
        {"MessageImpossibleEarthThingOnGodLand", "Message_W1NAW3"},
        {"MessageImpossibleGodThingOnEarth", "Message_W3NAW1"},
        {"MessageImpossibleGodThingInUniverse", "Message_W3NAW2"},
        {"MessageLoginFail", "Message_GooglePlayFail"},
        {"MessagegLeaderboardFail", "Message_AvailableGoogle"},
        {"MessagegLogin", "Message_SignGoogle"},
    };
    // Gives the combo row its logged number, 2 * 100 = 200.
    d->skillLv(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        eng::Log::Reset();
        // Emptied so that a method which shows the panel without setting a text is caught, instead
        // of passing with the text of the row before.
        label->text.clear();
        ASSERT_TRUE(hub->CallMethod(c.method));
        EXPECT_TRUE(Shown());
        EXPECT_FALSE(label->text.empty());
        EXPECT_EQ(Lines(eng::LogLevel::Info),
                  std::vector<std::string>{"message: " + std::string(c.logged)});
        EXPECT_TRUE(Lines(eng::LogLevel::Warning).empty());
    }
    // The table above leaves out this method because its text depends on the thing. Going through
    // all 46 finds a missing key for any of them by its warning.
    for (int k = 1; k <= 46; ++k) {
        SCOPED_TRACE(k);
        eng::Log::Reset();
        ThingUpgrade::thingAddCountNum = k;
        ASSERT_TRUE(hub->CallMethod("MessageForThingAdd"));
        EXPECT_TRUE(Lines(eng::LogLevel::Warning).empty());
    }
}

// The play screen's other texts, read from the English file the game ships.
TEST(PlayScreenTexts, EnglishHasEveryPlayScreenText) {
    eng::Log::Reset();
    // Built directly on the shipped language folder, whose root comes from a macro set by the
    // build. An empty log right afterwards shows that loading raised no complaint.
    eng::Localization texts(std::filesystem::path(BRITTLE_ASSETS_DIR) / "lang");
    ASSERT_TRUE(eng::Log::Peek().empty());
    for (const char* key :
         {"Word_Destroyed", "Word_Second", "GoldBar_Ready", "SettingsPanel_BtnText_Normal",
          "SettingsPanel_BtnText_Faster", "SettingsPanel_BtnText_Fastest",
          "SettingsPanel_BtnText_ON", "SettingsPanel_BtnText_Minimum", "SettingsPanel_BtnText_OFF",
          "Word_MaximumProbability"}) {
        SCOPED_TRACE(key);
        // A lookup that fails returns the key itself, so a result different from the key means a
        // text was found.
        EXPECT_NE(texts.Get(key), key);
    }
    EXPECT_TRUE(eng::Log::Peek().empty());
    // Put right after a number ("X 1,000 destroyed"), so it brings its own blank.
    EXPECT_EQ(texts.Get("Word_Destroyed").front(), ' ');
}
