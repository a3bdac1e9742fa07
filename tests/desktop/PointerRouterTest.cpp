/*
 * Sends pointer events to PointerRouter by hand and checks what buttons, world objects, scroll
 * views, sliders, text fields and the engine's input make of them. The fixture builds an engine, a
 * canvas and a router for each test, and MakeButton ties every button to one shared counter, so
 * hits is the number of clicks that got through. Clicks and input states are checked after
 * engine->Frame(), while scrolling, slider values and loss of focus are checked right after the
 * pointer call.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include "desktop/PointerRouter.h"

#include <gtest/gtest.h>

#include <memory>

#include "desktop/DesktopTestScene.h"

namespace app {
namespace {

using test::Node;
using test::Picture;

class DesktopPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
        canvas = &test::CanvasRoot(*engine);
        // The counter lives on an object of its own outside the canvas, so it outlasts any button
        // a test destroys.
        counter = &Node(*engine, nullptr, "Counter", {}).AddComponent<test::ClickCounter>();
        pointer = std::make_unique<PointerRouter>(*engine);
    }
    eng::Button& MakeButton(eng::GameObject* parent, std::string name, eng::Rect rect) {
        auto& go = Node(*engine, parent, std::move(name), rect);
        Picture(go);
        auto& b = go.AddComponent<eng::Button>();
        b.OnClick(*counter, "Hit");
        return b;
    }

    // Members are destroyed in reverse order, so the router goes before the engine it was built
    // on.
    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* canvas = nullptr;
    test::ClickCounter* counter = nullptr;
    std::unique_ptr<PointerRouter> pointer;
};

// A click needs its press and its release on the same button: the first gesture ends on B and
// counts for neither, the second stays on B and counts once.
TEST_F(DesktopPointerTest, AReleaseOffThePressedButtonLiftsItWithoutAClick) {
    auto& a = MakeButton(canvas, "A", {0, 0, 100, 100});
    auto& b = MakeButton(canvas, "B", {200, 0, 100, 100});
    pointer->Press({50, 50});
    engine->Frame();
    EXPECT_TRUE(a.pressed);
    pointer->Move({250, 50});
    pointer->Release({250, 50});  // over B, which never saw the press
    engine->Frame();
    EXPECT_FALSE(a.pressed);
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(counter->hits, 0);

    pointer->Press({250, 50});
    pointer->Release({260, 60});  // press and release within one frame: still one click
    engine->Frame();
    EXPECT_EQ(counter->hits, 1);
}

// With no button in the scene the press still reaches the engine's input, as a down in one frame
// and an up in the next.
TEST_F(DesktopPointerTest, TheGameSeesPressesOnEmptySpace) {
    pointer->Press({400, 400});
    engine->Frame();
    EXPECT_TRUE(engine->input().GetMouseButtonDown(0));
    EXPECT_EQ(engine->input().mousePosition(), (eng::Vec2{400, 400}));
    pointer->Release({400, 400});
    engine->Frame();
    EXPECT_TRUE(engine->input().GetMouseButtonUp(0));
    EXPECT_FALSE(engine->input().GetMouseButton(0));
}

TEST_F(DesktopPointerTest, LosingThePointerLiftsTheButtonWithoutAClick) {
    auto& a = MakeButton(canvas, "A", {0, 0, 100, 100});
    pointer->Press({50, 50});
    engine->Frame();
    // Ends the gesture without a release, so the button is let go but no click follows.
    pointer->Cancel();
    engine->Frame();
    EXPECT_FALSE(a.pressed);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_FALSE(pointer->held());
}

TEST_F(DesktopPointerTest, AButtonDestroyedWhileHeldIsForgotten) {
    auto& a = MakeButton(canvas, "A", {0, 0, 100, 100});
    pointer->Press({50, 50});
    engine->Frame();
    // From here on the reference a is dead, so only the counter may be looked at.
    engine->DestroyImmediate(a.gameObject());
    pointer->Release({50, 50});
    engine->Frame();  // must not reach the destroyed object
    EXPECT_EQ(counter->hits, 0);
}

TEST_F(DesktopPointerTest, AClickOnAWorldObjectReachesItAndNotTheCanvasUnderIt) {
    // This button covers the whole play area, so a press that the box does not take would be
    // counted here.
    MakeButton(canvas, "PlayArea", {0, 0, 720, 1280});
    auto& box = test::Body(*engine, nullptr, "Box", {1, 1, 0}, 0.5f);  // at (488, 512)
    auto& taker = box.AddComponent<test::ClickTaker>();

    pointer->Press({490, 515});
    // Press and release may differ by a few pixels, as long as both fall on the box.
    pointer->Release({492, 510});
    engine->Frame();
    EXPECT_EQ(taker.clicks, 1);
    EXPECT_EQ(counter->hits, 0);

    pointer->Press({200, 515});  // beside it: the canvas
    pointer->Release({200, 515});
    engine->Frame();
    EXPECT_EQ(taker.clicks, 1);
    EXPECT_EQ(counter->hits, 1);

    // Pressed on the box and released off it: no click for either.
    pointer->Press({490, 515});
    pointer->Release({200, 515});
    engine->Frame();
    EXPECT_EQ(taker.clicks, 1);
    EXPECT_EQ(counter->hits, 1);
}

class DesktopScrollingTest : public DesktopPointerTest {
protected:
    void SetUp() override {
        DesktopPointerTest::SetUp();
        // The view spans 100 to 500 both ways. Its content is 1000 high in a window of 400, which
        // leaves 600 to scroll, and the row fills the content's top 100.
        auto& view = Node(*engine, canvas, "View", {100, 100, 400, 400});
        Picture(view);
        sv = &view.AddComponent<eng::ScrollView>();
        content = &Node(*engine, &view, "Content", {0, 0, 400, 1000});
        sv->content = eng::Ref<eng::GameObject>(content);
        row = &MakeButton(content, "Row", {0, 0, 400, 100});
    }
    eng::ScrollView* sv = nullptr;
    eng::GameObject* content = nullptr;
    eng::Button* row = nullptr;
};

TEST_F(DesktopScrollingTest, DraggingScrollsTheContentAndTheReleaseIsNoClick) {
    pointer->Press({300, 150});
    pointer->Move({300, 145});  // a small wobble is still a tap
    EXPECT_EQ(content->rect.y, 0.0f);
    pointer->Move({300, 180});
    EXPECT_EQ(content->rect.y, 0.0f);  // dragging down at the top: nothing to show above
    // The drag is measured from the last position, not from the press: 180 to 20 moves the content
    // by 160, although the pointer is only 130 above where it went down.
    pointer->Move({300, 20});
    EXPECT_EQ(content->rect.y, -160.0f);  // follows the finger from there on
    pointer->Release({300, 20});
    engine->Frame();
    EXPECT_EQ(counter->hits, 0);
    EXPECT_FLOAT_EQ(sv->scroll.y, 160.0f);
    // The share of the scrollable height: 160 of 1000 - 400.
    EXPECT_FLOAT_EQ(sv->normalizedPosition.y, 160.0f / 600.0f);

    // The row now lies above the view, out of sight: a tap there lands on the view.
    pointer->Press({300, 150});
    pointer->Release({300, 150});
    engine->Frame();
    EXPECT_EQ(counter->hits, 0);

    // The content starts this drag at -160, and 450 down would carry it to 290, so the limit has
    // to hold it at 0.
    pointer->Press({300, 150});
    pointer->Move({300, 600});  // far past the top: held at the top
    EXPECT_EQ(content->rect.y, 0.0f);
    EXPECT_FLOAT_EQ(sv->normalizedPosition.y, 0.0f);
    pointer->Release({300, 600});
    pointer->Press({300, 150});  // back in view
    pointer->Release({300, 150});
    engine->Frame();
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(DesktopScrollingTest, TheWheelScrollsTheViewUnderThePointer) {
    pointer->Wheel({300, 300}, {0, -2});
    // A negative wheel step moves the content up, towards its end. The large positive step after
    // it is stopped at the top.
    EXPECT_EQ(content->rect.y, -2 * PointerRouter::kWheelStep);
    pointer->Wheel({300, 300}, {0, 100});
    EXPECT_EQ(content->rect.y, 0.0f);
    pointer->Wheel({600, 600}, {0, -2});  // outside the view
    EXPECT_EQ(content->rect.y, 0.0f);
}

TEST_F(DesktopPointerTest, DraggingOnASliderSetsItsValue) {
    auto& go = Node(*engine, canvas, "Volume", {100, 500, 200, 40});
    auto& slider = go.AddComponent<eng::Slider>();
    slider.SetMaxValue(10.0f);
    pointer->Press({150, 520});
    // The track runs from x = 100 to 300, so 150 is a quarter of the way, or 2.5 of 10. At 900 the
    // pointer is far past the end and the value stays at the maximum.
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    pointer->Move({250, 520});
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    pointer->Move({900, 520});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    pointer->Release({900, 520});
    pointer->Move({100, 520});  // released: no longer follows
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);

    slider.interactable = false;
    // On an active slider this press at the left end would set 0.
    pointer->Press({100, 520});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
}

TEST_F(DesktopPointerTest, AClickFocusesAFieldAndAPressElsewhereEndsTheEdit) {
    auto& go = Node(*engine, canvas, "Name", {100, 100, 400, 80});
    auto& field = go.AddComponent<eng::InputField>();
    // Hit counts finished edits here, not clicks.
    field.onEndEdit.push_back({eng::Ref<eng::Component>(*counter), "Hit", {}});
    pointer->Press({200, 140});
    pointer->Release({200, 140});
    engine->Frame();
    EXPECT_TRUE(field.focused);

    pointer->Press({210, 150});  // inside the field again: still editing
    pointer->Release({210, 150});
    engine->Frame();
    EXPECT_TRUE(field.focused);
    EXPECT_EQ(counter->hits, 0);

    // The press alone ends the edit, with no release and no frame needed.
    pointer->Press({600, 600});
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(counter->hits, 1);
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
