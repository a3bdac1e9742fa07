#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

// A reward that flies to its counter: pulled faster every frame towards the target,
// growing on the way, popping when it lands and removed a moment later. What it stands
// for is paid when that removal happens, and only then: an object that goes with its
// scene (the game reset loading the title) pays nothing, so nothing is written into a
// store that was just wiped.
class FlyingReward : public eng::Component {
public:
    float speed = 0.0f;  // units per second, +0.5 every frame
    float scale = 0.0f;  // growth per second, +1 every frame
    eng::Vec3 originalScale;
    eng::Vec3 destiScale;

    // Every frame: the flight, then the arrival test.
    void Update() override;
    void Move();
    void Delete();
    void OnDestroy() override;

    // The removal this object asked for itself is under way.
    bool RemovingItself() const;

protected:
    FlyingReward(eng::Vec3 original, eng::Vec3 desti, float popScale)
        : originalScale(original), destiScale(desti), popScale_(popScale) {}

    // Where it flies; without one it stays where it is and lands there.
    virtual eng::GameObject* Target() const = 0;
    virtual void Pay() = 0;

private:
    static constexpr double kPopSeconds = 0.05;

    float popScale_;
    double removalDue_ = -1.0;  // game time of the removal it asked for; < 0: none yet
};
