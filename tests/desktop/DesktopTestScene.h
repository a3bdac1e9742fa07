#pragma once

#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace app::test {

// Counts the clicks its buttons send it.
class ClickCounter : public eng::Component {
    ENG_COMPONENT(ClickCounter)
public:
    static void BindMethods(eng::MethodBinder<ClickCounter>& b) {
        b.Method("Hit", &ClickCounter::Hit);
    }
    void Hit() { ++hits; }
    int hits = 0;
};

// Takes clicks and nothing else, as a dropped box on the play screen does.
class ClickTaker : public eng::Component {
    ENG_COMPONENT(ClickTaker)
public:
    bool ReceivesPointer(eng::PointerKind kind) const override {
        return kind == eng::PointerKind::Click;
    }
    void OnPointerClick(const eng::PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

// Remembers the application's pause steps.
class PauseProbe : public eng::Component {
    ENG_COMPONENT(PauseProbe)
public:
    void OnApplicationPause(bool paused) override { steps += paused ? "P" : "R"; }
    std::string steps;
};

inline eng::GameObject& Node(eng::Engine& e, eng::GameObject* parent, std::string name,
                             eng::Rect rect) {
    eng::GameObject& go = e.CreateObject(std::move(name), parent);
    go.rect = rect;
    return go;
}

// A root laid out by rectangles, as the game's screen canvases are.
inline eng::GameObject& CanvasRoot(eng::Engine& e, std::string name = "Canvas",
                                   eng::Rect rect = {0, 0, 720, 1280}) {
    eng::GameObject& go = Node(e, nullptr, std::move(name), rect);
    go.AddComponent<eng::Canvas>();
    return go;
}

// A world object at a world position with a square collider `size` units across.
inline eng::GameObject& Body(eng::Engine& e, eng::GameObject* parent, std::string name,
                             eng::Vec3 at, float size) {
    eng::GameObject& go = e.CreateObject(std::move(name), parent);
    go.SetWorldPosition(at);
    go.AddComponent<eng::BoxCollider2D>().size = {size, size};
    return go;
}

inline eng::Image& Picture(eng::GameObject& go, eng::Color color = {1, 1, 1, 1}) {
    auto& image = go.AddComponent<eng::Image>();
    image.color = color;
    return image;
}

}  // namespace app::test
