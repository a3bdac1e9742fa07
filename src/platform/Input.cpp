#include "platform/Input.h"

#include "platform/GameObject.h"

namespace eng {

namespace {
constexpr std::string_view kKeyNames[] = {
    "none", "escape", "space", "return", "backspace", "tab", "up", "down", "left", "right",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return Key::None;
}

std::string_view KeyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "none";
}

void Input::QueueKeyDown(Key key) { keys_.push_back({key, true, false}); }
void Input::QueueKeyUp(Key key) { keys_.push_back({key, false, true}); }
void Input::QueueKeyPress(Key key) { keys_.push_back({key, true, true}); }

void Input::QueuePointer(PointerKind kind, Vec2 position, GameObject* target) {
    pointers_.push_back({kind, position, Ref<GameObject>(target)});
}

void Input::QueueTap(Vec2 position, GameObject* target) {
    QueuePointer(PointerKind::Down, position, target);
    QueuePointer(PointerKind::Up, position, target);
    QueuePointer(PointerKind::Click, position, target);
}

void Input::BeginFrame(std::vector<PointerEvent>& pointers) {
    down_.fill(false);
    up_.fill(false);
    mouseDown_ = false;
    mouseUp_ = false;
    for (const KeyEvent& e : keys_) {
        auto i = static_cast<std::size_t>(e.key);
        if (i == 0 || i >= down_.size()) continue;
        if (e.down) {
            down_[i] = true;
            held_[i] = true;
        }
        if (e.up) {
            up_[i] = true;
            held_[i] = false;
        }
    }
    keys_.clear();
    for (const PointerEvent& e : pointers_) {
        mousePosition_ = e.position;
        if (e.kind == PointerKind::Down) {
            mouseDown_ = true;
            mouseHeld_ = true;
        } else if (e.kind == PointerKind::Up) {
            mouseUp_ = true;
            mouseHeld_ = false;
        }
    }
    pointers.swap(pointers_);
    pointers_.clear();
}

}  // namespace eng
