/*
 * Collects key and pointer input between frames and turns it into state for one frame. The
 * queueing methods only append; Deliver clears the last frame's presses, releases and movement,
 * applies the keys, then plays the pointer queue in order and passes its events to the router.
 * Text and edits travel in the pointer queue, so they keep their order among taps. Held keys and
 * the held mouse button carry over from frame to frame.
 */
#include "platform/Input.h"

#include "platform/GameObject.h"
#include "platform/PointerRouter.h"

namespace eng {

namespace {
// Indexed by Key, so the order must follow the enum; the assertion below checks only the count.
constexpr std::string_view kKeyNames[] = {
    "none", "escape", "space", "return", "backspace", "tab", "up", "down", "left", "right",
    "a",    "b",      "c",     "d",      "e",         "f",   "g",  "h",    "i",    "j",
    "k",    "l",      "m",     "n",      "o",         "p",   "q",  "r",    "s",    "t",
    "u",    "v",      "w",     "x",      "y",         "z",   "0",  "1",    "2",    "3",
    "4",    "5",      "6",     "7",      "8",         "9",
};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

Key KeyFromName(std::string_view name) {
    // Starts past "none", so that name and an unknown one both end at Key::None.
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return Key::None;
}

std::string_view KeyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "none";
}

namespace {
// The range tests need the letters, and likewise the digits, to stay side by side in Key.
bool TypesText(Key k) {
    return k == Key::Space || k == Key::Backspace || k == Key::Return ||
           (k >= Key::A && k <= Key::Z) || (k >= Key::Digit0 && k <= Key::Digit9);
}
}  // namespace

Input::Input(Engine& engine) : router_(std::make_unique<PointerRouter>(engine)) {}

Input::~Input() = default;

InputField* Input::FocusedField() const { return router_->FocusedField(); }

// True means the focused field takes the key and the caller must not queue it as a key press.
// Backspace and Return become edits; for letters, digits and space nothing is queued here, as
// characters arrive through TypeText. Focus is read at queueing time, so a tap still waiting in
// the queue has had no effect on it.
bool Input::EditsText(Key key, bool down) {
    if (!TypesText(key) || !FocusedField()) return false;
    if (down && key == Key::Backspace) pointers_.push_back({Op::Erase, {}, {}, {}});
    if (down && key == Key::Return) pointers_.push_back({Op::Submit, {}, {}, {}});
    return true;
}

void Input::QueueKeyDown(Key key) {
    if (!EditsText(key, true)) keys_.push_back({key, true, false});
}
// Queued even while a field has focus, because the key may have gone down before that; Deliver
// ignores the release of a key that is not held.
void Input::QueueKeyUp(Key key) { keys_.push_back({key, false, true}); }
void Input::QueueKeyPress(Key key) {
    if (!EditsText(key, true)) keys_.push_back({key, true, true});
}

void Input::PointerDown(Vec2 at) { pointers_.push_back({Op::Down, at, {}, {}}); }

void Input::PointerMove(Vec2 at) {
    // Only where the pointer ended up matters within one frame.
    if (!pointers_.empty() && pointers_.back().op == Op::Move) {
        pointers_.back().at = at;
        return;
    }
    pointers_.push_back({Op::Move, at, {}, {}});
}

void Input::PointerUp(Vec2 at) { pointers_.push_back({Op::Up, at, {}, {}}); }

void Input::Tap(Vec2 at) {
    PointerDown(at);
    PointerUp(at);
}

void Input::Wheel(Vec2 at, Vec2 notches) { pointers_.push_back({Op::Wheel, at, notches, {}}); }

void Input::TypeText(std::string_view utf8) {
    pointers_.push_back({Op::Text, {}, {}, std::string(utf8)});
}

void Input::FocusLost() {
    pointers_.push_back({Op::Lost, {}, {}, {}});
    std::array<bool, static_cast<int>(Key::Count)> release = held_;
    // held_ dates from the last Deliver, so queued events must correct it, the last one for a key
    // deciding. A key with a waiting press gets a release; one whose release is already waiting
    // gets no second one.
    for (const KeyEvent& e : keys_) release[static_cast<std::size_t>(e.key)] = e.down && !e.up;
    for (std::size_t i = 1; i < release.size(); ++i) {
        if (release[i]) keys_.push_back({static_cast<Key>(i), false, true});
    }
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return pointerMoved_.x / kPointerAxisPixels;
    // The sign is turned: movement towards larger canvas y gives a negative value.
    if (name == "Mouse Y") return -pointerMoved_.y / kPointerAxisPixels;
    return 0.0f;
}

void Input::Deliver() {
    pointerMoved_ = {};
    down_.fill(false);
    up_.fill(false);
    mouseDown_ = false;
    mouseUp_ = false;
    for (const KeyEvent& e : keys_) {
        auto i = static_cast<std::size_t>(e.key);
        if (i == 0 || i >= down_.size()) continue;
        // Down is handled before up, so a QueueKeyPress event sets both flags for this frame and
        // leaves the key not held.
        if (e.down) {
            down_[i] = true;
            held_[i] = true;
        }
        if (e.up) {
            // The release of a key whose press went into a text field is no key-up.
            up_[i] = up_[i] || held_[i];
            held_[i] = false;
        }
    }
    keys_.clear();

    // A press whose object went away since the last frame ends before anything new.
    router_->ReleaseHidden();
    // What the handlers queue while this runs waits for the next frame.
    delivering_.swap(pointers_);
    for (const RawEvent& e : delivering_) {
        switch (e.op) {
            case Op::Down:
                // A press sets the position without adding to pointerMoved_: a touch landing far
                // from the last one is a jump, not movement. The flags are set before the router
                // runs, so its handlers already see them.
                mousePosition_ = e.at;
                mouseDown_ = true;
                mouseHeld_ = true;
                router_->Press(e.at);
                break;
            case Op::Move:
                pointerMoved_ = pointerMoved_ + (e.at - mousePosition_);
                mousePosition_ = e.at;
                router_->Move(e.at);
                break;
            case Op::Up:
                pointerMoved_ = pointerMoved_ + (e.at - mousePosition_);
                mousePosition_ = e.at;
                // A release with no press before it gives no mouse-up, though the router is still
                // told.
                if (mouseHeld_) mouseUp_ = true;
                mouseHeld_ = false;
                router_->Release(e.at);
                break;
            case Op::Wheel:
                mousePosition_ = e.at;
                router_->Wheel(e.at, e.notches);
                break;
            case Op::Text: router_->Type(e.text); break;
            case Op::Erase: router_->Backspace(); break;
            case Op::Submit: router_->Submit(); break;
            case Op::Lost:
                // Losing focus ends a held press as a mouse-up, but the router cancels it instead
                // of releasing it at a point.
                if (mouseHeld_) mouseUp_ = true;
                mouseHeld_ = false;
                router_->Cancel();
                break;
        }
    }
    // The next swap hands this list to pointers_, so leftovers would be delivered again.
    delivering_.clear();
}

}  // namespace eng
