#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"

namespace eng {
class Text;
}

// The number that rises from the damage anchor after a tap and fades out. It shows the
// damage of the tap as the store describes it when the number starts; it changes nothing.
class DamageTextMove : public eng::Component {
    ENG_COMPONENT(DamageTextMove)
public:
    eng::Ref<eng::Rigidbody2D> rb;

    void Start() override;
    void Update() override;

    // What the number says for a tap with these multipliers: "-" and the whole damage,
    // split into trillions, billions and millions once it reaches a million.
    static std::string DamageString(double power, std::int32_t buffPower, std::int32_t skillPower,
                                    std::int32_t glovesBuff, float criticalPower, bool critical,
                                    bool fever);

private:
    eng::Ref<eng::Text> text_;
};
