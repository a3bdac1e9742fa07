#include <gtest/gtest.h>

#include <memory>

#include "platform/HitTest.h"
#include "platform/PointerTestScene.h"

namespace eng {
namespace {

using test::Node;
using test::Picture;

class HitTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        engine = std::make_unique<Engine>();
        canvas = &test::CanvasRoot(*engine);
    }
    GameObject* At(float x, float y) { return HitTest::Find(*engine, {x, y}); }

    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
};

TEST_F(HitTestTest, TheTopmostTargetInDrawOrderWins) {
    Picture(*canvas);
    auto& panel = Node(*engine, canvas, "Panel", {100, 100, 400, 400});
    Picture(panel);
    auto& inner = Node(*engine, &panel, "Inner", {50, 50, 100, 100});  // 150..250 on canvas
    Picture(inner);
    auto& later = Node(*engine, canvas, "Later", {200, 200, 100, 100});  // drawn after Panel
    Picture(later);

    EXPECT_EQ(At(10, 10), canvas);
    EXPECT_EQ(At(120, 120), &panel);
    EXPECT_EQ(At(160, 160), &inner);  // a child is drawn over its parent
    EXPECT_EQ(At(220, 220), &later);  // a later sibling's subtree is over an earlier one
    EXPECT_EQ(At(150, 150), &inner);  // left and top edges belong to the rectangle
    EXPECT_EQ(At(250, 250), &later);  // right and bottom edges do not (Inner ends here)
    EXPECT_EQ(At(-1, 10), nullptr);
}

TEST_F(HitTestTest, OnlyActiveObjectsWithAnEnabledTargetAreHit) {
    auto& under = Node(*engine, canvas, "Under", {0, 0, 100, 100});
    Picture(under);
    struct Case {
        const char* name;
        void (*make)(GameObject&);
        bool hit;
    };
    const Case cases[] = {
        {"image", [](GameObject& go) { Picture(go); }, true},
        {"invisible image still catches taps",
         [](GameObject& go) {
             Picture(go, {0, 0, 0, 0});
         },
         true},
        {"image that is no raycast target",
         [](GameObject& go) { Picture(go).raycastTarget = false; }, false},
        {"disabled image", [](GameObject& go) { Picture(go).SetEnabled(false); }, false},
        {"inactive object",
         [](GameObject& go) {
             Picture(go);
             go.SetActive(false);
         },
         false},
        {"plain text", [](GameObject& go) { go.AddComponent<Text>(); }, false},
        {"text marked as target",
         [](GameObject& go) { go.AddComponent<Text>().raycastTarget = true; }, true},
        {"bare button", [](GameObject& go) { go.AddComponent<Button>(); }, true},
        {"button that does not take clicks still blocks",
         [](GameObject& go) { go.AddComponent<Button>().interactable = false; }, true},
        {"disabled button", [](GameObject& go) { go.AddComponent<Button>().SetEnabled(false); },
         false},
        {"event trigger with only a click binding",
         [](GameObject& go) { go.AddComponent<EventTrigger>().onPointerClick.push_back({}); },
         true},
        {"event trigger with nothing bound",
         [](GameObject& go) { go.AddComponent<EventTrigger>(); }, false},
    };
    for (const Case& c : cases) {
        auto& over = Node(*engine, canvas, "Over", {0, 0, 100, 100});
        c.make(over);
        EXPECT_EQ(At(50, 50), c.hit ? &over : &under) << c.name;
        engine->DestroyImmediate(over);
    }
}

TEST_F(HitTestTest, AnInactiveParentHidesItsWholeSubtree) {
    auto& panel = Node(*engine, canvas, "Panel", {0, 0, 300, 300});
    auto& button = Node(*engine, &panel, "Button", {0, 0, 100, 100});
    Picture(button);
    panel.SetActive(false);
    EXPECT_EQ(At(50, 50), nullptr);
    panel.SetActive(true);
    EXPECT_EQ(At(50, 50), &button);
}

TEST_F(HitTestTest, AScrollViewHidesAndShieldsWhatLiesOutsideIt) {
    auto& view = Node(*engine, canvas, "View", {100, 100, 200, 200});
    auto& sv = view.AddComponent<ScrollView>();
    auto& content = Node(*engine, &view, "Content", {0, 0, 200, 600});
    sv.content = Ref<GameObject>(&content);
    auto& row = Node(*engine, &content, "Row", {0, 250, 200, 50});  // 350..400: below the view
    Picture(row);
    auto& visible = Node(*engine, &content, "Visible", {0, 50, 200, 50});
    Picture(visible);

    EXPECT_EQ(At(150, 170), &visible);
    EXPECT_EQ(At(150, 370), nullptr);  // the row is there but scrolled out of sight
    EXPECT_EQ(At(150, 120), &view);    // the view itself takes drags

    content.rect.y = -200;  // scrolled: the row comes into view
    EXPECT_EQ(At(150, 170), &row);

    sv.SetEnabled(false);  // without a working scroll view nothing is clipped
    content.rect.y = 0;
    EXPECT_EQ(At(150, 370), &row);
}

TEST_F(HitTestTest, AClickOnAButtonsLabelReachesTheButton) {
    auto& counter = Node(*engine, nullptr, "Counter", {}).AddComponent<test::ClickCounter>();
    auto& buttonObject = Node(*engine, canvas, "Start", {100, 900, 500, 120});
    Picture(buttonObject);
    auto& button = buttonObject.AddComponent<Button>();
    button.OnClick(counter, "Hit");
    auto& label = Node(*engine, &buttonObject, "Label", {10, 10, 480, 100});
    label.AddComponent<Text>().raycastTarget = true;

    ASSERT_EQ(At(300, 960), &label);  // the label is the object under the pointer
    engine->input().PointerDown({300, 960});
    engine->Frame();
    EXPECT_TRUE(button.pressed);
    engine->input().PointerUp({310, 965});
    engine->Frame();
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(HitTestTest, WorldObjectsAreHitByColliderBetweenTheCanvasesAroundThem) {
    Picture(*canvas);  // the play area, drawn before the world
    // The world origin is the canvas centre; a unit is 128 pixels.
    auto& box = test::Body(*engine, nullptr, "Box", {0, 0, 0}, 1.0f);  // 296..424
    box.AddComponent<test::ClickTaker>();
    // A piece flying over it takes nothing and lets the pointer through.
    test::Body(*engine, nullptr, "Piece", {0, 0, 0}, 2.0f);
    // What takes the pointer may be a parent of the collider's object.
    auto& holder = engine->CreateObject("Holder");
    holder.AddComponent<test::ClickTaker>();
    auto& shape = test::Body(*engine, &holder, "Shape", {2, 0, 0}, 0.5f);  // at x 616
    auto& overlay = test::CanvasRoot(*engine, "Overlay");                  // drawn after the world
    auto& panel = Node(*engine, &overlay, "Panel", {300, 600, 100, 100});
    Picture(panel);

    EXPECT_EQ(At(310, 590), &box);
    EXPECT_EQ(At(350, 650), &panel);
    EXPECT_EQ(At(410, 650), &box);
    EXPECT_EQ(At(616, 640), &shape);
    EXPECT_EQ(At(100, 100), canvas);
    EXPECT_EQ(At(300, 800), canvas);  // under the piece alone

    box.SetActive(false);
    EXPECT_EQ(At(310, 590), canvas);
    panel.SetActive(false);
    overlay.SetAsLastSibling();
    EXPECT_EQ(At(350, 650), canvas);
}

}  // namespace
}  // namespace eng
