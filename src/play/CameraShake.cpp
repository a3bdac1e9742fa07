/*
 * Moves the object to a random point around its rest position on each update until the budget is
 * spent, then puts it back and sleeps until ShakeCamera wakes it.
 */
#include "play/CameraShake.h"

#include "platform/Engine.h"

void CameraShake::Start() {
    isShaking = false;
    const eng::Vec3 p = gameObject().WorldPosition();
    OriginalPos = {p.x, p.y};
    // Between shakes a frame has nothing to do here.
    SleepUpdates(true);
}

void CameraShake::ShakeCamera(float Shaking) {
    // The rest position is taken only between shakes: a renewal finds the object off centre and
    // would make it drift.
    if (!isShaking) {
        const eng::Vec3 p = gameObject().WorldPosition();
        OriginalPos = {p.x, p.y};
    }
    isShaking = true;
    shakes = Shaking;
    SleepUpdates(false);
}

void CameraShake::Update() {
    if (!isShaking) return;
    if (shakes > 0.0f) {
        const auto r = engine().random().InsideUnitCircle();
        gameObject().SetWorldPosition(
            {OriginalPos.x + r.x * shakeAmount, OriginalPos.y + r.y * shakeAmount, 0.0f});
        // At the default rate of 0.5, a budget of 0.1 lasts about 0.2 seconds.
        shakes = shakes - decreaseShake * engine().deltaTime();
    } else {
        isShaking = false;
        shakes = 0.0f;
        gameObject().SetWorldPosition({OriginalPos.x, OriginalPos.y, 0.0f});
        SleepUpdates(true);
    }
}
