#include <gtest/gtest.h>

#include <memory>

#include "platform/PointerRouter.h"
#include "platform/PointerTestScene.h"

namespace eng {
namespace {

using test::Node;
using test::Picture;

// Everything here goes in through the engine's input as canvas points, as both front
// ends send it, and takes effect at the next frame's input step.
class PointerRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        engine = std::make_unique<Engine>();
        canvas = &test::CanvasRoot(*engine);
        counter = &Node(*engine, nullptr, "Counter", {}).AddComponent<test::ClickCounter>();
    }
    Input& input() { return engine->input(); }
    void Frame() { engine->Frame(); }
    void TapAt(Vec2 at) {
        input().Tap(at);
        Frame();
    }
    Button& MakeButton(GameObject* parent, std::string name, Rect rect) {
        auto& go = Node(*engine, parent, std::move(name), rect);
        Picture(go);
        auto& b = go.AddComponent<Button>();
        b.OnClick(*counter, "Hit");
        return b;
    }

    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
    test::ClickCounter* counter = nullptr;
};

TEST_F(PointerRoadTest, TheTopmostReceiverTakesTheTapAndNothingBelowIt) {
    // The play area takes taps anywhere; a thing drawn on it takes nothing.
    MakeButton(canvas, "PlayArea", {0, 0, 720, 1280});
    auto& box = test::Body(*engine, nullptr, "Box", {1, 1, 0}, 0.5f);  // at (488, 512)
    auto& taker = box.AddComponent<test::ClickTaker>();
    auto& overlay = test::CanvasRoot(*engine, "Overlay");
    // A panel's blocker over the left half: an image that takes the pointer and does
    // nothing with it.
    auto& blocker = Node(*engine, &overlay, "Blocker", {0, 0, 360, 1280});
    Picture(blocker, {0, 0, 0, 0.5f});
    blocker.SetActive(false);
    auto& disabled = MakeButton(&overlay, "Disabled", {500, 1000, 100, 100});
    disabled.interactable = false;

    struct Case {
        const char* name;
        Vec2 at;
        bool blocked;
        int areaClicks;  // what the play area counts afterwards
        int boxClicks;
    };
    const Case cases[] = {
        {"empty canvas point over the world collider: the box", {490, 515}, false, 0, 1},
        {"beside the box: the play area", {200, 515}, false, 1, 1},
        {"a button that is not interactable takes the tap and does nothing",
         {550, 1050},
         false,
         1,
         1},
        {"the blocker covers the play area", {200, 515}, true, 1, 1},
        {"the box is not covered by the blocker", {490, 515}, true, 1, 2},
    };
    for (const Case& c : cases) {
        blocker.SetActive(c.blocked);
        TapAt(c.at);
        EXPECT_EQ(counter->hits, c.areaClicks) << c.name;
        EXPECT_EQ(taker.clicks, c.boxClicks) << c.name;
    }
    EXPECT_EQ(input().router().lastPressTarget(), &box);
    TapAt({100, 100});
    EXPECT_EQ(input().router().lastPressTarget(), &blocker);
    EXPECT_EQ(input().router().lastPressPath(), "Overlay/Blocker");
}

TEST_F(PointerRoadTest, AReleaseOffThePressedButtonLiftsItWithoutAClick) {
    auto& a = MakeButton(canvas, "A", {0, 0, 100, 100});
    auto& b = MakeButton(canvas, "B", {200, 0, 100, 100});
    input().PointerDown({50, 50});
    Frame();
    EXPECT_TRUE(a.pressed);
    input().PointerMove({250, 50});
    input().PointerUp({250, 50});  // over B, which never saw the press
    Frame();
    EXPECT_FALSE(a.pressed);
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(counter->hits, 0);

    input().PointerDown({250, 50});
    input().PointerUp({260, 60});  // press and release within one frame: still one click
    Frame();
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(PointerRoadTest, TheGameSeesPressesOnEmptySpace) {
    input().PointerDown({400, 400});
    Frame();
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), (Vec2{400, 400}));
    EXPECT_EQ(input().router().lastPressTarget(), nullptr);
    input().PointerUp({400, 400});
    Frame();
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_FALSE(input().GetMouseButton(0));
}

TEST_F(PointerRoadTest, LosingFocusSendsTheReleaseWithoutAClickAndReleasesHeldKeys) {
    auto& a = MakeButton(canvas, "A", {0, 0, 100, 100});
    auto& trigger = a.gameObject().AddComponent<EventTrigger>();
    trigger.onPointerUp.push_back({Ref<Component>(*counter), "Hit", {}});
    input().PointerDown({50, 50});
    input().QueueKeyDown(Key::Space);
    Frame();
    EXPECT_TRUE(a.pressed);
    EXPECT_TRUE(input().GetKey(Key::Space));

    input().FocusLost();
    Frame();
    EXPECT_FALSE(a.pressed);
    EXPECT_EQ(counter->hits, 1) << "the release reached the trigger, and no click followed";
    EXPECT_FALSE(input().router().held());
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_TRUE(input().GetKeyUp(Key::Space));
    EXPECT_FALSE(input().GetKey(Key::Space));

    input().PointerUp({50, 50});  // the late release of the lost pointer: nothing more
    Frame();
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(PointerRoadTest, AButtonDestroyedWhileHeldIsForgotten) {
    auto& a = MakeButton(canvas, "A", {0, 0, 100, 100});
    input().PointerDown({50, 50});
    Frame();
    engine->DestroyImmediate(a.gameObject());
    input().PointerUp({50, 50});
    Frame();  // must not reach the destroyed object
    EXPECT_EQ(counter->hits, 0);
}

TEST_F(PointerRoadTest, AClickOnALabelReachesTheButtonAndAHiddenButtonTakesNothing) {
    auto& button = MakeButton(canvas, "Button", {0, 0, 200, 100});
    auto& label = Node(*engine, &button.gameObject(), "Label", {10, 10, 180, 80});
    label.AddComponent<Text>().raycastTarget = true;
    TapAt({50, 50});
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(input().router().lastPressTarget(), &button.gameObject());

    button.gameObject().SetActive(false);
    TapAt({50, 50});
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(input().router().lastPressTarget(), nullptr);
}

class ScrollingTest : public PointerRoadTest {
protected:
    void SetUp() override {
        PointerRoadTest::SetUp();
        auto& view = Node(*engine, canvas, "View", {100, 100, 400, 400});
        Picture(view);
        sv = &view.AddComponent<ScrollView>();
        content = &Node(*engine, &view, "Content", {0, 0, 400, 1000});
        sv->content = Ref<GameObject>(content);
        row = &MakeButton(content, "Row", {0, 0, 400, 100});
    }
    void MoveTo(Vec2 at) {
        input().PointerMove(at);
        Frame();
    }
    ScrollView* sv = nullptr;
    GameObject* content = nullptr;
    Button* row = nullptr;
};

TEST_F(ScrollingTest, DraggingScrollsTheContentAndTheReleaseIsNoClick) {
    input().PointerDown({300, 150});
    MoveTo({300, 145});  // a small wobble is still a tap
    EXPECT_EQ(content->rect.y, 0.0f);
    MoveTo({300, 180});
    EXPECT_EQ(content->rect.y, 0.0f);  // dragging down at the top: nothing to show above
    MoveTo({300, 20});
    EXPECT_EQ(content->rect.y, -160.0f);  // follows the finger from there on
    input().PointerUp({300, 20});
    Frame();
    EXPECT_EQ(counter->hits, 0);
    EXPECT_FLOAT_EQ(sv->scroll.y, 160.0f);
    EXPECT_FLOAT_EQ(sv->normalizedPosition.y, 160.0f / 600.0f);

    // The row now lies above the view, out of sight: a tap there lands on the view.
    TapAt({300, 150});
    EXPECT_EQ(counter->hits, 0);

    input().PointerDown({300, 150});
    MoveTo({300, 600});  // far past the top: held at the top
    EXPECT_EQ(content->rect.y, 0.0f);
    EXPECT_FLOAT_EQ(sv->normalizedPosition.y, 0.0f);
    input().PointerUp({300, 600});
    TapAt({300, 150});  // back in view
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(ScrollingTest, TheWheelScrollsTheViewUnderThePointer) {
    input().Wheel({300, 300}, {0, -2});
    Frame();
    EXPECT_EQ(content->rect.y, -2 * PointerRouter::kWheelStep);
    input().Wheel({300, 300}, {0, 100});
    Frame();
    EXPECT_EQ(content->rect.y, 0.0f);
    input().Wheel({600, 600}, {0, -2});  // outside the view
    Frame();
    EXPECT_EQ(content->rect.y, 0.0f);
}

TEST_F(PointerRoadTest, DraggingOnASliderSetsItsValueWithinItsRange) {
    auto& go = Node(*engine, canvas, "Volume", {100, 500, 200, 40});
    auto& slider = go.AddComponent<Slider>();
    slider.SetMaxValue(10.0f);
    input().PointerDown({150, 520});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    struct Step {
        float x;
        float value;
    };
    // Past either end the value holds at that end.
    for (const Step& s : {Step{250, 7.5f}, Step{900, 10.0f}, Step{-400, 0.0f}, Step{200, 5.0f}}) {
        input().PointerMove({s.x, 900});  // off the slider vertically: still dragging
        Frame();
        EXPECT_FLOAT_EQ(slider.value(), s.value) << s.x;
    }
    input().PointerUp({200, 520});
    input().PointerMove({100, 520});  // released: no longer follows
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);

    slider.interactable = false;
    input().PointerDown({100, 520});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
}

TEST_F(PointerRoadTest, AClickFocusesAFieldThatTakesTextUntilAPressElsewhereEndsTheEdit) {
    auto& go = Node(*engine, canvas, "Name", {100, 100, 400, 80});
    auto& field = go.AddComponent<InputField>();
    field.onEndEdit.push_back({Ref<Component>(*counter), "Hit", {}});
    input().TypeText("lost");  // nothing is focused yet
    TapAt({200, 140});
    EXPECT_TRUE(field.focused);
    EXPECT_EQ(input().FocusedField(), &field);
    EXPECT_EQ(field.text(), "");

    // Typed text, then backspace, in the order they came; the keys that type are the
    // field's while it is focused, and escape still reaches the game.
    input().TypeText("ab\xc3\xa9");
    input().QueueKeyPress(Key::Backspace);
    input().TypeText("c");
    input().QueueKeyPress(Key::A);
    input().QueueKeyPress(Key::Escape);
    Frame();
    EXPECT_EQ(field.text(), "abc");
    EXPECT_FALSE(input().GetKeyDown(Key::A));
    EXPECT_TRUE(input().GetKeyDown(Key::Escape));

    TapAt({210, 150});  // inside the field again: still editing
    EXPECT_TRUE(field.focused);
    EXPECT_EQ(counter->hits, 0);

    input().PointerDown({600, 600});
    Frame();
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(counter->hits, 1);
    input().PointerUp({600, 600});
    input().TypeText("x");  // no field is focused: the text goes nowhere
    Frame();
    EXPECT_EQ(field.text(), "abc");

    TapAt({200, 140});
    input().QueueKeyPress(Key::Return);  // return ends the edit
    Frame();
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(counter->hits, 2);
}

}  // namespace
}  // namespace eng
