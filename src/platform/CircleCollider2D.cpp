/*
 * Describes the circle to the collider base by its radius, leaving the size empty.
 */
#include "platform/CircleCollider2D.h"

namespace eng {

Collider2D::Shape CircleCollider2D::LocalShape() const { return {true, {}, radius}; }

}  // namespace eng
