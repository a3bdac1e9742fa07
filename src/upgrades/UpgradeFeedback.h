#pragma once

#include "core/AudioManager.h"
#include "modes/ChallangeMananger.h"
#include "platform/Engine.h"

// What every hand upgrade tells the player: the OK sound after a purchase, and for a
// refusal the hub's message (when there is one) followed by the refused sound.
namespace upgrades {

inline void PlayOk() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnOKEffectPlay();
}

inline void PlayRefused() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnNoEffectPlay();
}

// Shows one of the hub's messages on the component of the object tagged
// "challangeManager"; nothing when the scene has no hub.
inline void ShowMessage(eng::Engine& e, void (ChallangeMananger::*message)()) {
    if (eng::GameObject* hub = e.FindWithTag("challangeManager")) {
        if (auto* c = hub->GetComponent<ChallangeMananger>()) (c->*message)();
    }
}

inline void Refuse(eng::Engine& e, void (ChallangeMananger::*message)()) {
    ShowMessage(e, message);
    PlayRefused();
}

}  // namespace upgrades
