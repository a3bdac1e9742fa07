#pragma once

#include <vector>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// Freezes the game while an ad is open: every audio source silent and game time stopped,
// then both given back when the ad ends.
class GameStateWhileAd : public eng::Component {
    ENG_COMPONENT(GameStateWhileAd)
public:
    // The sources that existed at the freeze, and the volume each had then (same order).
    std::vector<eng::Ref<eng::AudioSource>> audioSources;
    std::vector<float> lastVolumes;

    // Silences every audio source of the loaded scenes, remembering its volume, and sets
    // the time scale to 0. While already frozen it only sets the time scale again: the
    // sources are silent by then, and remembering that would lose their sound for good.
    void PauseGame();
    // Gives every source remembered at the freeze its volume back (a source gone since
    // is skipped) and sets the time scale to 1.
    void ResumeGame();

    bool frozen() const { return frozen_; }

    void Awake() override;
    void Update() override;

    static void BindMethods(eng::MethodBinder<GameStateWhileAd>& b);

private:
    bool frozen_ = false;
    bool keys_ = false;
};
