#pragma once

#include "platform/Component.h"

// The title scene's switch to the play scene.
class TitleManager : public eng::Component {
    ENG_COMPONENT(TitleManager)
public:
    static void BindMethods(eng::MethodBinder<TitleManager>& b);

    // The touch-to-start button: the play scene (build index 1) replaces the title
    // scene when the frame ends.
    void TouchToStart();
};
