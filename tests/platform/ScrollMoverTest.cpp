/*
 * Checks how a scroll step moves content inside a view and where it stops. Each case builds a view
 * and its content, applies one step, then compares the content's offset, the view's scroll value
 * and the returned flag. The flag tells whether the content really moved, not whether a step was
 * asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/PointerTestScene.h"
#include "platform/ScrollMover.h"

namespace eng {
namespace {

using test::Node;

TEST(ScrollMoverTest, ContentStaysCoveringTheView) {
    struct Case {
        const char* name;
        bool vertical;
        bool horizontal;
        Rect content;  // relative to the view at (100, 100), 400 x 400
        Vec2 delta;
        Vec2 expectedOffset;  // content rect x, y afterwards
        bool moved;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An offset runs from 0 down to view size minus content size: 1000 high content in a 400 high
    // view gives -600 to 0. A step of -5000 therefore ends at -600, and +500 from -100 ends at 0.
    // Content of 100 in the same view has no room to scroll, so it goes from 30 to 0, which counts
    // as a move.
    const Case cases[] = {
        {"scrolls up within range", true, false, {0, 0, 400, 1000}, {0, -250}, {0, -250}, true},
        {"stops at the far end", true, false, {0, 0, 400, 1000}, {0, -5000}, {0, -600}, true},
        {"stops at the start", true, false, {0, -100, 400, 1000}, {0, 500}, {0, 0}, true},
        {"already at the start", true, false, {0, 0, 400, 1000}, {0, 50}, {0, 0}, false},
        {"sideways is ignored by a vertical view",
         true,
         false,
         {0, 0, 1000, 1000},
         {-50, 0},
         {0, 0},
         false},
        {"horizontal view", false, true, {0, 0, 1000, 400}, {-50, -50}, {-50, 0}, true},
        {"content shorter than the view stays at the top",
         true,
         false,
         {0, 30, 400, 100},
         {0, -50},
         {0, 0},
         true},
        {"a NaN step goes back to the start",
         true,
         false,
         {0, -100, 400, 1000},
         {0, nan},
         {0, 0},
         true},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps one case's objects and offsets out of the next.
        Engine engine;
        auto& view = Node(engine, nullptr, "View", {100, 100, 400, 400});
        auto& sv = view.AddComponent<ScrollView>();
        sv.vertical = c.vertical;
        sv.horizontal = c.horizontal;
        auto& content = Node(engine, &view, "Content", c.content);
        sv.content = Ref<GameObject>(&content);
        EXPECT_EQ(ScrollMover::ScrollBy(sv, c.delta), c.moved) << c.name;
        EXPECT_EQ(content.rect.x, c.expectedOffset.x) << c.name;
        EXPECT_EQ(content.rect.y, c.expectedOffset.y) << c.name;
        // The scroll value has the opposite sign to the offset: content at -250 is scrolled by
        // 250.
        EXPECT_EQ(sv.scroll, (Vec2{-c.expectedOffset.x, -c.expectedOffset.y})) << c.name;
        // The horizontal case has no vertical room at all, 400 in 400. A position computed there
        // as 0 / 0 would be NaN, which fails both comparisons.
        EXPECT_GE(sv.normalizedPosition.y, 0.0f) << c.name;
        EXPECT_LE(sv.normalizedPosition.y, 1.0f) << c.name;
    }
}

// Covers two ways of having no content: a reference that was never set, and one whose object has
// since been destroyed. After DestroyImmediate the local `content` must not be used; only the view
// is.
TEST(ScrollMoverTest, AViewWithoutContentDoesNothing) {
    Engine engine;
    auto& view = Node(engine, nullptr, "View", {0, 0, 100, 100});
    auto& sv = view.AddComponent<ScrollView>();
    EXPECT_FALSE(ScrollMover::ScrollBy(sv, {0, -10}));
    auto& content = Node(engine, &view, "Content", {0, 0, 100, 500});
    sv.content = Ref<GameObject>(&content);
    engine.DestroyImmediate(content);
    EXPECT_FALSE(ScrollMover::ScrollBy(sv, {0, -10}));
}

}  // namespace
}  // namespace eng
