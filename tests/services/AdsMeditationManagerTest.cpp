/*
 * Tests the free-gem offer of the play screen: a button opens a panel, its watch button asks for a
 * rewarded video, and a watched video pays 10 gems and starts a cool time that the caption counts
 * down. AdsMeditationManager runs the panel and the countdown, LocalAdMediation plays the videos,
 * and the gems, modes and cool time live in the data object d. The tests move time by running
 * frames, so the order of waits, clicks and checks is part of what they verify. The caption format
 * is checked apart, without an engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/PlayFixture.h"
#include "services/AdManager.h"
#include "services/AdsMeditationManager.h"
#include "services/LocalAdMediation.h"

// The rows sit on the edges of the format. Zero and below give the idle text, minutes appear from
// 60 on, and there is no hour part, so 3600 reads 60 min 0 sec. The largest int splits as 35791394
// * 60 + 7, which shows the split does not overflow.
TEST(AdsMeditationCaptionTest, TheCoolTimeReadsInSecondsThenMinutesAndSeconds) {
    const struct {
        int seconds;
        const char* caption;
    } cases[] = {
        {-5, "Free Gem"},
        {0, "Free Gem"},
        {1, "Waiting\n1 sec"},
        {59, "Waiting\n59 sec"},
        {60, "Waiting\n1 min 0 sec"},
        {124, "Waiting\n2 min 4 sec"},
        {3600, "Waiting\n60 min 0 sec"},
        {2147483647, "Waiting\n35791394 min 7 sec"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdsMeditationManager::CoolTimeCaption(c.seconds), c.caption) << c.seconds;
    }
}

namespace {

class AdsMeditationTest : public PlayTest {
protected:
    // The base SetUp must run first, since it makes the engine and the data object used here. The
    // 5 gems are the baseline of the payment checks: 15 means one payment of 10.
    void SetUp() override {
        PlayTest::SetUp();
        meditation = engine->FindObjectOfType<AdsMeditationManager>();
        service = engine->FindObjectOfType<LocalAdMediation>();
        ASSERT_NE(meditation, nullptr);
        ASSERT_NE(service, nullptr);
        d->gem(5);
    }

    bool PanelOpen() const { return meditation->AdsMeditationPanel->activeSelf(); }
    std::string Caption() const { return meditation->AdsMeditationText->text; }
    // Runs frames at 60 to the second, with the half rounding to the nearest: 3.1 s gives 186
    // frames. These are frames passed, so game time stands still during them while the time scale
    // is 0.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // A running total, so the tests take it before an action and compare the difference after it.
    int Sounds(const char* clip) {
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio())
            .Count(eng::AudioOp::Play, clip);
    }
    // Calls the button's click handler directly, with no pointer or hit test in between. It
    // therefore reaches a button of a closed panel too, which the test of the disarmed button
    // relies on.
    void Press(const char* button) {
        engine->FindAny(std::string("Overlay/AdsMeditationPanel/") + button)
            ->GetComponent<eng::Button>()
            ->OnPointerClick({});
    }

    AdsMeditationManager* meditation = nullptr;
    LocalAdMediation* service = nullptr;
};

}  // namespace

TEST_F(AdsMeditationTest, EveryOutcomeClosesThePanelAndOnlyAWatchedVideoPays) {
    enum class Road { Unavailable, Failed, ClosedEarly, Watched };
    const struct {
        Road road;
        int gems;
    } cases[] = {
        {Road::Unavailable, 5}, {Road::Failed, 5}, {Road::ClosedEarly, 5}, {Road::Watched, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.road));
        d->gem(5);
        // A video is ready 3 s after the service starts and after every show: none yet
        // for the first case.
        if (c.road != Road::Unavailable) Seconds(3.1);
        meditation->AdsMeditationClick();
        ASSERT_TRUE(PanelOpen());
        // Must be set before the press below, which starts the show it applies to.
        if (c.road == Road::Failed) service->SetNextOutcome(LocalAdMediation::Outcome::Fail);
        const int gemSounds = Sounds("gem");
        Press("MeditationWatchButton");
        // The sound answers the press and not the payment: it plays on all four roads, including
        // those that pay nothing.
        EXPECT_EQ(Sounds("gem"), gemSounds + 1);
        if (c.road == Road::ClosedEarly) {
            Frames(1);
            EXPECT_EQ(engine->timeScale(), 0.0f);
            EXPECT_TRUE(PanelOpen()) << "open while the video runs";
            // Ends the running video before its length is up, so it closes without a reward.
            service->CloseVideo();
        } else if (c.road == Road::Watched) {
            // Checked part of the way through; with the 3.1 s below that makes 5.1 s, by which
            // time the video has ended.
            Seconds(2.0);
            EXPECT_EQ(engine->timeScale(), 0.0f);
            EXPECT_EQ(d->gem(), 5) << "nothing before the end";
            Seconds(3.1);
        }
        Frames(8);
        EXPECT_EQ(engine->timeScale(), 1.0f);
        EXPECT_FALSE(PanelOpen());
        EXPECT_EQ(d->gem(), c.gems);
        EXPECT_EQ(d->MeditationCoolTime(), 0) << "the 1 s cool time is counted at once";
        EXPECT_EQ(Caption(), "Free Gem");
    }
}

// A message appears for the value 1 of either mode. The value 2 differs between them: {2, 0, 0} is
// refused in silence, {0, 2, 0} with the sound alone, as is a cool time of 30.
TEST_F(AdsMeditationTest, TheButtonOpensThePanelOnlyOutsideTheModesAndTheCoolTime) {
    const struct {
        int goldBarMode;
        int challenge;
        int coolTime;
        bool opens;
        const char* message;  // nullptr: none
        bool refusedSound;
    } cases[] = {
        {0, 0, 0, true, nullptr, false},
        {1, 0, 0, false, "message: Message_NA_DuringGold", true},
        {2, 0, 0, false, nullptr, false},
        {0, 1, 0, false, "message: Message_NA_DuringChallenge", true},
        {0, 0, 30, false, nullptr, true},
        {0, 2, 0, false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.goldBarMode) + "/" + std::to_string(c.challenge) + "/" +
                     std::to_string(c.coolTime));
        // An earlier row may have opened the panel and counted a click, as the first one does, so
        // both are put back before the next.
        meditation->AdsMeditationPanel->SetActive(false);
        meditation->btnClickNum = 0;
        d->goldBarMode(c.goldBarMode);
        d->isChallange(c.challenge);
        d->MeditationCoolTime(c.coolTime);
        // Emptied just before the click, so the one line expected below can come from nowhere
        // else.
        eng::Log::Reset();
        const int no = Sounds("no");
        meditation->AdsMeditationClick();
        EXPECT_EQ(PanelOpen(), c.opens);
        // The counter arms the watch button. A refused click leaves it at 0, an opening sets it to
        // 1.
        EXPECT_EQ(meditation->btnClickNum, c.opens ? 1 : 0);
        const auto lines = eng::Log::Drain();
        if (c.message) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].text, c.message);
        } else {
            EXPECT_TRUE(lines.empty());
        }
        EXPECT_EQ(Sounds("no"), no + (c.refusedSound ? 1 : 0));
    }
}

TEST_F(AdsMeditationTest, OnePressPerOpeningAndTheNoAdsSettingPaysWithoutAVideo) {
    // Cancel: closed, the cool time untouched, the refused sound.
    d->MeditationCoolTime(0);
    meditation->AdsMeditationClick();
    const int no = Sounds("no");
    Press("MeditationCancelButton");
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Sounds("no"), no + 1);
    EXPECT_EQ(d->MeditationCoolTime(), 0);
    // Taken after the cancel, so the press on the closed panel that follows has to add nothing to
    // it.
    const int gemSounds = Sounds("gem");
    Press("MeditationWatchButton");
    EXPECT_EQ(Sounds("gem"), gemSounds) << "disarmed by the cancel";

    // The no-ads setting pays at once; a second press does nothing at all.
    d->AllAds(1);
    meditation->AdsMeditationClick();
    Press("MeditationWatchButton");
    Press("MeditationWatchButton");
    // One payment on top of the 5 from SetUp; a second press that paid would give 25.
    EXPECT_EQ(d->gem(), 15);
    EXPECT_EQ(Sounds("gem"), gemSounds + 1);
    EXPECT_FALSE(PanelOpen());

    // Another value of the setting: nothing, no sound, the panel stays.
    d->AllAds(2);
    meditation->AdsMeditationClick();
    Press("MeditationWatchButton");
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(d->gem(), 15);
    EXPECT_EQ(Sounds("gem"), gemSounds + 1);
}

TEST_F(AdsMeditationTest, AStoredCoolTimeCountsDownInGameSecondsFromTheStart) {
    d->MeditationCoolTime(125);
    Reload();
    // The pointer from SetUp belongs to the scene before the reload, so the manager is looked up
    // again.
    meditation = engine->FindObjectOfType<AdsMeditationManager>();
    Frames(1);
    EXPECT_EQ(Caption(), "Waiting\n2 min 4 sec") << "the first second is counted at the start";
    // Frozen for an ad, the count stands still.
    engine->SetTimeScale(0.0f);
    Seconds(10.0);
    EXPECT_EQ(d->MeditationCoolTime(), 124);
    engine->SetTimeScale(1.0f);
    // The count stands at 124 and loses 1 per second, so 123 steps fit in here and leave 1. The
    // 0.6 s below bring the 124th.
    Seconds(123.5);
    EXPECT_EQ(Caption(), "Waiting\n1 sec");
    Seconds(0.6);
    EXPECT_EQ(Caption(), "Free Gem");
    // The count sees its 0 at its next step, a second later, and ends.
    EXPECT_EQ(meditation->RunningCoroutines("MeditatoinCoolTimeCount"), 1);
    Seconds(1.0);
    EXPECT_EQ(meditation->RunningCoroutines("MeditatoinCoolTimeCount"), 0);
}

TEST_F(AdsMeditationTest, TwoCountdownsBothStopOnceEitherSeesTheEnd) {
    d->MeditationCoolTime(5);
    // Both take from the same stored value. A single countdown would go from 5 to 4 at the start,
    // then to 3, 2 and 1, and still have 1 left after 3.5 s; two of them reach 0 in that time.
    meditation->StartCoroutine("MeditatoinCoolTimeCount");
    meditation->StartCoroutine("MeditatoinCoolTimeCount");
    EXPECT_EQ(meditation->RunningCoroutines("MeditatoinCoolTimeCount"), 2);
    Seconds(3.5);
    EXPECT_EQ(d->MeditationCoolTime(), 0);
    EXPECT_EQ(meditation->RunningCoroutines("MeditatoinCoolTimeCount"), 0);
}
