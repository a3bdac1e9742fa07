#pragma once

#include "platform/Collider2D.h"

namespace eng {

// An upright box around the object's position (turned with the object).
class BoxCollider2D final : public Collider2D {
    ENG_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1.0f, 1.0f};

protected:
    Shape LocalShape() const override;
};

}  // namespace eng
