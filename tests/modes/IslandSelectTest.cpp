/*
 * Drives the island map by touch: tests open it with its button, tap or drag on town objects and
 * then read back which thing is current, which mark is lit and which player animation is loaded. A
 * tap goes through hit testing, so a town must be scrolled into view and its map shown before it
 * can answer. Whether a choice is accepted depends on the stage, the purchased background, the
 * gold-bar mode and a running challenge, all set in the store beforehand. Refusals are recognised
 * by their log lines and the "no" sound.
 */
#include <string>
#include <vector>

#include "core/DataCtrlProperty.h"
#include "frontend/HomeUIManager.h"
#include "modes/IslandSelect.h"
#include "modes/TownMapScroller.h"
#include "platform/Animator.h"
#include "platform/AudioOut.h"
#include "play/PlayFixture.h"
#include "things/ThingCatalog.h"

namespace {

// Expected after choosing an island1 town while profileimage is 0; the next constant is its
// counterpart for 1.
constexpr const char* kPlayer = "AnimatorController/island1/PlayerAni";
constexpr const char* kSecondPlayer = "AnimatorController/island1Hana/PlayerAni1_Hana";

// The map opened from its home-screen button and its towns tapped as a finger taps them.
class IslandSelectTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        map = engine->FindAny("IslandMap");
        ASSERT_NE(map, nullptr);
        scroller = engine->FindAny("IslandMap/Ground")->GetComponent<TownMapScroller>();
        ASSERT_NE(scroller, nullptr);
    }
    void OpenMap() { TapOn(*engine->FindAny("MapButton")); }
    eng::GameObject& Town(int k) { return *engine->FindAny(ThingCatalog::At(k).townObject); }
    // Scrolls town k into view first, as the player would.
    void TapTown(int k) {
        // The order matters. Scrolling brings the town to where the tap can hit it, and resetting
        // the log just before the tap limits Messages() to what this tap caused.
        scroller->ShowTown(k);
        eng::Log::Reset();
        TapOn(Town(k));
    }
    int Current() const { return ThingCatalog::CurrentIndex(engine->prefs()); }
    // Marks are stored from 0 and towns count from 1, so the mark at position 2 yields town 3.
    // Zero means none is lit, and if several were lit the highest would be returned.
    int Highlighted() const {
        int shown = 0;
        const auto& marks = HomeUIManager::instance->mapTowns;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (marks[i]->activeSelf()) shown = static_cast<int>(i) + 1;
        }
        return shown;
    }
    std::string Controller() const { return player().controller; }
    eng::Animator& player() const {
        return *engine->FindAny("PlayerAni")->GetComponent<eng::Animator>();
    }
    int Sounds(const char* clip) const {
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio())
            .Count(eng::AudioOp::Play, clip);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> keys;
        for (const auto& line : eng::Log::Peek()) {
            const auto at = line.text.find("message: ");
            // Keeps the part after the prefix, which is 9 characters long with its trailing space.
            // Other log lines are ignored.
            if (at != std::string::npos) keys.push_back(line.text.substr(at + 9));
        }
        return keys;
    }

    eng::GameObject* map = nullptr;
    TownMapScroller* scroller = nullptr;
};

TEST_F(IslandSelectTest, TownNamesHaveTwoDigits) {
    struct Case {
        const char* name;
        int index;
    };
    // Object names need exactly two digits from 01 to 46. That is the reverse of the saved tags,
    // where Town_7 is valid and Town_07 is not.
    const Case cases[] = {{"Town_01", 1}, {"Town_46", 46}, {"Town_7", 0},  {"Town_47", 0},
                          {"Town_00", 0}, {"town_01", 0},  {"Town_1a", 0}, {"Town_012", 0}};
    for (const Case& c : cases) EXPECT_EQ(IslandSelect::TownIndex(c.name), c.index) << c.name;
    EXPECT_EQ(ThingCatalog::At(7).townObject, "Town_07");
    for (int k = 1; k <= ThingCatalog::kCount; ++k) EXPECT_EQ(Town(k).tag(), "island");
}

TEST_F(IslandSelectTest, AnUnlockedTownBecomesCurrentWithItsHighlightAndPlayer) {
    d->thingStage(5);
    engine->prefs().SetInt("profileimage", 1);
    // The count sits in the thing's own key; choosing the town must copy it to ThingCount. The
    // combo of 4 set next must drop to 0.
    ThingCatalog::At(3).count->WriteNumber(engine->prefs(), 37);
    d->comboCount(4);
    OpenMap();
    ASSERT_TRUE(map->activeSelf());
    const int clicks = Sounds("click02");

    TapTown(3);
    EXPECT_EQ(Current(), 3);
    EXPECT_EQ(d->ThingCount(), 37);
    EXPECT_EQ(d->comboCount(), 0);
    EXPECT_EQ(Highlighted(), 3);
    EXPECT_EQ(Controller(), kSecondPlayer);
    EXPECT_EQ(Sounds("click02"), clicks + 1);
    EXPECT_EQ(Town(3).GetComponent<IslandSelect>()->pressedTown, "Town_03");
    EXPECT_TRUE(Messages().empty());

    // The town at the stage itself is open; the next one is not, and changes nothing.
    engine->prefs().SetInt("profileimage", 0);
    TapTown(5);
    EXPECT_EQ(Current(), 5);
    EXPECT_EQ(Controller(), kPlayer);
    // Changed before the locked tap on purpose: had the tap reloaded the player, the second
    // controller would show up. The press itself is still recorded in pressedTown.
    engine->prefs().SetInt("profileimage", 1);
    TapTown(6);
    EXPECT_EQ(Current(), 5);
    EXPECT_EQ(Highlighted(), 5);
    EXPECT_EQ(Controller(), kPlayer) << "a locked town leaves the player as it was";
    EXPECT_EQ(Town(6).GetComponent<IslandSelect>()->pressedTown, "Town_06");
}

TEST_F(IslandSelectTest, WithEveryThingClearedEveryTownCanBeChosen) {
    // One past the last thing, so no town is locked by stage. Town 14 also needs the background
    // purchase below, as the refusal test shows.
    d->thingStage(47);
    d->Bg04Purchased(1);
    OpenMap();
    // The jumps go down and up the list and include 14 and 27, where the second and third worlds
    // begin, so a choice cannot depend on the town chosen before it.
    for (int k : {46, 14, 27, 2, 1}) {
        TapTown(k);
        EXPECT_EQ(Current(), k);
        EXPECT_EQ(Highlighted(), k);
    }
}

TEST_F(IslandSelectTest, RefusedSelectionsStillMoveTheHighlightButAChallengeRefusesAll) {
    struct Case {
        const char* what;
        int goldBarMode;
        int challenge;
        int town;
        std::vector<std::string> messages;
        int highlighted;
    };
    // The first two refusals come after the highlight and the player have changed, so both follow
    // the tapped town although the current thing does not. A challenge refuses before either
    // changes. Each row is below or equal to stage 20, so no lock interferes.
    const Case cases[] = {
        {"gold-bar mode", 1, 0, 4, {"Message_NA_DuringGold"}, 4},
        {"the first universe town without its background", 0, 0, 14, {"Message_BuyW2BG"}, 14},
        {"a challenge runs", 0, 1, 4, {"Message_NA_DuringChallenge"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the fixture's setup again for every row, which also looks up the map and the
        // scroller anew. State from one refusal must not reach the next.
        SetUp();
        d->thingStage(20);
        OpenMap();
        // Opening the map lights the current town. Turning all marks off makes 0 mean that the tap
        // moved nothing.
        HomeUIManager::instance->TownHighlightControl(0);
        d->goldBarMode(c.goldBarMode);
        d->isChallange(c.challenge);
        engine->prefs().SetInt("profileimage", 1);
        const int no = Sounds("no");
        TapTown(c.town);
        EXPECT_EQ(Current(), 1);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(Sounds("no"), no + 1);
        EXPECT_EQ(Highlighted(), c.highlighted);
        EXPECT_EQ(Controller() == kSecondPlayer, c.highlighted != 0);
    }
}

TEST_F(IslandSelectTest, OnlyAShownMapTakesTapsAndItsBarCoversTheTowns) {
    d->thingStage(47);
    // Hidden, the towns' colliders are off: the tap lands on the play screen.
    TapOn(Town(2));
    EXPECT_EQ(Current(), 1);

    OpenMap();
    EXPECT_EQ(Highlighted(), 1) << "opening shows the current town";
    // A town scrolled under the title bar (the middle one, clear of the close button)
    // cannot be chosen through it.
    scroller->ScrollBy(eng::HitTest::CentreOf(Town(5)).y - 60.0f);
    // The scroll above moved the town up by its own y minus 60, so its centre is now at y 60,
    // behind the bar. Scrolling back by 100 puts it at 160, where it can be hit.
    TapOn(Town(5));
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(map->activeSelf());
    scroller->ScrollBy(-100.0f);
    TapOn(Town(5));
    EXPECT_EQ(Current(), 5) << "out from under the bar it takes the tap";

    // Closed again by its button, the map is gone with its towns.
    TapOn(*engine->FindAny("IslandMap/TitleBar/CloseButton"));
    EXPECT_FALSE(map->activeSelf());
}

TEST_F(IslandSelectTest, ADragAnywhereOnTheMapScrollsItWithinItsHeight) {
    OpenMap();
    ASSERT_GT(scroller->maxScroll, 0.0f);
    // Town 40 is not the one being dragged, so its shift shows that the whole map moves.
    const float before = eng::HitTest::CentreOf(Town(40)).y;
    eng::Input& in = engine->input();
    const eng::Vec2 start = eng::HitTest::CentreOf(Town(5));
    in.PointerDown(start);
    engine->Frame();
    // Dragging up raises the scroll by the same distance, so 300 up gives 300. The flick then adds
    // 100 for 400, and the drag down takes 250 off for 150.
    in.PointerMove({start.x, start.y - 300.0f});
    engine->Frame();
    in.PointerUp({start.x, start.y - 300.0f});
    engine->Frame();
    EXPECT_FLOAT_EQ(scroller->scroll, 300.0f);
    EXPECT_FLOAT_EQ(eng::HitTest::CentreOf(Town(40)).y, before - 300.0f);
    // A quick flick inside one frame moves it as far, and a drag down moves it back.
    in.PointerDown(start);
    in.PointerMove({start.x, start.y - 100.0f});
    in.PointerUp({start.x, start.y - 100.0f});
    engine->Frame();
    EXPECT_FLOAT_EQ(scroller->scroll, 400.0f);
    in.PointerDown(start);
    engine->Frame();
    in.PointerMove({start.x, start.y + 250.0f});
    in.PointerUp({start.x, start.y + 250.0f});
    engine->Frame();
    EXPECT_FLOAT_EQ(scroller->scroll, 150.0f);

    // Far more than the map's height in either direction, so the scroll has to stop exactly at its
    // two ends.
    scroller->ScrollBy(1e9f);
    EXPECT_EQ(scroller->scroll, scroller->maxScroll);
    EXPECT_LE(eng::HitTest::CentreOf(Town(46)).y, 1280.0f) << "the last town can be reached";
    scroller->ScrollBy(-1e9f);
    EXPECT_EQ(scroller->scroll, 0.0f);
}

TEST_F(IslandSelectTest, LocksShowOnTheTownsBeyondTheStage) {
    d->thingStage(14);
    OpenMap();
    // At stage 14, towns 2 to 14 show no lock and 15 to 46 do. The lock reflects the stage alone:
    // town 14 shows none although its background has not been bought here.
    for (int k = 2; k <= ThingCatalog::kCount; ++k) {
        EXPECT_EQ(Town(k).FindChild("Lock")->activeSelf(), k > 14) << k;
    }
}

}  // namespace
