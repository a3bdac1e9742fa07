#include "services/LocalGameAnalytics.h"

#include "platform/Engine.h"

void LocalGameAnalytics::BindMethods(eng::MethodBinder<LocalGameAnalytics>& b) {
    b.Method("AnswerConsent", &LocalGameAnalytics::AnswerConsent);
}

void LocalGameAnalytics::Awake() { calls_.Open(engine().dataDir(), "game_analytics.jsonl"); }

void LocalGameAnalytics::Initialize() {
    calls_.Record("initialize");
    initialized_ = true;
}

void LocalGameAnalytics::NewProgressionEvent(eng::ProgressionStatus status, std::string_view name) {
    const char* text = status == eng::ProgressionStatus::Start      ? "start"
                       : status == eng::ProgressionStatus::Complete ? "complete"
                                                                    : "fail";
    calls_.Record("progression", {{"status", text}, {"name", std::string(name)}});
}

void LocalGameAnalytics::SetConsentListener(eng::TrackingConsentListener* listener) {
    listener_ = listener;
    // A listener that is a component is forgotten once it is destroyed.
    listenerAlive_ = eng::Ref<eng::Component>(dynamic_cast<eng::Component*>(listener));
}

void LocalGameAnalytics::AnswerConsent(int answer) {
    if (answer < 0 || answer > 3) return;
    if (!listener_ || !listenerAlive_) return;
    listener_->OnConsentAnswer(static_cast<eng::TrackingConsent>(answer));
}
