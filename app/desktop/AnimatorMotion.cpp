#include "desktop/AnimatorMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::size_t kKeepStates = 64;

}  // namespace

AnimatorMotion::Move AnimatorMotion::MoveOf(std::string_view trigger) {
    if (trigger == "Hit_t" || trigger == "FeverHit_t") return Move::Hit;
    if (trigger == "HurtHit_t" || trigger == "HurtDestroy_t") return Move::Hurt;
    if ((trigger.starts_with("DestroySpeedLv") || trigger.starts_with("FeverDestroyLv")) &&
        trigger.ends_with("_t")) {
        return Move::Break;
    }
    return Move::None;
}

AnimatorMotion::Pose AnimatorMotion::PoseOf(Move move, float progress) {
    Pose pose;
    if (!(progress >= 0.0f && progress < 1.0f)) return pose;
    // Out and back: all the way out at the middle.
    const float out = std::sin(kPi * progress);
    switch (move) {
        case Move::None: break;
        case Move::Hit:
            pose.offset = {18.0f * out, -4.0f * out};
            pose.turnDegrees = -6.0f * out;
            break;
        case Move::Break:
            pose.offset = {36.0f * out, -12.0f * out};
            pose.turnDegrees = -16.0f * out;
            pose.scale = 1.0f + 0.08f * out;
            break;
        case Move::Hurt: {
            pose.offset = {-16.0f * out, 0.0f};
            // Red at once, fading as the recoil ends.
            const float red = 1.0f - progress;
            pose.tint = {1.0f, 1.0f - 0.7f * red, 1.0f - 0.7f * red, 1.0f};
            break;
        }
    }
    return pose;
}

AnimatorMotion::State& AnimatorMotion::StateOf(const eng::Animator& animator) {
    auto it = states_.find(&animator);
    if (it != states_.end() && it->second.animator.get() == &animator) return it->second;
    if (it != states_.end()) {
        // Another animator lives where a removed one was: start over.
        it->second = State{eng::Ref<eng::Animator>(const_cast<eng::Animator*>(&animator))};
        return it->second;
    }
    if (states_.size() >= kKeepStates) {
        std::erase_if(states_, [](const auto& kv) { return !kv.second.animator; });
    }
    return states_
        .emplace(&animator, State{eng::Ref<eng::Animator>(const_cast<eng::Animator*>(&animator))})
        .first->second;
}

AnimatorMotion::Pose AnimatorMotion::Sample(const eng::Animator& animator, double now) {
    State& state = StateOf(animator);
    const auto& events = animator.events();

    // The fever switch last seen; the animator keeps only its recent events, so a long
    // fever outlives its switch-on in the list and the state is remembered here.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->op != eng::AnimatorOp::Trigger) continue;
        if (it->name == "FeverIdleOn_t") {
            state.fever = true;
            break;
        }
        if (it->name == "FeverIdleOff_t") {
            state.fever = false;
            break;
        }
    }

    // The strongest move still running.
    Move best = Move::None;
    double bestTime = 0.0;
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        const double age = now - it->time;
        if (age >= kSeconds) break;
        if (it->op != eng::AnimatorOp::Trigger || age < 0.0) continue;
        const Move m = MoveOf(it->name);
        if (static_cast<int>(m) > static_cast<int>(best)) {
            best = m;
            bestTime = it->time;
        }
    }
    Pose pose = PoseOf(best, static_cast<float>((now - bestTime) / kSeconds));
    if (state.fever || animator.GetBool("FeverIdleMoon_b")) {
        // A slow pulse, so the glow reads as alive.
        pose.glow = 0.8f + 0.2f * std::sin(static_cast<float>(now) * 2.0f * kPi * 1.5f);
    }
    return pose;
}

}  // namespace app
