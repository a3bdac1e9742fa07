#pragma once

#include <string>

namespace eng {

// A scene loading in the background (Engine::LoadSceneAsync). Our scenes are built from
// data, so the loading part is over at once; the switch waits until allowSceneActivation
// is set and then happens at the end of that frame, as a requested load does.
struct SceneLoadOperation {
    std::string sceneName;
    bool allowSceneActivation = true;
    // 0.9 while held, 1 once the scene has been switched to.
    float progress() const { return isDone ? 1.0f : 0.9f; }
    bool isDone = false;
};

}  // namespace eng
