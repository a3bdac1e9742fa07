#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "services/IGameAnalytics.h"

// The game-analytics service kept on this machine: every event is one JSON line,
// {"status":"start","name":"Town_3"}, appended to progression.log in the data folder as
// it happens. A run that keeps nothing on disk keeps the lines in memory only.
class LocalGameAnalytics : public eng::Component, public IGameAnalytics {
    ENG_COMPONENT(LocalGameAnalytics)
public:
    static constexpr const char* kFileName = "progression.log";

    LocalGameAnalytics() { SkipUpdates(); }

    void Awake() override;
    void progression(Progression status, std::string_view name) override;

    // The lines of this run, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> lines_;
};
