/*
 * Checks the zoom button and the view it switches by driving the real play scene one frame at a
 * time. A test stores which thing is current and at what level, lets a frame run, then taps the
 * button and compares the figure's rect, the two text anchors, the button sprite, the sounds and
 * the stored zoom flag. The store is the shared state: helpers and tests write it, and the next
 * frame must bring the view into line. The last test needs no scene and checks the placement
 * arithmetic directly.
 */
#include <string>

#include "core/DataCtrlProperty.h"
#include "platform/Animator.h"
#include "platform/AudioOut.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/View.h"
#include "play/PlayFixture.h"
#include "play/ZoomManager.h"
#include "things/ThingCatalog.h"

namespace {

// The count is a running total, so a test with several presses compares against an earlier count
// or expects the sum. The reference cast throws if the engine's audio output is not the recording
// one.
int Plays(eng::Engine& e, const char* clip) {
    return dynamic_cast<eng::RecordingAudioOut&>(e.audio()).Count(eng::AudioOp::Play, clip);
}

// The figure as the scene lays it out, in the play area's pixels.
constexpr eng::Rect kNormalFigure{20.0f, 380.0f, 220.0f, 340.0f};
// The thing's rect in the same pixels.
constexpr eng::Rect kThing{230.0f, 170.0f, 300.0f, 300.0f};

// Catalogue indices of the four large things. The first test checks the first and last against
// their names, so a reordered catalogue fails there with a clear cause.
constexpr int kUniThing10 = 23;
constexpr int kUniThing11 = 24;
constexpr int kUniThing12 = 25;
constexpr int kUniThing13 = 26;

// Anchors are stored in world units while the expectations are written in pixels, so both
// coordinates are divided by the engine's scale.
eng::Vec3 AnchorAt(float x, float y) {
    return {x / eng::kPixelsPerUnit, y / eng::kPixelsPerUnit, 0.0f};
}

}  // namespace

class ZoomManagerTest : public PlayTest {
protected:
    // The base set-up must come first, since it provides the engine and the wiring used here. A
    // failed assertion here keeps the test body from running with a null pointer.
    void SetUp() override {
        PlayTest::SetUp();
        zoom = engine->FindAny("ZoomManager")->GetComponent<ZoomManager>();
        ASSERT_NE(zoom, nullptr);
        ASSERT_TRUE(zoom->ZoomBtn);
        player = cs->wiring().PlayerAni.get();
        engine->Frame();
    }

    // Makes thing `index` current (0: the gold bar) and lets a frame place the view.
    void MakeCurrent(int index, int level = 1) {
        // Every flag is cleared, the gold bar's separately, before one is set, so exactly one
        // thing is current. The zoom flag is not touched, and levels of other things keep what
        // earlier calls stored.
        eng::PrefStore& prefs = engine->prefs();
        for (const ThingInfo& t : ThingCatalog::All()) t.flag->WriteNumber(prefs, 0.0);
        ThingCatalog::GoldBar().flag->WriteNumber(prefs, 0.0);
        const ThingInfo& t = index == 0 ? ThingCatalog::GoldBar() : ThingCatalog::At(index);
        t.flag->WriteNumber(prefs, 1.0);
        t.lv->WriteNumber(prefs, level);
        engine->Frame();
    }
    void Press() { TapOn(*zoom->ZoomBtn); }
    // Moves everything the view owns out of place, so the next frame must write it all.
    void Scramble() {
        player->rect = {1.0f, 2.0f, 3.0f, 4.0f};
        cs->wiring().DamageTextSpawnPos->transform.localPosition = {9.0f, 9.0f, 0.0f};
        cs->wiring().RewardTextSpawnPos->transform.localPosition = {9.0f, 9.0f, 0.0f};
    }
    std::string ButtonSprite() const { return zoom->ZoomBtn->GetComponent<eng::Image>()->sprite; }
    eng::Animator& Animator() const { return *player->GetComponent<eng::Animator>(); }

    // The normal view is compared exactly. Between the two views the anchors differ only in
    // height, 101 against 255 pixels; their x values stay the same.
    void ExpectNormalView() const {
        EXPECT_EQ(player->rect, kNormalFigure);
        EXPECT_EQ(cs->wiring().DamageTextSpawnPos->transform.localPosition,
                  AnchorAt(177.0f, 101.0f));
        EXPECT_EQ(cs->wiring().RewardTextSpawnPos->transform.localPosition,
                  AnchorAt(-211.0f, 101.0f));
    }
    void ExpectZoomedAnchors() const {
        EXPECT_EQ(cs->wiring().DamageTextSpawnPos->transform.localPosition,
                  AnchorAt(177.0f, 255.0f));
        EXPECT_EQ(cs->wiring().RewardTextSpawnPos->transform.localPosition,
                  AnchorAt(-211.0f, 255.0f));
    }
    // The expected rects are rounded to two decimals, hence the tolerance of 0.01 pixel.
    static void ExpectRect(eng::Rect actual, eng::Rect expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
        EXPECT_NEAR(actual.w, expected.w, 0.01f);
        EXPECT_NEAR(actual.h, expected.h, 0.01f);
    }

    // Both point into the loaded scene, so a test that reloads it must look them up again.
    // ButtonSprite() and Animator() go through them and then follow by themselves.
    ZoomManager* zoom = nullptr;
    eng::GameObject* player = nullptr;
};

TEST_F(ZoomManagerTest, OnlyTheFourLargeThingsShowTheButtonEveryOtherThingIsHeldInTheNormalView) {
    ASSERT_EQ(ThingCatalog::At(kUniThing10).name, "UniThing10");
    ASSERT_EQ(ThingCatalog::At(kUniThing13).name, "UniThing13");
    for (int index = 0; index <= ThingCatalog::kCount; ++index) {
        SCOPED_TRACE(index);
        MakeCurrent(index);
        const bool large = index >= kUniThing10 && index <= kUniThing13;
        EXPECT_EQ(zoom->ZoomBtn->activeSelf(), large);
        if (large) continue;
        // A zoomed flag left over is dropped in the same frame, before the view is
        // written, and the normal view is written again every frame.
        d->zoomOut(1);
        Scramble();
        engine->Frame();
        EXPECT_EQ(d->zoomOut(), 0);
        ExpectNormalView();
        EXPECT_EQ(ButtonSprite(), "btn_icon_reduce");
    }
}

TEST_F(ZoomManagerTest, APressDuringIdleZoomsOutAndASecondOneComesBack) {
    MakeCurrent(kUniThing10, 3);
    ExpectNormalView();
    ASSERT_EQ(d->thingCondition(), 1);

    // No frame is run between the press and the checks, so the tap itself must leave the view
    // already moved.
    Press();
    EXPECT_EQ(d->zoomOut(), 1);
    EXPECT_EQ(Plays(*engine, "click"), 1);
    EXPECT_EQ(ButtonSprite(), "btn_icon_expand");
    ExpectRect(player->rect, {370.24f, 155.78f, 29.62f, 45.77f});
    ExpectZoomedAnchors();
    // The view is held there frame after frame.
    Scramble();
    engine->Frame();
    ExpectRect(player->rect, {370.24f, 155.78f, 29.62f, 45.77f});
    ExpectZoomedAnchors();

    Press();
    EXPECT_EQ(d->zoomOut(), 0);
    EXPECT_EQ(Plays(*engine, "click"), 2);
    EXPECT_EQ(ButtonSprite(), "btn_icon_reduce");
    ExpectNormalView();
}

TEST_F(ZoomManagerTest, TheZoomedFigureFollowsTheThingAndItsLevel) {
    struct Case {
        int index;
        int level;
        eng::Rect figure;  // where the zoomed view puts it
    };
    // A scale of zero shrinks the figure to its centre point. It is the same centre as UniThing10
    // at level 4: 373.22 + 16.92 / 2 = 381.68 across and 172.32 + 26.15 / 2 = 185.40 down.
    const eng::Rect hidden{381.68f, 185.40f, 0.0f, 0.0f};
    const Case cases[] = {
        {kUniThing10, 1, {346.10f, 103.19f, 84.62f, 130.77f}},
        {kUniThing10, 2, {360.91f, 126.07f, 55.00f, 85.00f}},
        {kUniThing10, 4, {373.22f, 172.32f, 16.92f, 26.15f}},
        {kUniThing10, 5, kNormalFigure},  // no placement: left where it was
        {kUniThing11, 1, hidden},
        {kUniThing11, 4, hidden},
        {kUniThing11, 0, kNormalFigure},
        {kUniThing12, 1, hidden},
        {kUniThing12, 9, hidden},
        {kUniThing13, 1, {373.60f, 226.45f, 29.62f, 45.77f}},
    };
    // Each case starts and ends in the normal view. That is why a level without a placement
    // expects the normal rect, although the anchors still move to their zoomed height.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ThingCatalog::At(c.index).name) + " level " +
                     std::to_string(c.level));
        MakeCurrent(c.index, c.level);
        ASSERT_EQ(d->zoomOut(), 0);
        Press();
        ASSERT_EQ(d->zoomOut(), 1);
        ExpectRect(player->rect, c.figure);
        ExpectZoomedAnchors();
        Press();
        ExpectNormalView();
    }
}

TEST_F(ZoomManagerTest, TheSmallestFiguresStandOnTheThingsTopEdge) {
    // What the layout is for: on the large things the shrunk figure stands at the top of
    // the thing, on its centre line, a share of its normal height.
    const float top = kThing.y;
    // The centre line is 230 + 150 = 380. Levels 1 and 2 sit furthest from it, at about 388.41,
    // which the 10 pixel margin admits.
    const float centreLine = kThing.x + kThing.w / 2.0f;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        MakeCurrent(kUniThing10, level);
        Press();
        const eng::Rect r = player->rect;
        EXPECT_NEAR(r.x + r.w / 2.0f, centreLine, 10.0f);
        EXPECT_GT(r.y + r.h, top) << "the feet reach the thing";
        // y grows downwards. The margin is needed at level 4, where the head is at 172.32, a
        // little below the edge at 170.
        EXPECT_LT(r.y, top + 10.0f) << "the head is at the top edge or above";
        // The limit is 340 x 0.4 = 136 pixels; level 1 comes closest with 130.77.
        EXPECT_LT(r.h, kNormalFigure.h * 0.4f);
        Press();
    }
}

TEST_F(ZoomManagerTest, APressWhileTheThingBreaksIsRefusedAndChangesNothing) {
    MakeCurrent(kUniThing10, 3);
    // The accepted press that ends the first round leaves the view zoomed, so the second round
    // tests the refusal from there.
    for (int zoomed = 0; zoomed <= 1; ++zoomed) {
        SCOPED_TRACE(zoomed);
        const eng::Rect before = player->rect;
        const int clicks = Plays(*engine, "click");
        const int refusals = Plays(*engine, "no");
        d->thingCondition(2);
        Press();
        EXPECT_EQ(Plays(*engine, "no"), refusals + 1);
        EXPECT_EQ(Plays(*engine, "click"), clicks);
        EXPECT_EQ(d->zoomOut(), zoomed);
        EXPECT_EQ(player->rect, before);
        // Idle again: a press goes through.
        d->thingCondition(1);
        Press();
        ASSERT_EQ(d->zoomOut(), 1 - zoomed);
    }
}

TEST_F(ZoomManagerTest, TheRealBreakOfTheThingRefusesThePress) {
    MakeCurrent(kUniThing10, 3);
    // With a maximum of 1, a single tap is enough to break the thing, so the condition comes from
    // play and is not written by the test. The frame lets the scene take up the new maximum before
    // the tap.
    d->UniThing10MaxHp(1.0);
    engine->Frame();
    Tap();
    ASSERT_EQ(d->thingCondition(), 2);
    Press();
    EXPECT_EQ(Plays(*engine, "no"), 1);
    EXPECT_EQ(d->zoomOut(), 0);
    ExpectNormalView();
}

TEST_F(ZoomManagerTest, AStoredValueOtherThanZeroOrOneIsLeftAndTheViewWithIt) {
    MakeCurrent(kUniThing10, 3);
    // Zooming out first makes the outcome telling: a value of 2 that fell back to the normal view
    // would show as a changed rect. This press is also the first of the two clicks counted below.
    Press();
    const eng::Rect zoomed = player->rect;
    d->zoomOut(2);
    engine->Frame();
    Press();
    EXPECT_EQ(d->zoomOut(), 2);
    EXPECT_EQ(Plays(*engine, "click"), 2) << "the press is still answered";
    EXPECT_EQ(player->rect, zoomed);
    EXPECT_EQ(ButtonSprite(), "btn_icon_expand");
    ExpectZoomedAnchors();
}

TEST_F(ZoomManagerTest, TheZoomIsStoredAndEveryVisitOpensInTheNormalView) {
    MakeCurrent(kUniThing12);
    Press();
    // The default of -1 keeps a missing key from passing as a stored 0 or 1.
    EXPECT_EQ(engine->prefs().GetInt("zoomOut", -1), 1);
    Reload();
    zoom = engine->FindAny("ZoomManager")->GetComponent<ZoomManager>();
    player = cs->wiring().PlayerAni.get();
    engine->Frame();
    // The current thing survives the reload while the zoom does not, so the button is still
    // offered.
    EXPECT_EQ(d->isUniThing12(), 1);
    EXPECT_EQ(d->zoomOut(), 0);
    EXPECT_TRUE(zoom->ZoomBtn->activeSelf());
    ExpectNormalView();
}

TEST_F(ZoomManagerTest, OnlyTheIdleFlagOfThisFramesFeverStateIsWritten) {
    MakeCurrent(kUniThing11, 2);
    EXPECT_TRUE(Animator().GetBool("IdleMoon_b"));
    EXPECT_FALSE(Animator().GetBool("FeverIdleMoon_b"));

    // A full gauge starts fever, and from then on only the fever flag is written. The other keeps
    // the value of the last frame outside fever, even after the current thing changes.
    cs->wiring().FeverSlider->SetValue(100.0f);
    engine->Frame();
    ASSERT_TRUE(ClickScreen::isFever);
    EXPECT_TRUE(Animator().GetBool("FeverIdleMoon_b"));
    EXPECT_TRUE(Animator().GetBool("IdleMoon_b")) << "left as it was";

    // Leaving the large things in fever clears the fever flag only.
    MakeCurrent(1);
    ASSERT_TRUE(ClickScreen::isFever);
    EXPECT_FALSE(Animator().GetBool("FeverIdleMoon_b"));
    EXPECT_TRUE(Animator().GetBool("IdleMoon_b"));
}

TEST_F(ZoomManagerTest, WhatAnotherWriterChangesIsPutBackTheNextFrame) {
    MakeCurrent(kUniThing11, 2);
    ASSERT_TRUE(Animator().GetBool("IdleMoon_b"));
    // Nothing in the store moves, yet what others may change is written again as before.
    zoom->ZoomBtn->SetActive(false);
    // This guards against skipping the writes when the stored values have not changed since the
    // last frame.
    Scramble();
    engine->Frame();
    EXPECT_TRUE(zoom->ZoomBtn->activeSelf());
    ExpectNormalView();

    // A zoom written straight into the store, and a stored text in its place, are seen
    // the next frame.
    engine->prefs().SetInt("zoomOut", 1);
    engine->Frame();
    EXPECT_EQ(ButtonSprite(), "btn_icon_expand");
    ExpectZoomedAnchors();
    MakeCurrent(1);
    // The zoom is already back at 0 here, because UniThing12's smaller neighbours in the
    // catalogue, such as thing 1, do not allow it. Only the stored type differs.
    engine->prefs().SetString("zoomOut", "0");
    engine->Frame();
    EXPECT_EQ(engine->prefs().GetInt("zoomOut", -1), 0) << "replaced by the int";
}

TEST_F(ZoomManagerTest, TheRandomBoxAnchorIsMadeActiveEveryFrame) {
    cs->wiring().RandomBoxPos->SetActive(false);
    engine->Frame();
    EXPECT_TRUE(cs->wiring().RandomBoxPos->activeSelf());
}

TEST(ZoomManagerPlayerRect, ScalesTheFigureAndMeasuresFromTheThingsCentre) {
    // A stage of round numbers: the figure 100 px below the thing's centre.
    ZoomManager::Stage stage{{0.0f, 0.0f, 52.0f, 104.0f}, {26.0f, -48.0f}};
    // The figure's centre is at y = 52 and the thing's at -48, so 100 pixels separate them;
    // dividing by 1.367 gives about 73.15 pixels for one unit of offset.
    const float unit = 100.0f / 1.367f;
    // Half of 0.5199945 halves the figure, from 52 x 104 to 26 x 52.
    const eng::Rect r = ZoomManager::PlayerRect(stage, {{1.0f, 0.5f}, 0.5199945f / 2.0f});
    EXPECT_NEAR(r.w, 26.0f, 1e-3f);
    EXPECT_NEAR(r.h, 52.0f, 1e-3f);
    EXPECT_NEAR(r.x + r.w / 2.0f, 26.0f + unit, 1e-3f);
    // A positive vertical offset moves the figure up, so it is subtracted: -48 - 36.58 = -84.58.
    EXPECT_NEAR(r.y + r.h / 2.0f, -48.0f - 0.5f * unit, 1e-3f);
}
