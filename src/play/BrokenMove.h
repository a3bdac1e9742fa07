#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class Rigidbody2D;
}

// What both piece movers share. A thrown piece of a broken thing gets one push out to its
// side and up, and a spin the same way, when it starts; then physics alone moves it. It
// goes after the time the player's piece option sets, or at once when it touches a
// catcher tagged "DestroyBox". The two sides differ only in the sign of push and spin.
class BrokenMove : public eng::Component {
public:
    // The push, drawn at the start: sideways and upward.
    float xPos = 0.0f;
    float yPos = 0.0f;
    eng::Ref<eng::Rigidbody2D> rb;

    void Start() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    // How long a piece stays under the "by level" option, for the thing's level; nullopt
    // for a level outside 1..10, which keeps the time stored before.
    static std::optional<int> RemainSeconds(int thingLv);

protected:
    // +1 throws to the right, -1 to the left.
    explicit BrokenMove(float side);
    BrokenMove(const BrokenMove&) = default;

private:
    float side_;
};
