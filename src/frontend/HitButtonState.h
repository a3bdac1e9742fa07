#pragma once

// Whether the auto-hit button's drawer is out.
enum class HitButtonState : int {
    OPENED = 0,
    CLOSED = 1,
};
