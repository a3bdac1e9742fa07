#pragma once

#include <cstdint>
#include <string_view>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "modes/ChallengeTimeManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// Small steps the challenge's files share.
namespace challenge {

inline AudioManager* Audio() { return AudioManager::audioManager.get(); }

// The current thing's time limit, 30 without a time manager; untraced for the texts
// redrawn every frame, which would flood the developer's trace.
inline int TimeLimitNow(bool traced = true) {
    const ChallengeTimeManager* times = SimpleSingleton<ChallengeTimeManager>::Instance();
    if (!times) return 30;
    return traced ? times->GetChallengeTimeAmount() : times->CurrentLimit();
}

inline void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

// Shows or hides `go`; 1 when that changed its flag (and so moved the activity revision
// by one), 0 otherwise.
inline std::uint64_t Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    eng::GameObject* g = go.get();
    if (!g || g->activeSelf() == shown) return 0;
    g->SetActive(shown);
    return 1;
}

// One of the challenge's own effects, while effect sounds are on.
inline void PlayEffect(SoundManager::Sound SoundManager::*sound) {
    if (Store().isEffectSound() != 1) return;
    SoundManager& sm = SoundPlayer();
    sm.PlaySound(sm.*sound, false, true, 1.0f);
}

// A named operation of a neighbouring component, when the component is there and binds
// that name; nothing otherwise. The clones, the tutorial and the background panel come
// with their own parts of the game, and a run works the same without them.
inline bool CallIfBound(eng::Component* c, std::string_view name) {
    if (!c || !c->Methods().Find(name)) return false;
    return c->CallMethod(name);
}

// The same on the first component of `go` that binds `name`.
inline bool CallIfBoundOn(eng::GameObject* go, std::string_view name) {
    if (!go) return false;
    for (const auto& c : go->components()) {
        if (c->Methods().Find(name)) return c->CallMethod(name);
    }
    return false;
}

}  // namespace challenge
