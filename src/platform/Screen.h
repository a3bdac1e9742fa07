#pragma once

#include "platform/Math.h"

namespace eng {

// The screen the canvases are laid on, in canvas pixels (origin top-left, y down): its
// size and the part of it no notch, rounded corner or system bar covers. A desktop
// window shows the whole canvas, so there the safe area is all of it; a front end on a
// device with cut-outs sets its own.
class Screen {
public:
    static constexpr float kDefaultWidth = 720.0f;
    static constexpr float kDefaultHeight = 1280.0f;

    float width() const { return width_; }
    float height() const { return height_; }
    Rect safeArea() const { return safeArea_; }

    // A new size resets the safe area to the whole screen.
    void SetSize(float width, float height) {
        width_ = width;
        height_ = height;
        safeArea_ = {0.0f, 0.0f, width, height};
    }
    void SetSafeArea(Rect area) { safeArea_ = area; }

private:
    float width_ = kDefaultWidth;
    float height_ = kDefaultHeight;
    Rect safeArea_{0.0f, 0.0f, kDefaultWidth, kDefaultHeight};
};

}  // namespace eng
