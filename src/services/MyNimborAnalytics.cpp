/*
 * Start makes the back end and checks its dependencies, and only a ready answer leads on to
 * InitializeNimbor, which registers the callbacks for account changes and push traffic. Sign-up
 * and sign-in send a request and report failures through ShowNotice, while AuthStateChanged
 * follows the account the back end holds. Both a successful sign-in and AuthStateChanged set
 * UserUniqueId, which forms the path of the cloud record, so reads and writes are refused while it
 * is empty. Callbacks check the shared alive_ flag before they touch the object.
 */
#include "services/MyNimborAnalytics.h"

#include <fmt/format.h>

#include <exception>

#include "core/GameSettings.h"
#include "frontend/HomeUIManager.h"
#include "modes/ChallangeMananger.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/CloudBackends.h"
#include "services/CloudNoticeBoard.h"
#include "services/UserProfiler.h"

void MyNimborAnalytics::BindMethods(eng::MethodBinder<MyNimborAnalytics>& b) {
    b.Method("LogNewEvent", &MyNimborAnalytics::LogNewEvent);
    b.Method("LogNewEventItem", &MyNimborAnalytics::LogNewEventItem);
    b.Method("AnalyticsLogin", &MyNimborAnalytics::AnalyticsLogin);
    b.Method("ReadDataFromNimborDb", &MyNimborAnalytics::ReadDataFromNimborDb);
    b.Method("InitializeNimbor", &MyNimborAnalytics::InitializeNimbor);
    b.Method("SignOut", &MyNimborAnalytics::SignOut);
}

// Queued callbacks hold their own share of the flag, so it outlives this object and they can still
// read the false written here.
MyNimborAnalytics::~MyNimborAnalytics() { *alive_ = false; }

void MyNimborAnalytics::Start() {
    try {
        // A set makeBackend takes precedence over the settings file. Either maker may throw or
        // return null; both end the start here, and backend_ stays empty, which the other methods
        // test for.
        backend_ = makeBackend ? makeBackend(engine()) : MakeCloudBackend(engine());
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Could not resolve all Nimbor dependencies: ") + e.what());
        return;
    }
    if (!backend_) {
        eng::Log::Error("Could not resolve all Nimbor dependencies: no back end");
        return;
    }
    backend_->CheckDependencies([this, alive = alive_](std::string status) {
        // This test must come before any use of a member: the captured this may already be gone,
        // while the captured flag is still valid.
        if (!*alive) return;
        if (status == eng::CloudBackend::kReady) {
            InitializeNimbor();
        } else {
            eng::Log::Error("Could not resolve all Nimbor dependencies: " + status);
        }
    });
}

void MyNimborAnalytics::InitializeNimbor() {
    // Start-of-run lines are traces: every run writes them, so they stay out of the kept log.
    eng::Log::Debug("Nimbor initialized ....");
    try {
        // Caught just below, so a call made before there is a back end ends in a log line instead
        // of an exception for the caller.
        if (!backend_) throw std::runtime_error("no back end");
        backend_->OnUserChanged([this, alive = alive_] {
            if (*alive) AuthStateChanged();
        });
        // Reached only when the account listener was registered without throwing. Sign-up and
        // sign-in require authTaken_, and record reads and writes require referenceTaken_, so a
        // failed registration keeps them closed.
        authTaken_ = true;
        referenceTaken_ = true;
        backend_->OnPushToken([alive = alive_](const std::string&) {
            // The token is a secret of the device: its arrival is logged, never its value.
            if (*alive) eng::Log::Debug("Received Registration Token: ");
        });
        backend_->OnPushMessage([alive = alive_](const std::string& from) {
            if (*alive) eng::Log::Info("Received a new message from: " + from);
        });
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("Nimbor auth error : ") + e.what());
    }
    initialized = true;
}

std::string MyNimborAnalytics::ItemEventName(int itemNumber) {
    // Pads with zeros to three digits and never cuts: 7 gives "Item_Completed_007" and 1234 gives
    // "Item_Completed_1234".
    return fmt::format("Item_Completed_{:03d}", itemNumber);
}

void MyNimborAnalytics::LogNewEvent(std::string eventName) {
    if (!backend_) {
        eng::Log::Info("LogNewEvent Error : the cloud back end is not ready");
        return;
    }
    // Only hands the event over; the log line below is written without waiting for any result of
    // the delivery.
    backend_->LogEvent(eventName);
    eng::Log::Info("fire log event: " + eventName);
}

void MyNimborAnalytics::LogNewEventItem(int itemNumber) {
    if (!backend_) {
        eng::Log::Info("LogNewEvent Error : the cloud back end is not ready");
        return;
    }
    backend_->LogEvent(ItemEventName(itemNumber));
}

void MyNimborAnalytics::AnalyticsLogin() {
    eng::Log::Info("Logging a login event.");
    if (!backend_) {
        eng::Log::Info("AnalyticsLogin Error : the cloud back end is not ready");
        return;
    }
    backend_->LogEvent("login");
}

const char* MyNimborAnalytics::SignInFailureKey(const std::string& kind) {
    if (kind == "wrong-password") return "Message_WrongPassword";
    if (kind == "unknown-account") return "Message_UnknownAccount";
    if (kind == "unavailable") return "Message_NetworkDown";
    if (kind == "too-many-attempts") return "Message_TooManyAttempts";
    // Any kind not listed above, an empty one included, ends up here, so the player gets a message
    // for every failure.
    return "Word_InvalidEmail";
}

const char* MyNimborAnalytics::SignUpFailureKey(const std::string& kind) {
    if (kind == "email-taken") return "Message_EmailTaken";
    if (kind == "unavailable") return "Message_NetworkDown";
    // The general message also covers kinds that only sign-in tells apart, such as
    // "too-many-attempts".
    return "Message_SignupFailed";
}

void MyNimborAnalytics::ShowNotice(const char* key) {
    // The title scene's message box or the play scene's message hub, whichever is there.
    bool shown = false;
    // The two places are tried independently, so a notice appears in both if both are present and
    // in neither if none is. In the play scene the tagged object and its component must both
    // exist.
    if (auto* title = CloudNoticeBoard::current) {
        title->ShowCloudNotice(key);
        shown = true;
    }
    if (engine().ActiveSceneName() == "GamePlay") {
        if (eng::GameObject* hub = engine().FindWithTag("challangeManager")) {
            if (auto* m = hub->GetComponent<ChallangeMananger>()) {
                m->ShowNoticeKey(key);
                shown = true;
            }
        }
    }
    (void)shown;
}

void MyNimborAnalytics::SignupNimbor(std::string email, std::string password) {
    // Having a back end is not enough: authTaken_ shows that account changes are being listened
    // for, and AuthStateChanged relies on that to record who is signed in.
    if (!backend_ || !authTaken_) {
        eng::Log::Error("ERROR : : the cloud back end is not initialised");
        ShowNotice("Message_NetworkDown");
        return;
    }
    try {
        backend_->CreateUser(
            email, password,
            [this, alive = alive_](eng::CloudBackend::Outcome outcome,
                                   std::optional<eng::CloudBackend::User> user) {
                if (!*alive) return;
                // Handled before the general failure because a cancelled request has its own log
                // line and a fixed message, whatever its kind says.
                if (outcome.status == eng::CloudBackend::Outcome::Status::Cancelled) {
                    eng::Log::Error("CreateUserWithEmailAndPasswordAsync was canceled.");
                    ShowNotice("Message_SignupFailed");
                    return;
                }
                // A success without a user counts as a failure too, since the lines below read the
                // user's name and id.
                if (!outcome.ok() || !user) {
                    eng::Log::Error("CreateUserWithEmailAndPasswordAsync encountered an error: " +
                                    outcome.text);
                    ShowNotice(SignUpFailureKey(outcome.kind));
                    return;
                }
                eng::Log::Info(fmt::format("Nimbor user created successfully: {} ({})",
                                           user->displayName, user->id));
            });
    } catch (const std::exception& e) {
        // Covers only a request that could not be started; a failure reported later goes through
        // the callback above.
        eng::Log::Error(std::string("ERROR : : ") + e.what());
        ShowNotice("Message_SignupFailed");
    }
}

void MyNimborAnalytics::SignInNimbor(std::string email, std::string password) {
    // Shared by the three ways a sign-in can fail: no back end, a failed outcome and an exception
    // at the start. It uses this, so the callback may call it only after its alive_ test.
    auto failed = [this](const std::string& kind, const std::string& text) {
        ShowNotice(SignInFailureKey(kind));
        eng::Log::Info("SignInWithEmailAndPasswordAsync encountered an error" + text);
    };
    if (!backend_ || !authTaken_) {
        failed("unavailable", "the cloud back end is not initialised");
        return;
    }
    try {
        backend_->SignIn(
            email, password,
            [this, alive = alive_, failed](eng::CloudBackend::Outcome outcome,
                                           std::optional<eng::CloudBackend::User> user) {
                if (!*alive) return;
                if (!outcome.ok() || !user) {
                    failed(outcome.kind, outcome.text);
                    return;
                }
                eng::Log::Info(fmt::format("User signed in successfully: {} ({})",
                                           user->displayName, user->id));
                // AuthStateChanged sets the same id. Setting it here as well means record access
                // works once this callback has run, whichever of the two comes first.
                UserUniqueId = user->id;
            });
    } catch (const std::exception& e) {
        // Starting the request failed: shown like any failed sign-in.
        eng::Log::Error(std::string("SignInWithEmailAndPasswordAsync encountered an error") +
                        e.what());
        failed("unavailable", e.what());
    }
}

void MyNimborAnalytics::AuthStateChanged() {
    // backend_ needs no null test here, because this runs only from the listener that was
    // registered on it.
    const std::optional<eng::CloudBackend::User> current = backend_->CurrentUser();
    // A notification that changes nothing stops here, so the sign-in is not logged twice and the
    // panels are not closed again.
    if (current == user_) return;
    if (!current && user_) {
        eng::Log::Info("Signed out " + user_->id);
        // Nobody is signed in any more: nothing may be saved or loaded in their name.
        UserUniqueId.clear();
    }
    // Replaced only after the sign-out branch, which still needs the old user's id for its log
    // line.
    user_ = current;
    if (!current) return;
    UserUniqueId = current->id;
    // The id only: the address stays out of the log.
    eng::Log::Info("Signed in " + current->id + " Displayname : " + current->displayName);
    // The title scene and the home screen each have a sign-up panel; whichever exists is closed.
    if (auto* title = CloudNoticeBoard::current) title->CloseSignupPanel();
    if (HomeUIManager* home = HomeUIManager::instance.get()) home->CloseSignupPanel();
}

void MyNimborAnalytics::SignOut() {
    // The id is not cleared here. That happens in AuthStateChanged, once the back end reports that
    // its user is gone.
    if (backend_) backend_->SignOut();
}

void MyNimborAnalytics::WriteDataToDb(const UserProfiler& record, std::function<void(bool)> done) {
    // Turned into text before anything is sent, so changes made to the record afterwards do not
    // reach this write. In developer mode the text is logged even if the write is then refused.
    const std::string json = record.ToJson();
    if (engine().settings().Get(GameSettings::developerMode)) {
        eng::Log::Info("userData json : " + json);
    }
    eng::Log::Info("Writing data to db2");
    if (!backend_ || !referenceTaken_ || UserUniqueId.empty()) {
        eng::Log::Info("WriteDataToDb Error : not signed in");
        // A refusal is reported before this method returns, whereas the result of a request comes
        // through the back end's callback. Callers must cope with both orders.
        if (done) done(false);
        return;
    }
    try {
        backend_->SetRawJson("UserData/" + UserUniqueId, json,
                             [alive = alive_, done](eng::CloudBackend::Outcome outcome) {
                                 // If this object goes away before the answer, done is never
                                 // called, so nothing may depend on hearing from it.
                                 if (!*alive) return;
                                 if (!outcome.ok())
                                     eng::Log::Info("WriteDataToDb Error : " + outcome.text);
                                 if (done) done(outcome.ok());
                             });
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("WriteDataToDb Error : ") + e.what());
        if (done) done(false);
    }
}

// Unlike in WriteDataToDb, done is called without a test and must not be empty. With no back end
// or no account it gets false and no text at once.
void MyNimborAnalytics::ReadRecord(std::function<void(bool, std::optional<std::string>)> done) {
    if (!backend_ || !referenceTaken_ || UserUniqueId.empty()) {
        done(false, std::nullopt);
        return;
    }
    backend_->GetRawJson("UserData/" + UserUniqueId,
                         [alive = alive_, done](eng::CloudBackend::Outcome outcome,
                                                std::optional<std::string> json) {
                             if (!*alive) return;
                             // Text is passed on only with success. True with nullopt therefore
                             // means that nothing is stored, and false means that the request
                             // failed.
                             done(outcome.ok(), outcome.ok() ? std::move(json) : std::nullopt);
                         });
}

void MyNimborAnalytics::ReadDataFromNimborDb() {
    // Only the player's own record: the database refuses everyone else's.
    if (!backend_ || UserUniqueId.empty()) {
        eng::Log::Info("Read Data from DB Error: not signed in");
        return;
    }
    backend_->GetRawJson("UserData/" + UserUniqueId,
                         [](eng::CloudBackend::Outcome, std::optional<std::string>) {});
}
