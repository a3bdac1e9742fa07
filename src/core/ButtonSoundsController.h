#pragma once

#include "platform/Component.h"

// Sounds that buttons of either scene are bound to, played through the layered
// sound-effect player while effect sounds are on.
class ButtonSoundsController : public eng::Component {
    ENG_COMPONENT(ButtonSoundsController)
public:
    ButtonSoundsController() { SkipUpdates(); }

    void PlayCancelSFX();
    void PlayTakeOkSFX();
    void PlayFlipSFX();

    static void BindMethods(eng::MethodBinder<ButtonSoundsController>& b);

private:
    bool EffectSoundsOn() const;
};
