/*
 * Finds the topmost object under a pointer by asking the scene roots from last to first. Find
 * gathers the world objects under the point once, then lets the roots answer in turn: a canvas
 * root through the recursive Visit, another root by checking whether a gathered object belongs to
 * its tree. The first root with an answer ends the search. Nothing is kept between calls.
 */
#include "desktop/HitTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Canvas.h"
#include "platform/View.h"
#include "platform/Widgets.h"

namespace app {

namespace {

// Walks parent before children and overwrites `best` on a hit, so a child beats its parent and a
// later sibling an earlier one. Rectangles are relative to the parent's corner: a child at x 20
// under a parent at x 100 lies at 120.
void Visit(const eng::GameObject& go, eng::Rect parentWorld, eng::Rect clip, eng::Vec2 p,
           eng::GameObject*& best) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    const eng::Rect world{parentWorld.x + go.rect.x, parentWorld.y + go.rect.y, go.rect.w,
                          go.rect.h};
    if (clip.Contains(p.x, p.y) && world.Contains(p.x, p.y) && HitTest::IsRaycastTarget(go)) {
        best = const_cast<eng::GameObject*>(&go);
    }
    // Only an enabled scroll view narrows the clip; elsewhere a child sticking out of its parent
    // can still be hit.
    eng::Rect childClip = clip;
    if (auto* sv = go.GetComponent<eng::ScrollView>(); sv && sv->enabled()) {
        childClip = HitTest::Intersect(clip, world);
        if (!childClip.Contains(p.x, p.y)) return;  // nothing below can be hit here
    }
    for (const eng::GameObject* child : go.children()) Visit(*child, world, childClip, p, best);
}

bool Receives(const eng::Component& c) {
    return c.IsAlive() && c.isActiveAndEnabled() &&
           (c.ReceivesPointer(eng::PointerKind::Down) || c.ReceivesPointer(eng::PointerKind::Up) ||
            c.ReceivesPointer(eng::PointerKind::Click));
}

const eng::GameObject* RootOf(const eng::GameObject* go) {
    while (go->parent()) go = go->parent();
    return go;
}

}  // namespace

bool HitTest::TakesPointer(const eng::GameObject& object) {
    for (const eng::GameObject* go = &object; go; go = go->parent()) {
        for (const auto& c : go->components()) {
            if (Receives(*c)) return true;
        }
    }
    return false;
}

bool HitTest::IsRaycastTarget(const eng::GameObject& object) {
    for (const auto& c : object.components()) {
        // Checks `enabled` alone, since Visit has already turned away inactive objects. An Image
        // or Text counts by its flag only.
        if (!c->IsAlive() || !c->enabled()) continue;
        if (auto* image = dynamic_cast<const eng::Image*>(c.get())) {
            if (image->raycastTarget) return true;
        } else if (auto* text = dynamic_cast<const eng::Text*>(c.get())) {
            if (text->raycastTarget) return true;
        } else if (c->ReceivesPointer(eng::PointerKind::Down) ||
                   c->ReceivesPointer(eng::PointerKind::Up) ||
                   c->ReceivesPointer(eng::PointerKind::Click)) {
            return true;
        }
    }
    return false;
}

eng::Rect HitTest::Intersect(eng::Rect a, eng::Rect b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    // Touching edges are no overlap: spans 0 to 10 and 10 to 20 give x0 = x1 = 10, hence zero
    // size.
    if (!(x1 > x0) || !(y1 > y0)) return {x0, y0, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

eng::GameObject* HitTest::Find(eng::Engine& engine, eng::Vec2 point) {
    // Nothing clips at the top: only scroll views hide what lies outside them.
    constexpr float kHuge = 1e9f;
    const eng::Rect everything{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};

    // The world objects under the point that take pointers, topmost first. Colliders
    // that take nothing (pieces, the ground) let the pointer through.
    std::vector<eng::GameObject*> world;
    // A NaN or infinite point never reaches the physics query, which leaves canvas roots alone to
    // answer.
    if (std::isfinite(point.x) && std::isfinite(point.y)) {
        const eng::Vec3 at = eng::CanvasToWorld(point);
        for (eng::GameObject* go : engine.physics().OverlapPointAll({at.x, at.y})) {
            if (go->IsAlive() && go->activeInHierarchy() && TakesPointer(*go)) {
                world.push_back(go);
            }
        }
    }

    const auto& roots = engine.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        const eng::GameObject* root = *it;
        if (!root->IsAlive() || !root->activeInHierarchy()) continue;
        if (root->GetComponent<eng::Canvas>()) {
            eng::GameObject* best = nullptr;
            Visit(*root, {0, 0, 0, 0}, everything, point, best);
            if (best) return best;
            // A collider inside a canvas tree is not offered here, even when the canvas itself has
            // no hit.
            continue;
        }
        for (eng::GameObject* go : world) {
            if (RootOf(go) == root) return go;
        }
    }
    return nullptr;
}

}  // namespace app
