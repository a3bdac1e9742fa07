#include "frontend/TitleManager.h"
#include "scenes/AudioObjects.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/StarterObjects.h"

namespace scenes {

void BuildTitle(eng::Engine& e) {
    auto& canvas = CanvasRoot(e, "Canvas");
    Panel(canvas, {0.12f, 0.10f, 0.16f, 1.0f}, "title_bg");

    // Sounds; when the run starts here, this scene's sound-effect player serves it all.
    AddTitleAudio(e);
    AddServiceStarters(e);

    auto& manager = e.CreateObject("TitleManager");
    auto& title = manager.AddComponent<TitleManager>();

    auto& logo = Node(e, &canvas, "Logo", {60, 300, 600, 160});
    Caption(e, logo, "Title_Logo", 120, {1.0f, 0.84f, 0.0f, 1.0f});

    auto& start = Node(e, &canvas, "TouchToStart", {0, 0, kCanvasWidth, kCanvasHeight});
    start.AddComponent<eng::Button>().OnClick(title, "TouchToStart");

    auto& sub = Node(e, &start, "SubText", {110, 980, 500, 80});
    Caption(e, sub, "Title_TouchToStart", 44);
}

}  // namespace scenes
