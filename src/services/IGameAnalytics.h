#pragma once

#include <string_view>

// The game-analytics service as the game sees it: it is told how the player's timed runs
// go, and says nothing back.
class IGameAnalytics {
public:
    enum class Progression { Start, Complete, Fail };

    virtual ~IGameAnalytics() = default;

    // A run of `name` (the thing-kind tag of the thing played) started, was completed
    // or failed.
    virtual void progression(Progression status, std::string_view name) = 0;

    // "start", "complete", "fail".
    static std::string_view StatusName(Progression status);
};
