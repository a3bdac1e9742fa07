#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace eng {

class GameObject;

enum class Key {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count
};

// "escape", "space", "return", "a".."z", "0".."9"; Key::None for anything else.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class PointerKind { Down, Up, Click };

struct PointerEvent {
    PointerKind kind = PointerKind::Click;
    Vec2 position;           // canvas pixels
    Ref<GameObject> target;  // the object under the pointer (may be empty: empty space)
};

// Keyboard and pointer input. Front ends queue events; the engine delivers them at
// its input step, and components poll the state of the current frame.
class Input {
public:
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    // A press and release within one frame.
    void QueueKeyPress(Key key);
    void QueuePointer(PointerKind kind, Vec2 position, GameObject* target);
    // Down, up and click on one object in one frame, as a quick tap.
    void QueueTap(Vec2 position, GameObject* target);

    bool GetKeyDown(Key key) const { return Bit(down_, key); }
    bool GetKey(Key key) const { return Bit(held_, key); }
    bool GetKeyUp(Key key) const { return Bit(up_, key); }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    Vec2 mousePosition() const { return mousePosition_; }
    bool HasQueuedEvents() const { return !keys_.empty() || !pointers_.empty(); }

private:
    friend class Engine;
    struct KeyEvent {
        Key key;
        bool down;
        bool up;
    };
    static bool Bit(const std::array<bool, static_cast<int>(Key::Count)>& a, Key k) {
        return a[static_cast<int>(k)];
    }
    // Clears the one-frame state and returns the events to deliver this frame.
    void BeginFrame(std::vector<PointerEvent>& pointers);

    std::vector<KeyEvent> keys_;
    std::vector<PointerEvent> pointers_;
    std::array<bool, static_cast<int>(Key::Count)> down_{};
    std::array<bool, static_cast<int>(Key::Count)> held_{};
    std::array<bool, static_cast<int>(Key::Count)> up_{};
    bool mouseDown_ = false;
    bool mouseHeld_ = false;
    bool mouseUp_ = false;
    Vec2 mousePosition_;
};

}  // namespace eng
