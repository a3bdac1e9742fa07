#pragma once

#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/LocalizedText.h"
#include "platform/Widgets.h"

// Small helpers that keep the scene files readable as data.
namespace scenes {

constexpr float kCanvasWidth = 720.0f;
constexpr float kCanvasHeight = 1280.0f;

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

// A label of fixed wording: `key` names its text in the language files
// (assets/lang/English.json holds the English), looked up again whenever it is shown.
inline eng::Text& Caption(eng::Engine& e, eng::GameObject& go, std::string_view key, int fontSize,
                          eng::Color color = {1.0f, 1.0f, 1.0f, 1.0f}) {
    auto& t = Label(go, e.localization().Get(key), fontSize, color);
    go.AddComponent<eng::LocalizedText>().key = std::string(key);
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

// A button with a plain backdrop and a centred caption (the text of `captionKey`) that
// calls `method` on `target`.
inline eng::Button& LabelButton(eng::Engine& e, eng::GameObject& parent, const char* name,
                                eng::Rect r, const char* captionKey, eng::Component& target,
                                const char* method, int fontSize = 34) {
    auto& go = Node(e, &parent, name, r);
    Panel(go, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
    auto& button = go.AddComponent<eng::Button>();
    button.OnClick(target, method);
    auto& text = Node(e, &go, "Text", {0, 0, r.w, r.h});
    Caption(e, text, captionKey, fontSize);
    return button;
}

// What a modal panel puts over the screen behind it.
constexpr eng::Color kModalDim{0.0f, 0.0f, 0.0f, 0.6f};

// A modal panel at `r` under `parent` (an overlay canvas), hidden until the game shows
// it. The returned object is the one the game shows and hides; its first child is the
// blocker, which covers the whole canvas behind the panel, dims it and takes every
// pointer that misses the panel (doing nothing with it), and its second is the panel's
// opaque backdrop. What the scene adds to the panel afterwards goes over the backdrop.
inline eng::GameObject& ModalPanel(eng::Engine& e, eng::GameObject& parent, const char* name,
                                   eng::Rect r, eng::Color color) {
    auto& panel = Node(e, &parent, name, r);
    const eng::Rect at = panel.WorldRect();
    auto& blocker = Node(e, &panel, "Blocker", {-at.x, -at.y, kCanvasWidth, kCanvasHeight});
    Panel(blocker, kModalDim);
    auto& backdrop = Node(e, &panel, "Backdrop", {0, 0, r.w, r.h});
    Panel(backdrop, {color.r, color.g, color.b, 1.0f});
    panel.SetActive(false);
    return panel;
}

// A root laid out in canvas pixels over the whole screen.
inline eng::GameObject& CanvasRoot(eng::Engine& e, std::string name) {
    auto& go = Node(e, nullptr, std::move(name), {0, 0, kCanvasWidth, kCanvasHeight});
    go.AddComponent<eng::Canvas>();
    return go;
}

}  // namespace scenes
