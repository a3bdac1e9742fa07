/*
 * Keeps one time limit per thing, filled from the settings' fallbacks at construction and replaced
 * through SetTimeLimit; the current thing's index is looked up afresh in the prefs at each query.
 */
#include "modes/ChallengeTimeManager.h"

#include <string>

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "things/ThingCatalog.h"

namespace {
// A run with no current thing to time.
constexpr int kNoThingLimit = 30;
}  // namespace

// One loop index reads the settings and fills the slots, so the static_assert stops the build if
// the two counts differ.
ChallengeTimeManager::ChallengeTimeManager() {
    SkipUpdates();
    static_assert(kTowns == GameSettings::kChallengeTowns);
    for (int k = 1; k <= kTowns; ++k) {
        townTimeLimit[static_cast<std::size_t>(k - 1)] = static_cast<int>(
            GameSettings::challengeTimeLimits[static_cast<std::size_t>(k - 1)].fallback);
    }
}

void ChallengeTimeManager::SetTimeLimit(int town, int seconds) {
    if (town < 1 || town > kTowns) return;
    townTimeLimit[static_cast<std::size_t>(town - 1)] = seconds;
}

// An index naming no thing, such as 0, gets 30 here, so the callers need no check of their own.
int ChallengeTimeManager::TimeLimit(int town) const {
    if (town < 1 || town > kTowns) return kNoThingLimit;
    return townTimeLimit[static_cast<std::size_t>(town - 1)];
}

int ChallengeTimeManager::GetChallengeTimeAmount() const {
    const int k = ThingCatalog::CurrentIndex(engine().prefs());
    if (k == 1) eng::Log::Debug("**** TIME : " + std::to_string(TimeLimit(1)));
    return TimeLimit(k);
}

int ChallengeTimeManager::CurrentLimit() const {
    return TimeLimit(ThingCatalog::CurrentIndex(engine().prefs()));
}
