#include "frontend/RoyaleScroller.h"
#include "play/PlayFixture.h"

namespace {

// The home scroller with one column of its own, driven by pointer moves as a finger
// makes them.
class RoyaleScrollerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        scroller = engine->FindObjectOfType<RoyaleScroller>();
        ASSERT_NE(scroller, nullptr);
        auto& column = engine->CreateObject("Column", engine->FindAny("HomeScreen"));
        view = &column.AddComponent<eng::ScrollView>();
        scroller->columnRects.emplace_back(*view);
        engine->Frame();
    }
    // Presses at the play area and, in the next frame, moves by `pixels`.
    void PressAndMove(eng::Vec2 pixels) {
        engine->input().PointerDown(kAt);
        engine->Frame();
        engine->input().PointerMove(kAt + pixels);
        engine->Frame();
    }
    static constexpr eng::Vec2 kAt{360, 500};

    RoyaleScroller* scroller = nullptr;
    eng::ScrollView* view = nullptr;
};

TEST_F(RoyaleScrollerTest, OnlyAMoveMoreSidewaysThanUprightByOneUnitIsAHorizontalDrag) {
    struct Case {
        eng::Vec2 pixels;  // canvas pixels; ten to a unit of the pointer axes
        bool horizontal;
    };
    const Case cases[] = {
        {{15, -4}, true},   // (1.5, 0.4): 1.5 > 0.4 + 1
        {{-15, 4}, true},   // either way
        {{12, -4}, false},  // (1.2, 0.4)
        {{14, 4}, false},   // exactly the margin is not more than it
        {{4, 30}, false},   // upright
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << "," << c.pixels.y);
        PressAndMove(c.pixels);
        EXPECT_FLOAT_EQ(scroller->x, c.pixels.x / 10.0f);
        EXPECT_FLOAT_EQ(scroller->y, -c.pixels.y / 10.0f) << "up is positive";
        EXPECT_EQ(scroller->isDragingHorizontally, c.horizontal);
        EXPECT_EQ(view->enabled(), !c.horizontal);
        engine->input().PointerUp(kAt + c.pixels);
        engine->Frame();
        EXPECT_FALSE(scroller->isDragingHorizontally);
        EXPECT_TRUE(view->enabled());
    }
}

TEST_F(RoyaleScrollerTest, ADragStaysHorizontalUntilThePointerIsLifted) {
    PressAndMove({20, 0});
    ASSERT_TRUE(scroller->isDragingHorizontally);
    engine->input().PointerMove(kAt + eng::Vec2{20, 200});  // then mostly down
    engine->Frame();
    EXPECT_TRUE(scroller->isDragingHorizontally);
    EXPECT_FALSE(view->enabled());
    EXPECT_FLOAT_EQ(scroller->x, 2.0f) << "the movement is no longer read";
    engine->input().PointerUp(kAt + eng::Vec2{20, 200});
    engine->Frame();
    EXPECT_FALSE(scroller->isDragingHorizontally);
    EXPECT_TRUE(view->enabled());
}

TEST_F(RoyaleScrollerTest, APressThatLandsFarAwayIsNoMovement) {
    engine->input().PointerDown({600, 300});
    engine->Frame();
    engine->input().PointerUp({600, 300});
    engine->input().PointerDown({40, 900});
    engine->Frame();
    EXPECT_EQ(engine->input().GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(engine->input().GetAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(engine->input().GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(scroller->isDragingHorizontally);
}

}  // namespace
