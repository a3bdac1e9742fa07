#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameAnalytics.h"
#include "services/ServiceCallLog.h"

// The game-analytics service kept on this machine: every call becomes a JSON line in
// game_analytics.jsonl under the data folder, and each progression event also one line,
// {"status":"start","name":"Town_3"}, appended to progression.log there. A run that keeps
// nothing on disk keeps the lines in memory only. The device's tracking-consent answer is
// given to it by hand (AnswerConsent), as a device would report it.
class LocalGameAnalytics : public eng::Component, public eng::GameAnalytics {
    ENG_COMPONENT(LocalGameAnalytics)
public:
    static constexpr const char* kFileName = "progression.log";

    LocalGameAnalytics() { SkipUpdates(); }

    // "start", "complete", "fail".
    static std::string_view StatusName(eng::ProgressionStatus status);

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void NewProgressionEvent(eng::ProgressionStatus status, std::string_view name) override;
    void SetConsentListener(eng::TrackingConsentListener* listener) override;

    // 0 not determined, 1 restricted, 2 denied, 3 authorised; other values are ignored.
    void AnswerConsent(int answer);

    const ServiceCallLog& calls() const { return calls_; }
    // The progression lines of this run, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }

    void Awake() override;

    static void BindMethods(eng::MethodBinder<LocalGameAnalytics>& b);

private:
    ServiceCallLog calls_;
    std::filesystem::path progressionFile_;
    std::vector<std::string> lines_;
    bool initialized_ = false;
    eng::Ref<eng::Component> listenerAlive_;
    eng::TrackingConsentListener* listener_ = nullptr;
};
