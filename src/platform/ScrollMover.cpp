/*
 * Moves a scroll view's content by changing its rect, with the position limited on each scrolling
 * axis, then works out the scroll values from the result. ScrollToVertical turns a fraction into a
 * distance and leaves the move to ScrollBy, so both keep the same limits.
 */
#include "platform/ScrollMover.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace eng {

namespace {

// The new leading edge of content of size `size` in a view from `viewStart` of size
// `viewSize`, after moving by `delta`.
float ClampedStart(float start, float size, float viewStart, float viewSize, float delta) {
    const float highest = viewStart;                                        // scrolled to the start
    // For a view at 100 of size 400, content of size 1000 may start anywhere from -500 to 100.
    // With content of size 300 the min gives 100 for both bounds, which pins it to the start.
    const float lowest = std::min(viewStart, viewStart + viewSize - size);  // to the end
    float moved = start + delta;
    if (!std::isfinite(moved)) moved = highest;
    return std::clamp(moved, lowest, highest);
}

float Normalized(float scrolled, float size, float viewSize) {
    const float range = size - viewSize;
    // Content that fits the view has no range to divide by and reads as 0.
    if (!(range > 0.0f)) return 0.0f;
    return std::clamp(scrolled / range, 0.0f, 1.0f);
}

}  // namespace

bool ScrollMover::ScrollBy(ScrollView& view, Vec2 delta) {
    GameObject* content = view.content.get();
    if (!content) return false;
    const Rect v = view.gameObject().WorldRect();
    const Rect c = content->WorldRect();
    Vec2 move;
    if (view.horizontal) move.x = ClampedStart(c.x, c.w, v.x, v.w, delta.x) - c.x;
    if (view.vertical) move.y = ClampedStart(c.y, c.h, v.y, v.h, delta.y) - c.y;
    content->rect.x += move.x;
    content->rect.y += move.y;
    view.scroll = {v.x - (c.x + move.x), v.y - (c.y + move.y)};
    view.normalizedPosition = {Normalized(view.scroll.x, c.w, v.w),
                               Normalized(view.scroll.y, c.h, v.h)};
    return move.x != 0.0f || move.y != 0.0f;
}

bool ScrollMover::ScrollToVertical(ScrollView& view, float fromTop) {
    GameObject* content = view.content.get();
    if (!content) return false;
    const Rect v = view.gameObject().WorldRect();
    const Rect c = content->WorldRect();
    const float range = std::max(0.0f, c.h - v.h);
    const float wanted = v.y - std::clamp(fromTop, 0.0f, 1.0f) * range;
    return ScrollBy(view, {0.0f, wanted - c.y});
}

}  // namespace eng
