#pragma once

#include <cstdint>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace eng {

// The component of type T on an object, looked up again only when the object asked
// about is another one or the hierarchy moved on (a component added or destroyed, an
// object destroyed or moved): per-frame code that reaches a widget through an object
// reference pays no search while the scene keeps its shape. Keep it as a member of the
// component that asks, so it lives and dies with one engine's scene.
template <class T>
class ComponentCache {
public:
    T* Get(const GameObject* object) {
        if (!object) return nullptr;
        const std::uint64_t revision = object->engine().HierarchyRevision();
        if (object != object_ || revision != revision_) {
            object_ = object;
            revision_ = revision;
            found_ = object->GetComponent<T>();
        }
        return found_.get();
    }
    T* Get(const Ref<GameObject>& object) { return Get(object.get()); }

private:
    const GameObject* object_ = nullptr;
    std::uint64_t revision_ = 0;
    Ref<T> found_;
};

}  // namespace eng
