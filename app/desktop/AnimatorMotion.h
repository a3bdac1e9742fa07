#pragma once

#include <string_view>
#include <unordered_map>

#include "platform/Animator.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace app {

// Stands in for the animations of an animator until the game has its own: each trigger
// moves the object's drawing for a moment, so a player sees the hand strike. The art
// faces right (+x), towards the thing.
//   hit ("Hit_t", "FeverHit_t"): a quick jab forward;
//   break ("DestroySpeedLv*", "FeverDestroyLv*"): a bigger swing;
//   hurt ("HurtHit_t", "HurtDestroy_t"): a red flash and a recoil;
//   fever idle ("FeverIdleOn_t" until "FeverIdleOff_t", or "FeverIdleMoon_b"): a glow.
// Several at once: hurt shows over break, break over hit.
class AnimatorMotion {
public:
    static constexpr double kSeconds = 0.15;

    enum class Move { None, Hit, Break, Hurt };

    struct Pose {
        eng::Vec2 offset;          // canvas pixels, y down
        float scale = 1.0f;        // about the centre
        float turnDegrees = 0.0f;  // counter-clockwise
        eng::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
        float glow = 0.0f;  // 0..1
        bool Still() const {
            return offset == eng::Vec2{} && scale == 1.0f && turnDegrees == 0.0f &&
                   tint == eng::Color{1.0f, 1.0f, 1.0f, 1.0f} && glow == 0.0f;
        }
    };

    static Move MoveOf(std::string_view trigger);
    // The pose of one move `progress` (0..1) of the way through it.
    static Pose PoseOf(Move move, float progress);

    // How the animator's object looks at game time `now`.
    Pose Sample(const eng::Animator& animator, double now);

private:
    struct State {
        eng::Ref<eng::Animator> animator;
        bool fever = false;
    };
    State& StateOf(const eng::Animator& animator);

    std::unordered_map<const eng::Animator*, State> states_;
};

}  // namespace app
