#pragma once

#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"

// Small helpers that keep the scene files readable as data.
namespace scenes {

inline eng::GameObject& Node(eng::Engine& e, eng::GameObject* parent, std::string name,
                             eng::Rect rect) {
    eng::GameObject& go = e.CreateObject(std::move(name), parent);
    go.rect = rect;
    return go;
}

inline eng::Text& Label(eng::GameObject& go, std::string text, int fontSize,
                        eng::Color color = {1.0f, 1.0f, 1.0f, 1.0f}) {
    auto& t = go.AddComponent<eng::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

// Marks a label to shrink as far as it must for its content to fit its box: numbers
// that grow without end (counters, rewards, the hand line) stay inside.
inline eng::Text& FitsBox(eng::Text& text, int minFontSize = 10) {
    text.bestFit = true;
    text.minFontSize = minFontSize;
    return text;
}

inline eng::Image& Panel(eng::GameObject& go, eng::Color color, std::string sprite = {}) {
    auto& img = go.AddComponent<eng::Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

// A button with a plain backdrop and a centred caption that calls `method` on `target`.
inline eng::Button& LabelButton(eng::Engine& e, eng::GameObject& parent, const char* name,
                                eng::Rect r, const char* label, eng::Component& target,
                                const char* method) {
    auto& go = Node(e, &parent, name, r);
    Panel(go, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
    auto& button = go.AddComponent<eng::Button>();
    button.OnClick(target, method);
    auto& text = Node(e, &go, "Text", {0, 0, r.w, r.h});
    Label(text, label, 34);
    return button;
}

constexpr float kCanvasWidth = 720.0f;
constexpr float kCanvasHeight = 1280.0f;

// A root laid out in canvas pixels over the whole screen.
inline eng::GameObject& CanvasRoot(eng::Engine& e, std::string name) {
    auto& go = Node(e, nullptr, std::move(name), {0, 0, kCanvasWidth, kCanvasHeight});
    go.AddComponent<eng::Canvas>();
    return go;
}

}  // namespace scenes
