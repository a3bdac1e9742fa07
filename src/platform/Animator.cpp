/*
 * Stores animation parameters and a log of what was fired, without playing anything. The setters
 * and triggers first ask Knows whether the controller has the name; Record then stamps the entry
 * with frame and time. Bools, integers and floats share one float map, so the getters for all
 * three read through GetFloat.
 */
#include "platform/Animator.h"

#include <algorithm>

#include "platform/Engine.h"

namespace eng {

void AnimatorControllers::Register(std::string controller, std::vector<std::string> parameters) {
    controllers_[std::move(controller)] = std::move(parameters);
}

const std::vector<std::string>* AnimatorControllers::Parameters(std::string_view controller) const {
    auto it = controllers_.find(controller);
    return it == controllers_.end() ? nullptr : &it->second;
}

bool Animator::Knows(std::string_view name) const {
    const auto* params = engine().animatorControllers().Parameters(controller);
    // Only a missing list lets every name pass; a registered but empty one refuses them all.
    if (!params) return true;
    return std::find(params->begin(), params->end(), name) != params->end();
}

void Animator::Record(AnimatorOp op, std::string_view name, float value) {
    constexpr std::size_t kKeep = 256;
    // At 256 entries the oldest 128 go in one move, so the vector is not shifted for each new
    // event.
    if (events_.size() >= kKeep) events_.erase(events_.begin(), events_.begin() + kKeep / 2);
    events_.push_back({op, std::string(name), value, engine().frameCount(), engine().time()});
    ++recorded_;
}

void Animator::SetTrigger(std::string_view name) {
    if (!Knows(name)) return;
    Record(AnimatorOp::Trigger, name, 1.0f);
}

// Adds an entry of its own: the earlier trigger stays in the log and TriggerCount still counts it.
void Animator::ResetTrigger(std::string_view name) {
    if (!Knows(name)) return;
    Record(AnimatorOp::ResetTrigger, name, 0.0f);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!Knows(name)) return;
    auto it = params_.find(name);
    if (it == params_.end()) it = params_.emplace(std::string(name), 0.0f).first;
    it->second = value ? 1.0f : 0.0f;
    Record(AnimatorOp::Bool, name, it->second);
}

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }

void Animator::SetFloat(std::string_view name, float value) {
    if (!Knows(name)) return;
    auto it = params_.find(name);
    if (it == params_.end()) it = params_.emplace(std::string(name), 0.0f).first;
    it->second = value;
    Record(AnimatorOp::Float, name, value);
}

float Animator::GetFloat(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (!Knows(name)) return;
    auto it = params_.find(name);
    if (it == params_.end()) it = params_.emplace(std::string(name), 0.0f).first;
    // A float holds whole numbers exactly up to 16777216; larger ones may come back rounded from
    // GetInteger.
    it->second = static_cast<float>(value);
    Record(AnimatorOp::Int, name, it->second);
}

// The cast drops the fraction: a parameter set to 2.7 by SetFloat reads as 2.
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

// State names are not checked with Knows, whose list holds parameter names.
void Animator::Play(std::string_view state) { Record(AnimatorOp::Play, state, 0.0f); }

// The pointer leads into events_, so use it before the next event is recorded or the log is
// cleared.
const AnimatorEvent* Animator::LastTrigger() const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->op == AnimatorOp::Trigger || it->op == AnimatorOp::Play) return &*it;
    }
    return nullptr;
}

int Animator::TriggerCount(std::string_view name) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const auto& e) {
        return e.op == AnimatorOp::Trigger && e.name == name;
    }));
}

}  // namespace eng
