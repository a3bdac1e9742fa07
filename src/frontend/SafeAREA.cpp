/*
 * Polls the screen's safe area each frame and refits the listed rectangles only when it differs
 * from the last one applied. Start does the first fit, using the canvas that Awake fetched.
 */
#include "frontend/SafeAREA.h"

#include "platform/Engine.h"
#include "platform/Required.h"

void SafeAREA::Awake() { canvas = GetComponent<eng::Canvas>(); }

void SafeAREA::Start() {
    lastSafeArea = engine().screen().safeArea();
    ApplySafeArea(lastSafeArea);
}

void SafeAREA::Update() {
    const eng::Rect area = engine().screen().safeArea();
    if (area == lastSafeArea) return;
    lastSafeArea = area;
    ApplySafeArea(area);
}

// Each rectangle spans the safe area's share of the canvas, measured in its parent's
// size, as anchors would place it.
void SafeAREA::ApplySafeArea(eng::Rect area) {
    // Leaves before the canvas is demanded, so an object with no targets needs none.
    if (SafeAreaRect.empty()) return;
    const eng::Rect pixels =
        eng::Required(canvas.get(), "the canvas on the safe area's object").gameObject().rect;
    // Shares of the canvas: y = 100 and h = 1800 on a height of 2000 give 0.05 and 0.95, so a
    // parent 1000 high gets a top of 50 and a height of 900.
    const float left = area.x / pixels.w;
    const float top = area.y / pixels.h;
    const float right = (area.x + area.w) / pixels.w;
    const float bottom = (area.y + area.h) / pixels.h;
    for (const auto& target : SafeAreaRect) {
        eng::GameObject* go = target.get();
        if (!go) continue;
        const eng::GameObject* parent = go->parent();
        const eng::Rect within = parent ? parent->rect : pixels;
        go->rect = {left * within.w, top * within.h, (right - left) * within.w,
                    (bottom - top) * within.h};
    }
}
