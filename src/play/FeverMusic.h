#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// Sits on the fever line: while it shows, the fever music plays over the paused track
// of the running mode and the player idles in fever.
class FeverMusic : public eng::Component {
    ENG_COMPONENT(FeverMusic)
public:
    eng::Ref<eng::GameObject> PlayerAni;

    void OnEnable() override;
    void OnDisable() override;

private:
    void FireTrigger(const char* trigger);
};
