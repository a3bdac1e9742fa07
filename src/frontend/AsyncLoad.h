#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneLoadOperation.h"

// A developer key: A starts loading `levelToLoad` in the background and holds the switch
// to it until ActivateScene. Does nothing while the developer switch is off.
class AsyncLoad : public eng::Component {
    ENG_COMPONENT(AsyncLoad)
public:
    std::string levelToLoad;
    // The background load started last (a later press replaces it).
    std::shared_ptr<eng::SceneLoadOperation> loadSync;

    // Lets the held load switch to its scene; nothing while none was started.
    void ActivateScene();

    void Awake() override;
    void Update() override;

    static void BindMethods(eng::MethodBinder<AsyncLoad>& b);

private:
    eng::Routine ASyncLoad();
    bool on_ = false;
};
