/*
 * A circular collider, half a unit in radius unless set otherwise, that supplies its shape to the
 * collider base.
 */
#pragma once

#include "platform/Collider2D.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
    ENG_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;

protected:
    Shape LocalShape() const override;
};

}  // namespace eng
