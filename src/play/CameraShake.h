#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// Shakes its object around a rest position for as long as a budget lasts.
class CameraShake : public eng::Component {
    ENG_COMPONENT(CameraShake)
public:
    float shakes = 0.0f;         // remaining budget
    float shakeAmount = 0.1f;    // radius, world units
    float decreaseShake = 0.5f;  // budget spent per second
    eng::Vec2 OriginalPos;
    bool isShaking = false;

    void Start() override;
    void Update() override;
    // Starts or renews a shake: the new budget replaces what is left.
    void ShakeCamera(float Shaking);
};
