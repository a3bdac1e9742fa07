#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/StringMap.h"

namespace eng {

// The parameter names of animator controllers, by controller name. A controller that
// is not registered accepts every name.
class AnimatorControllers {
public:
    void Register(std::string controller, std::vector<std::string> parameters);
    // nullptr when the controller is unknown.
    const std::vector<std::string>* Parameters(std::string_view controller) const;

private:
    StringMap<std::vector<std::string>> controllers_;
};

enum class AnimatorOp { Trigger, ResetTrigger, Bool, Float, Int, Play };

struct AnimatorEvent {
    AnimatorOp op;
    std::string name;
    float value = 0.0f;  // the bool (0/1), float or int value set
    std::uint64_t frame = 0;
    double time = 0.0;
};

// Drives a sprite's animation by named triggers and parameters. There is no animation
// graph here: it keeps the parameters, remembers what fired (tests read it, the front
// end shows short motions for it) and ignores names its controller does not have.
class Animator final : public Component {
    ENG_COMPONENT(Animator)
public:
    Animator() { SkipUpdates(); }

    std::string controller;  // controller resource name
    float speed = 1.0f;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void Play(std::string_view state);

    // Everything fired or set, oldest first (bounded: the oldest are dropped).
    const std::vector<AnimatorEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // How many events were ever recorded (dropped and cleared ones included), so a
    // reader can take only what came since it last looked.
    std::uint64_t recordedCount() const { return recorded_; }
    // The most recent trigger or Play, for the front end.
    const AnimatorEvent* LastTrigger() const;
    // How many times `name` was triggered since the events were last cleared.
    int TriggerCount(std::string_view name) const;

private:
    bool Knows(std::string_view name) const;
    void Record(AnimatorOp op, std::string_view name, float value);

    StringMap<float> params_;
    std::vector<AnimatorEvent> events_;
    std::uint64_t recorded_ = 0;
};

}  // namespace eng
