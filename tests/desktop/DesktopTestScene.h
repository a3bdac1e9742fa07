#pragma once

#include <string>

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

inline eng::Image& Picture(eng::GameObject& go, eng::Color color = {1, 1, 1, 1}) {
    auto& image = go.AddComponent<eng::Image>();
    image.color = color;
    return image;
}

}  // namespace app::test
