#pragma once

#include <array>

#include "core/Singleton.h"

// The seconds a challenge run lasts on each thing. The scene sets them from the settings
// file; a thing it sets nothing for keeps the built-in limit.
class ChallengeTimeManager : public SimpleSingleton<ChallengeTimeManager> {
    ENG_COMPONENT(ChallengeTimeManager)
public:
    static constexpr int kTowns = 47;

    ChallengeTimeManager();

    // The limit of the current thing (the first thing flagged in catalogue order), 30
    // when no thing is current.
    int GetChallengeTimeAmount() const;
    // The same without the developer's trace line: for the texts redrawn every frame.
    int CurrentLimit() const;

    // Thing `town` (1..47) gets `seconds`; any other number changes nothing.
    void SetTimeLimit(int town, int seconds);
    int TimeLimit(int town) const;

private:
    std::array<int, kTowns> townTimeLimit{};
};
