#pragma once

#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

// The few objects the pointer tests build: canvases, rectangles, pictures, world bodies
// and components that count what reaches them.
namespace eng::test {

// Counts the clicks its buttons send it.
class ClickCounter : public Component {
    ENG_COMPONENT(ClickCounter)
public:
    static void BindMethods(MethodBinder<ClickCounter>& b) { b.Method("Hit", &ClickCounter::Hit); }
    void Hit() { ++hits; }
    int hits = 0;
};

// Takes clicks and nothing else, as a dropped box on the play screen does.
class ClickTaker : public Component {
    ENG_COMPONENT(ClickTaker)
public:
    bool ReceivesPointer(PointerKind kind) const override { return kind == PointerKind::Click; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

inline GameObject& Node(Engine& e, GameObject* parent, std::string name, Rect rect) {
    GameObject& go = e.CreateObject(std::move(name), parent);
    go.rect = rect;
    return go;
}

// A root laid out by rectangles, as the game's screen canvases are.
inline GameObject& CanvasRoot(Engine& e, std::string name = "Canvas",
                              Rect rect = {0, 0, 720, 1280}) {
    GameObject& go = Node(e, nullptr, std::move(name), rect);
    go.AddComponent<Canvas>();
    return go;
}

// A world object at a world position with a square collider `size` units across.
inline GameObject& Body(Engine& e, GameObject* parent, std::string name, Vec3 at, float size) {
    GameObject& go = e.CreateObject(std::move(name), parent);
    go.SetWorldPosition(at);
    go.AddComponent<BoxCollider2D>().size = {size, size};
    return go;
}

inline Image& Picture(GameObject& go, Color color = {1, 1, 1, 1}) {
    auto& image = go.AddComponent<Image>();
    image.color = color;
    return image;
}

}  // namespace eng::test
