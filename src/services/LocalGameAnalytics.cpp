/*
 * Takes the place of an analytics service by keeping local records. Awake chooses where they go;
 * after that each call is recorded in the call log, and progression events are also kept in memory
 * as JSON lines and appended to a file. Separately, it passes the player's tracking-consent answer
 * to one registered listener.
 */
#include "services/LocalGameAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"

std::string_view LocalGameAnalytics::StatusName(eng::ProgressionStatus status) {
    switch (status) {
        case eng::ProgressionStatus::Start: return "start";
        case eng::ProgressionStatus::Complete: return "complete";
        case eng::ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value outside the enumerators, which is then recorded as a start.
    return "start";
}

void LocalGameAnalytics::BindMethods(eng::MethodBinder<LocalGameAnalytics>& b) {
    b.Method("AnswerConsent", &LocalGameAnalytics::AnswerConsent);
}

void LocalGameAnalytics::Awake() {
    calls_.Open(engine().dataDir(), "game_analytics.jsonl");
    // Without a data directory the path stays empty, and NewProgressionEvent keeps its lines in
    // memory only.
    if (!engine().dataDir().empty()) progressionFile_ = engine().dataDir() / kFileName;
}

void LocalGameAnalytics::Initialize() {
    calls_.Record("initialize");
    initialized_ = true;
}

void LocalGameAnalytics::NewProgressionEvent(eng::ProgressionStatus status, std::string_view name) {
    const std::string text(StatusName(status));
    calls_.Record("progression", {{"status", text}, {"name", std::string(name)}});

    nlohmann::ordered_json event;
    event["status"] = text;
    // A name that is not UTF-8 is written with replacement characters, never dropped.
    event["name"] = std::string(name);
    // An indent of -1 puts the whole object on one line, as a file with one event per line needs.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    lines_.push_back(line);
    if (progressionFile_.empty()) return;
    std::error_code ec;
    // The error code is not looked at: if the directory is missing, the open fails and the stream
    // check below warns.
    std::filesystem::create_directories(progressionFile_.parent_path(), ec);
    std::ofstream out(progressionFile_, std::ios::app);
    out << line << '\n';
    if (!out)
        eng::Log::WarningOnce("game-analytics-write",
                              "game analytics: cannot write " + progressionFile_.string());
}

void LocalGameAnalytics::SetConsentListener(eng::TrackingConsentListener* listener) {
    listener_ = listener;
    // A listener that is a component is forgotten once it is destroyed.
    listenerAlive_ = eng::Ref<eng::Component>(dynamic_cast<eng::Component*>(listener));
}

void LocalGameAnalytics::AnswerConsent(int answer) {
    // Keeps the cast below within 0 to 3; an answer of -1 or 4 is ignored.
    if (answer < 0 || answer > 3) return;
    // The Ref is tested before the raw pointer is used, since that pointer does not show that its
    // component was destroyed.
    if (!listener_ || !listenerAlive_) return;
    listener_->OnConsentAnswer(static_cast<eng::TrackingConsent>(answer));
}
