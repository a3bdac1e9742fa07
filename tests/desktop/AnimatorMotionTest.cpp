#ifdef BRITTLE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "desktop/AnimatorMotion.h"
#include "platform/Engine.h"

namespace app {
namespace {

using Move = AnimatorMotion::Move;

TEST(DesktopAnimatorMotionTest, TriggersAreReadAsHitsBreaksAndHurts) {
    const struct {
        const char* trigger;
        Move move;
    } cases[] = {
        {"Hit_t", Move::Hit},
        {"FeverHit_t", Move::Hit},
        {"DestroySpeedLv1_t", Move::Break},
        {"DestroySpeedLv10_t", Move::Break},
        {"FeverDestroyLv7_t", Move::Break},
        {"HurtHit_t", Move::Hurt},
        {"HurtDestroy_t", Move::Hurt},
        {"DestroySpeedLv1", Move::None},  // not a trigger's name
        {"FeverIdleOn_t", Move::None},    // a state, not a move
        {"SkillIdle_t", Move::None},
        {"", Move::None},
    };
    for (const auto& c : cases) EXPECT_EQ(AnimatorMotion::MoveOf(c.trigger), c.move) << c.trigger;
}

TEST(DesktopAnimatorMotionTest, AMoveGoesOutAndComesBack) {
    for (Move m : {Move::Hit, Move::Break, Move::Hurt}) {
        EXPECT_TRUE(AnimatorMotion::PoseOf(m, 0.0f).offset == eng::Vec2{}) << static_cast<int>(m);
        EXPECT_TRUE(AnimatorMotion::PoseOf(m, 1.0f).Still());
        EXPECT_TRUE(AnimatorMotion::PoseOf(m, std::numeric_limits<float>::quiet_NaN()).Still());
        EXPECT_TRUE(AnimatorMotion::PoseOf(m, -0.1f).Still());
    }
    const auto hit = AnimatorMotion::PoseOf(Move::Hit, 0.5f);
    const auto swing = AnimatorMotion::PoseOf(Move::Break, 0.5f);
    const auto hurt = AnimatorMotion::PoseOf(Move::Hurt, 0.5f);
    EXPECT_GT(hit.offset.x, 0.0f);  // forward, towards the thing
    EXPECT_GT(swing.offset.x, hit.offset.x);
    EXPECT_GT(std::fabs(swing.turnDegrees), std::fabs(hit.turnDegrees));
    EXPECT_LT(hurt.offset.x, 0.0f);  // thrown back
    EXPECT_EQ(hurt.tint.r, 1.0f);
    EXPECT_LT(hurt.tint.g, 1.0f);
    EXPECT_LT(AnimatorMotion::PoseOf(Move::Hurt, 0.1f).tint.g, hurt.tint.g);  // red at once
}

class DesktopAnimatorSampleTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::Animator& animator = engine.CreateObject("Player").AddComponent<eng::Animator>();
    AnimatorMotion motion;
};

TEST_F(DesktopAnimatorSampleTest, TheStrongestRunningMoveShowsForAShortWhile) {
    EXPECT_TRUE(motion.Sample(animator, 0.0).Still());
    animator.SetTrigger("HurtHit_t");  // at time 0, with the hit of the same tap
    animator.SetTrigger("Hit_t");
    const auto during = motion.Sample(animator, 0.05);
    EXPECT_LT(during.offset.x, 0.0f);  // the hurt wins over the hit
    EXPECT_LT(during.tint.g, 1.0f);
    EXPECT_TRUE(motion.Sample(animator, AnimatorMotion::kSeconds).Still());
    EXPECT_TRUE(motion.Sample(animator, -1.0).Still());  // a trigger from the future: nothing
}

TEST_F(DesktopAnimatorSampleTest, TheFeverGlowLastsFromOnToOffEvenPastTheKeptEvents) {
    animator.SetTrigger("FeverIdleOn_t");
    EXPECT_GT(motion.Sample(animator, 0.0).glow, 0.0f);
    // A long fever: the switch-on drops out of the animator's recent events.
    for (int i = 0; i < 400; ++i) animator.SetTrigger("FeverHit_t");
    ASSERT_EQ(animator.TriggerCount("FeverIdleOn_t"), 0);
    EXPECT_GT(motion.Sample(animator, 1.0).glow, 0.0f);
    animator.SetTrigger("FeverIdleOff_t");
    EXPECT_EQ(motion.Sample(animator, 1.0).glow, 0.0f);

    // The moon variant holds its glow by a bool.
    animator.SetBool("FeverIdleMoon_b", true);
    EXPECT_GT(motion.Sample(animator, 2.0).glow, 0.0f);
    animator.SetBool("FeverIdleMoon_b", false);
    EXPECT_EQ(motion.Sample(animator, 2.0).glow, 0.0f);
}

TEST_F(DesktopAnimatorSampleTest, ANewAnimatorWhereAnOldOneWasStartsWithoutItsState) {
    animator.SetTrigger("FeverIdleOn_t");
    ASSERT_GT(motion.Sample(animator, 0.0).glow, 0.0f);
    engine.DestroyImmediate(animator.gameObject());
    // Whether or not the new one lands at the same address, it has no fever.
    auto& next = engine.CreateObject("Player").AddComponent<eng::Animator>();
    EXPECT_EQ(motion.Sample(next, 0.0).glow, 0.0f);
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
