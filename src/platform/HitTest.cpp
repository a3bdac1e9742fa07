/*
 * Finds the object under a pointer and the object that takes its events. Find first gathers the
 * world objects under the point, then goes through the roots from last to first, searching a
 * canvas with Visit and matching other roots against the gathered list. The receiver searches
 * share FirstTaker, which climbs from an object towards its root. No state is kept between calls.
 */
#include "platform/HitTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/View.h"
#include "platform/Widgets.h"

namespace eng {

namespace {

// Goes through the tree in draw order, parent before children, and lets each later hit overwrite
// best, so the last one left is the topmost. Children are visited even when the point misses their
// parent, since they may reach outside its rectangle.
void Visit(const GameObject& go, Rect parentWorld, Rect clip, Vec2 p, GameObject*& best) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    const Rect world{parentWorld.x + go.rect.x, parentWorld.y + go.rect.y, go.rect.w, go.rect.h};
    if (clip.Contains(p.x, p.y) && world.Contains(p.x, p.y) && HitTest::IsRaycastTarget(go)) {
        best = const_cast<GameObject*>(&go);
    }
    // Most of the canvas is leaves: only an object with children needs its clip.
    if (go.children().empty()) return;
    // The scroll view itself was tested against the outer clip; only its children get the narrower
    // one. Nested scroll views narrow it further.
    Rect childClip = clip;
    if (auto* sv = go.GetComponent<ScrollView>(); sv && sv->enabled()) {
        childClip = HitTest::Intersect(clip, world);
        if (!childClip.Contains(p.x, p.y)) return;  // nothing below can be hit here
    }
    for (const GameObject* child : go.children()) Visit(*child, world, childClip, p, best);
}

bool TakesAny(const Component& c) {
    return c.ReceivesPointer(PointerKind::Down) || c.ReceivesPointer(PointerKind::Up) ||
           c.ReceivesPointer(PointerKind::Click);
}

// The one walk up the parent chain every pointer search uses.
template <class Takes>
GameObject* FirstTaker(GameObject* go, Takes takes) {
    for (; go; go = go->parent()) {
        // A hidden object ends the search, even if a parent above it would take the event.
        if (!go->IsAlive() || !go->activeInHierarchy()) return nullptr;
        for (const auto& c : go->components()) {
            if (c->IsAlive() && c->isActiveAndEnabled() && takes(*c)) return go;
        }
    }
    return nullptr;
}

const GameObject* RootOf(const GameObject* go) {
    while (go->parent()) go = go->parent();
    return go;
}

}  // namespace

GameObject* HitTest::Receiver(GameObject* object, PointerKind kind) {
    return FirstTaker(object, [kind](const Component& c) { return c.ReceivesPointer(kind); });
}

GameObject* HitTest::AnyReceiver(GameObject* object) { return FirstTaker(object, TakesAny); }

GameObject* HitTest::PressTarget(GameObject* object) {
    GameObject* receiver = AnyReceiver(object);
    return receiver ? receiver : object;
}

bool HitTest::IsRaycastTarget(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->IsAlive() || !c->enabled()) continue;
        if (auto* image = ComponentAs<Image>(c.get())) {
            // A false flag only passes over this component; another one on the same object can
            // still make it a target.
            if (image->raycastTarget) return true;
        } else if (auto* text = ComponentAs<Text>(c.get())) {
            if (text->raycastTarget) return true;
        } else if (TakesAny(*c)) {
            return true;
        }
    }
    return false;
}

Vec2 HitTest::CentreOf(const GameObject& object) {
    if (!OnCanvas(object)) return WorldToCanvas(object.WorldPosition());
    const Rect r = object.WorldRect();
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

Rect HitTest::Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    // Written as negated tests so that a NaN reaching them also gives zero size, as do edges that
    // only touch. For {0, 0, 100, 100} and {50, 80, 100, 100} the corners are (50, 80) and (100,
    // 100), giving {50, 80, 50, 20}.
    if (!(x1 > x0) || !(y1 > y0)) return {x0, y0, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

GameObject* HitTest::Find(Engine& engine, Vec2 point) {
    // Nothing clips at the top: only scroll views hide what lies outside them.
    constexpr float kHuge = 1e9f;
    const Rect everything{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};

    // The world objects under the point that take pointers, topmost first. Colliders
    // that take nothing (pieces, the ground) let the pointer through.
    std::vector<GameObject*> world;
    // A point that is not finite has no place in the world, so physics is not asked.
    if (std::isfinite(point.x) && std::isfinite(point.y)) {
        const Vec3 at = CanvasToWorld(point);
        for (GameObject* go : engine.physics().OverlapPointAll({at.x, at.y})) {
            if (go->IsAlive() && go->activeInHierarchy() && AnyReceiver(go)) world.push_back(go);
        }
    }

    const auto& roots = engine.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        const GameObject* root = *it;
        if (!root->IsAlive() || !root->activeInHierarchy()) continue;
        if (root->GetComponent<Canvas>()) {
            GameObject* best = nullptr;
            Visit(*root, {0, 0, 0, 0}, everything, point, best);
            if (best) return best;
            // A canvas with no target under the point lets it through to the roots drawn before
            // it.
            continue;
        }
        // The list is topmost first, so the first object belonging to this root is the one in
        // front within its tree.
        for (GameObject* go : world) {
            if (RootOf(go) == root) return go;
        }
    }
    return nullptr;
}

}  // namespace eng
