/*
 * Keeps the scene tree in order and works out world positions from it. Changes to the active flag,
 * the parent or the components are stored here first and then reported to the engine.
 * RefreshActive settles the flags of a subtree and collects the affected components in the
 * caller's lists. World poses and rectangles are worked out from the parent chain on each call, so
 * nothing needs refreshing after a move.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Changes only the object's own flag; activeInHierarchy_ stays as it was until RefreshActive runs.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->OnActiveChanged(*this);
}

void GameObject::SetActiveInHierarchy(bool active, std::vector<Component*>& turnedOn,
                                      std::vector<Component*>& turnedOff) {
    // An unchanged flag means the subtree below is already right, so the walk stops. A child whose
    // own flag is off gets false when its parent turns on, matches here, and its whole branch is
    // left alone.
    if (activeInHierarchy_ == active) return;
    activeInHierarchy_ = active;
    auto& list = active ? turnedOn : turnedOff;
    // Components are only listed, parents before children, so no callback runs while part of the
    // tree still has old flags.
    for (const auto& c : components_) {
        if (c->IsAlive()) list.push_back(c.get());
    }
    for (GameObject* child : children_) {
        if (!child->IsAlive()) continue;
        child->SetActiveInHierarchy(active && child->activeSelf_, turnedOn, turnedOff);
    }
}

void GameObject::RefreshActive(std::vector<Component*>& turnedOn,
                               std::vector<Component*>& turnedOff) {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    SetActiveInHierarchy(activeSelf_ && parentActive, turnedOn, turnedOff);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    // Walks up from the new parent before anything is changed, so a refused move leaves the tree
    // untouched.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Done while parent_ still names the old parent and before the object joins its new list.
    engine_->DetachFromParent(*this);
    ++engine_->hierarchyRevision_;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // A child takes its parent's template flag and drops its own dontDestroyOnLoad_, since
        // IsDontDestroyOnLoad looks only at the root.
        template_ = parent->template_;
        dontDestroyOnLoad_ = false;
    } else if (!template_) {
        engine_->roots_.push_back(this);
    } else {
        engine_->templateRoots_.push_back(this);
    }
    engine_->OnReparented(*this);
    engine_->OnActiveChanged(*this);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The end of the list is the top: HitTest lets later siblings win over earlier ones and tries
// later roots first.
void GameObject::SetAsLastSibling() {
    auto& list =
        parent_ ? parent_->children_ : (template_ ? engine_->templateRoots_ : engine_->roots_);
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    list.push_back(this);
    engine_->updateOrderDirty_ = true;
    ++engine_->hierarchyRevision_;
}

// Takes one name per step: "Panel/Button" gives "Panel", then "Button". The first live child of
// that name is followed with no turning back, so a second "Panel" holding the button is not
// searched. An empty path gives the object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (GameObject* child : node->children_) {
            if (child->IsAlive() && child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

GameObject::Pose GameObject::WorldPose() const {
    // Walked down from the top in a loop: scene trees are shallow, and a loop keeps the
    // running pose in registers where a recursion would pass it through memory.
    constexpr int kMaxDepth = 32;
    const GameObject* chain[kMaxDepth];
    int depth = 0;
    const GameObject* top = this;
    for (; top->parent_ && depth < kMaxDepth; top = top->parent_) chain[depth++] = top;
    // In a tree deeper than 32 levels the loop stops with top still under a parent; a recursive
    // call then supplies top's pose, and the 32 stored objects are applied below it.
    Pose pose = top->parent_ ? top->WorldPose() : top->PoseUnder({});
    while (depth > 0) pose = chain[--depth]->PoseUnder(pose);
    return pose;
}

// A positive angle turns x towards y: the offset (1, 0) at 90 degrees becomes (0, 1).
Vec3 GameObject::TurnedOffset(Vec3 p, float x, float y, float z, float degrees) {
    const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(turn);
    const float sn = std::sin(turn);
    return {p.x + x * c - y * sn, p.y + x * sn + y * c, p.z + z};
}

void GameObject::SetWorldPosition(Vec3 position) {
    if (!parent_) {
        transform.localPosition = position;
        return;
    }
    SetWorldPosition(position, parent_->WorldPose());
}

// Undoes PoseUnder in reverse order: take off the parent's position, turn back, divide by scale.
// With the parent at (10, 0), turned 90 degrees and scaled by 2, the target (10, 4) has offset (0,
// 4), turns back to (4, 0) and is stored as (2, 0).
void GameObject::SetWorldPosition(Vec3 position, const Pose& parentPose) {
    if (!parent_) {
        transform.localPosition = position;
        return;
    }
    const Vec3 p = parentPose.position;
    const float turn = -parentPose.eulerZ * std::numbers::pi_v<float> / 180.0f;
    // Only the direct parent's own scale counts, as in PoseUnder; the two must agree or a position
    // set here reads back differently.
    const Vec3 s = parent_->transform.localScale;
    const float dx = position.x - p.x;
    const float dy = position.y - p.y;
    const float c = std::cos(turn);
    const float sn = std::sin(turn);
    const float x = dx * c - dy * sn;
    const float y = dx * sn + dy * c;
    // An axis scaled to zero has no inverse, so its local value becomes 0 instead of a division by
    // zero.
    transform.localPosition = {s.x != 0.0f ? x / s.x : 0.0f, s.y != 0.0f ? y / s.y : 0.0f,
                               s.z != 0.0f ? (position.z - p.z) / s.z : 0.0f};
}

float GameObject::WorldEulerZ() const {
    return transform.localEulerZ + (parent_ ? parent_->WorldEulerZ() : 0.0f);
}

Rect GameObject::WorldRect() const {
    if (!parent_) return rect;
    const Rect p = parent_->WorldRect();
    return {p.x + rect.x, p.y + rect.y, rect.w, rect.h};
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.engine_ = engine_;
    // The back pointers are set before this and the engine is told after it, because Awake may run
    // at once and look up its object or sibling components. The reference c outlives the move, as
    // only the pointer's owner changes.
    components_.push_back(std::move(component));
    ++engine_->hierarchyRevision_;
    engine_->OnComponentAttached(*this, c);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->IsAlive() && c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

bool GameObject::IsDontDestroyOnLoad() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->dontDestroyOnLoad_;
}

}  // namespace eng
