#include "services/GameStateWhileAd.h"

#include "core/GameSettings.h"
#include "platform/Engine.h"

void GameStateWhileAd::BindMethods(eng::MethodBinder<GameStateWhileAd>& b) {
    b.Method("PauseGame", &GameStateWhileAd::PauseGame);
    b.Method("ResumeGame", &GameStateWhileAd::ResumeGame);
}

// The P and R keys are a developer's: they need the developer switch as well as their own.
void GameStateWhileAd::Awake() {
    const eng::Settings& settings = engine().settings();
    keys_ = settings.Get(GameSettings::developerMode) && settings.Get(GameSettings::adFreezeKeys);
    // Without the keys a frame has nothing to look at; the switch is read only here.
    if (!keys_) SkipUpdates();
}

void GameStateWhileAd::PauseGame() {
    if (!frozen_) {
        frozen_ = true;
        audioSources.clear();
        lastVolumes.clear();
        for (eng::AudioSource* source : engine().FindObjectsOfType<eng::AudioSource>()) {
            audioSources.emplace_back(source);
            lastVolumes.push_back(source->volume);
            source->volume = 0.0f;
        }
    }
    engine().SetTimeScale(0.0f);
}

void GameStateWhileAd::ResumeGame() {
    frozen_ = false;
    for (std::size_t i = 0; i < audioSources.size() && i < lastVolumes.size(); ++i) {
        if (eng::AudioSource* source = audioSources[i].get()) source->volume = lastVolumes[i];
    }
    engine().SetTimeScale(1.0f);
}

void GameStateWhileAd::Update() {
    if (!keys_) return;
    const eng::Input& in = engine().input();
    if (in.GetKeyUp(eng::Key::P)) {
        PauseGame();
    } else if (in.GetKeyUp(eng::Key::R)) {
        ResumeGame();
    }
}
