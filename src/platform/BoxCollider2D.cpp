/*
 * Describes the box to the collider base by its size, with no radius.
 */
#include "platform/BoxCollider2D.h"

namespace eng {

Collider2D::Shape BoxCollider2D::LocalShape() const { return {false, size, 0.0f}; }

}  // namespace eng
