#pragma once

#include <array>
#include <cstdint>

#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// Brings sidekicks onto the play screen at random intervals, and one on the tutorial's
// request. None may be on screen during a challenge or gold-bar mode.
class SideKickSpawnManager : public SimpleSingleton<SideKickSpawnManager> {
    ENG_COMPONENT(SideKickSpawnManager)
public:
    // The spawn routine goes on while this holds.
    bool spawn = true;
    // Seconds between two spawn attempts, drawn between these two (both included); the
    // scene sets them from the settings file.
    float minSpawnDelay = 30.0f;
    float maxSpawnDelay = 60.0f;
    // The three sidekick templates.
    std::array<eng::Ref<eng::GameObject>, 3> sideKicks;

    void Start() override;
    // Removes every sidekick while a challenge or gold-bar mode runs.
    void Update() override;

    // One ordinary spawn (none while the tutorial runs).
    void SpawnAttacker();
    // The tutorial's sidekick (only while the tutorial runs): stops 15 s after it came.
    void TutorialSpawnAttacker();

    eng::Routine SpawnRoutine();

    static void BindMethods(eng::MethodBinder<SideKickSpawnManager>& b);

private:
    eng::GameObject* SpawnCopy();

    // Whether a challenge or gold-bar mode runs, as the store held it at `modeReadAt_`.
    std::uint64_t modeReadAt_ = 0;
    bool modeOn_ = false;
};
