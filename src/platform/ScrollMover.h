#pragma once

#include "platform/Math.h"
#include "platform/ScrollView.h"

namespace eng {

// Scrolls a scroll view's content the way a finger drags it, kept inside the view.
class ScrollMover {
public:
    // Moves the content by `delta` canvas pixels along the axes the view scrolls, so that
    // its edges never come inside the view's (content smaller than the view stays at the
    // top / left). Updates the view's `scroll` and `normalizedPosition`. Returns whether
    // the content moved.
    static bool ScrollBy(ScrollView& view, Vec2 delta);
    // Scrolls vertically to `fromTop` of the way down (0 the top, 1 the bottom; kept in
    // range), as ScrollBy would.
    static bool ScrollToVertical(ScrollView& view, float fromTop);
};

}  // namespace eng
