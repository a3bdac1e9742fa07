#pragma once

#include "core/DataCtrl.h"
#include "core/SoundManager.h"
#include "platform/Required.h"

// How game code reaches the store and the sound player. Both must exist whenever code
// that asks for them runs (the play scene holds the store; the first scene holds the
// player, which stays for the whole run); a missing one stops the run with a message
// rather than reading through a null pointer. Code that may run once they are gone (a
// mover finishing after a scene change) reads DataCtrl::dataCtrl itself and tests it.
inline DataCtrl& Store() {
    return eng::Required(DataCtrl::dataCtrl.get(),
                         "DataCtrl, the game's store (no loaded scene holds one)");
}

inline SoundManager& SoundPlayer() {
    return eng::Required(SoundManager::Instance(),
                         "SoundManager, the sound player (no scene has created one yet)");
}
