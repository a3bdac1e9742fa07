#include "core/DataCtrl.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildGamePlay(eng::Engine& e) {
    // The store comes first: every other component may read it from its creation on.
    e.CreateObject("DataCtrl").AddComponent<DataCtrl>();

    auto& canvas = Node(e, nullptr, "Canvas", {0, 0, kCanvasWidth, kCanvasHeight});
    Panel(canvas, {0.20f, 0.24f, 0.30f, 1.0f}, "bg1");

    auto& playArea = Node(e, &canvas, "PlayArea", {0, 200, kCanvasWidth, 800});
    Panel(playArea, {0.0f, 0.0f, 0.0f, 0.0f});
}

}  // namespace scenes
