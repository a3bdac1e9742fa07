#pragma once

#include <array>
#include <memory>
#include <string>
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
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count
};

// "escape", "space", "return", "a".."z", "0".."9"; Key::None for anything else.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class PointerKind { Down, Up, Click };

struct PointerEvent {
    PointerKind kind = PointerKind::Click;
    Vec2 position;           // canvas pixels
    Ref<GameObject> target;  // the object under the pointer at the press
};

class Engine;
class InputField;
class PointerRouter;

// Keyboard, pointer and typed text, as the front ends hand them over: keys by name,
// the pointer as canvas points. Nothing is delivered at once: at the frame's input step
// the keys are taken first (components poll them), then the pointer and text events in
// the order they came, each pointer point resolved to the object under it by one hit
// test (PointerRouter). Both front ends and the tests go through here, so one canvas
// point reaches one receiver whoever sends it.
class Input {
public:
    explicit Input(Engine& engine);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    // A press and release within one frame.
    void QueueKeyPress(Key key);

    // The pointer (a finger or the left mouse button), in canvas pixels.
    void PointerDown(Vec2 at);
    void PointerMove(Vec2 at);
    void PointerUp(Vec2 at);
    // Down and up at one point in one frame, as a quick tap.
    void Tap(Vec2 at);
    // Wheel notches at a point: positive y scrolls towards the top.
    void Wheel(Vec2 at, Vec2 notches);
    // Typed text for the focused input field. While a field is focused, the keys that
    // type (letters, digits, space) do not reach the game; backspace erases and return
    // ends the edit.
    void TypeText(std::string_view utf8);
    // The window lost focus: a held pointer is lifted without a click and held keys
    // are released.
    void FocusLost();

    bool GetKeyDown(Key key) const { return Bit(down_, key); }
    bool GetKey(Key key) const { return Bit(held_, key); }
    bool GetKeyUp(Key key) const { return Bit(up_, key); }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    Vec2 mousePosition() const { return mousePosition_; }
    // The pointer's movement in this frame as the axes "Mouse X" (right positive) and
    // "Mouse Y" (up positive), in units of kPointerAxisPixels canvas pixels; 0 for any
    // other name. A press that lands somewhere new is no movement.
    float GetAxis(std::string_view name) const;
    static constexpr float kPointerAxisPixels = 10.0f;
    bool HasQueuedEvents() const { return !keys_.empty() || !pointers_.empty(); }

    // The pointer's road, for what the front ends and the driver read back: what the
    // last press landed on, whether the pointer is held, the field being edited.
    const PointerRouter& router() const { return *router_; }
    InputField* FocusedField() const;

private:
    friend class Engine;
    struct KeyEvent {
        Key key;
        bool down;
        bool up;
    };
    enum class Op { Down, Move, Up, Wheel, Text, Erase, Submit, Lost };
    struct RawEvent {
        Op op;
        Vec2 at;
        Vec2 notches;
        std::string text;
    };
    static bool Bit(const std::array<bool, static_cast<int>(Key::Count)>& a, Key k) {
        return a[static_cast<int>(k)];
    }
    // The input step: keys, then the pointer and text events in order.
    void Deliver();
    // Backspace and return edit the focused field, in order with the typed text; the
    // keys that type are not the game's while a field is being edited.
    bool EditsText(Key key, bool down);

    std::unique_ptr<PointerRouter> router_;
    std::vector<KeyEvent> keys_;
    std::vector<RawEvent> pointers_;
    std::vector<RawEvent> delivering_;
    std::array<bool, static_cast<int>(Key::Count)> down_{};
    std::array<bool, static_cast<int>(Key::Count)> held_{};
    std::array<bool, static_cast<int>(Key::Count)> up_{};
    bool mouseDown_ = false;
    bool mouseHeld_ = false;
    bool mouseUp_ = false;
    Vec2 mousePosition_;
    Vec2 pointerMoved_;  // canvas pixels, this frame
};

}  // namespace eng
