/*
 * Copies a randomly picked template under this object to bring in a sidekick, and destroys all
 * tagged sidekicks while a challenge or gold-bar mode is on. Start launches the timed routine that
 * calls SpawnAttacker. The tutorial flag divides the two entry points, so one of them does nothing
 * whenever the other can spawn; both build their copy through SpawnCopy.
 */
#include "clones/SideKickSpawnManager.h"

#include "clones/SideKick.h"
#include "core/DataCtrl.h"
#include "frontend/TutorialManager.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

namespace {

bool TutorialOn() {
    TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->isTutorialOn;
}

}  // namespace

void SideKickSpawnManager::BindMethods(eng::MethodBinder<SideKickSpawnManager>& b) {
    b.Method("SpawnAttacker", &SideKickSpawnManager::SpawnAttacker);
    b.Method("TutorialSpawnAttacker", &SideKickSpawnManager::TutorialSpawnAttacker);
    b.Routine("SpawnRoutine", &SideKickSpawnManager::SpawnRoutine);
}

void SideKickSpawnManager::Start() { StartCoroutine("SpawnRoutine"); }

eng::Routine SideKickSpawnManager::SpawnRoutine() {
    while (spawn) {
        co_await eng::Seconds{engine().random().Range(minSpawnDelay, maxSpawnDelay)};
        DataCtrl* d = DataCtrl::dataCtrl.get();
        // Tested after the wait, so a mode that began during the delay cancels this attempt; the
        // loop then draws a new delay.
        if (d && d->isChallange() == 0 && d->isGoldBar() == 0) SpawnAttacker();
    }
}

void SideKickSpawnManager::Update() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    // The two settings are read again only when the store's revision has moved; in other frames
    // modeOn_ answers.
    if (const std::uint64_t revision = d->engine().prefs().Revision(); revision != modeReadAt_) {
        modeReadAt_ = revision;
        modeOn_ = d->isChallange() == 1 || d->isGoldBar() == 1;
    }
    if (!modeOn_) return;
    for (eng::GameObject* go : engine().FindGameObjectsWithTag("sidekick")) {
        engine().DestroyImmediate(*go);
    }
}

eng::GameObject* SideKickSpawnManager::SpawnCopy() {
    // The index relies on the integer Range leaving out its upper bound: three templates give 0, 1
    // or 2.
    const int pick = engine().random().Range(0, static_cast<int>(sideKicks.size()));
    eng::GameObject* original = sideKicks[static_cast<std::size_t>(pick)].get();
    if (!original) return nullptr;
    eng::GameObject& copy = engine().Instantiate(*original, &gameObject());
    copy.transform.localPosition = {0.0f, 0.0f, 0.0f};
    copy.transform.localEulerZ = 0.0f;
    return &copy;
}

void SideKickSpawnManager::SpawnAttacker() {
    if (TutorialOn()) return;
    SpawnCopy();
}

void SideKickSpawnManager::TutorialSpawnAttacker() {
    if (!TutorialOn()) return;
    eng::GameObject* copy = SpawnCopy();
    if (!copy) return;
    if (SideKick* sideKick = copy->GetComponent<SideKick>()) sideKick->TutorialSideKickActivated();
    // Instance() is not tested again because TutorialOn has already found it non-null.
    TutorialManager::Instance()->tutorialSideKick = copy;
}
