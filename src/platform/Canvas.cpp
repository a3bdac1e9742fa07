/*
 * Climbs to an object's topmost parent and looks for a Canvas only there; one lower down does not
 * count.
 */
#include "platform/Canvas.h"

#include "platform/GameObject.h"

namespace eng {

bool OnCanvas(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    return root->GetComponent<Canvas>() != nullptr;
}

}  // namespace eng
