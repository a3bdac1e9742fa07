#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace eng {

class Engine;

// Position, turn (Euler z, degrees) and scale, relative to the parent object.
struct Transform {
    Vec3 localPosition;
    float localEulerZ = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
};

// A node of the scene: name, tag, own active flag, parent and children, transform,
// layout rectangle and components. It is active in the scene when its own flag and
// every parent's flag are set.
class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves the object under `parent` (nullptr: to the scene root), as the last child.
    void SetParent(GameObject* parent);
    int SiblingIndex() const;
    void SetAsLastSibling();
    // A descendant by path of names ("Panel/Button"), inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    // Names from the root down, joined with '/'.
    std::string Path() const;

    Transform transform;
    // Where the object is and how it is turned in the world, found in one walk up.
    struct Pose {
        Vec3 position;
        float eulerZ = 0.0f;
    };
    Pose WorldPose() const;
    // This object's world pose given its parent's (for a root: its own local values).
    // Inline: it runs for every moving body every frame, and a call returns the pose
    // through memory.
    Pose PoseUnder(const Pose& parentPose) const {
        if (!parent_) return {transform.localPosition, transform.localEulerZ + 0.0f};
        const Vec3 p = parentPose.position;
        const float degrees = parentPose.eulerZ;
        const Vec3 s = parent_->transform.localScale;
        const Vec3 l = transform.localPosition;
        const float x = l.x * s.x;
        const float y = l.y * s.y;
        Pose pose;
        pose.eulerZ = transform.localEulerZ + degrees;
        pose.position = degrees == 0.0f ? Vec3{p.x + x, p.y + y, p.z + l.z * s.z}
                                        : TurnedOffset(p, x, y, l.z * s.z, degrees);
        return pose;
    }
    Vec3 WorldPosition() const { return WorldPose().position; }
    void SetWorldPosition(Vec3 position);
    // The same when the parent's world pose is at hand (ignored for a root).
    void SetWorldPosition(Vec3 position, const Pose& parentPose);
    float WorldEulerZ() const;

    // Layout rectangle relative to the parent's rectangle (canvas pixels).
    Rect rect;
    Rect WorldRect() const;

    // Adds a component; on an active object outside a scene load its Awake and
    // OnEnable run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // A class that does not override Update has nothing to run each frame: keep it out
        // of the update loop. (&T::Update names Component's own unless T or a base between
        // them declares one.)
        if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
            ref.SkipUpdates();
        }
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool IsDontDestroyOnLoad() const;
    bool IsTemplate() const { return template_; }

private:
    friend class Engine;
    friend class Component;

    // p + (x, y) turned by `degrees`, and p.z + z.
    static Vec3 TurnedOffset(Vec3 p, float x, float y, float z, float degrees);

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActive(std::vector<Component*>& turnedOn, std::vector<Component*>& turnedOff);
    void SetActiveInHierarchy(bool active, std::vector<Component*>& turnedOn,
                              std::vector<Component*>& turnedOff);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool template_ = false;  // a template (prefab): outside the scene, never updated
    bool destroyQueued_ = false;
    std::size_t ownerIndex_ = 0;  // place in the engine's list of live objects
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_) {
        if (!child->IsAlive()) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const GameObject& go) -> void {
        if (!go.IsAlive() || (!includeInactive && !go.activeInHierarchy_)) return;
        for (const auto& c : go.components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        }
        for (GameObject* child : go.children_) self(self, *child);
    };
    walk(walk, *this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace eng
