#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/CloudBackend.h"

struct UserProfiler;

// The game's one bridge to the cloud back end: the dependency check and initialisation,
// analytics events, sign-up and sign-in, the signed-in account's id and the writing of its
// cloud record at "UserData/<id>". Reached through Singleton<MyNimborAnalytics>::Instance,
// which makes one that lives for the whole run when no scene holds one.
//
// Every result of the back end arrives on the main thread. Failures reach the player as
// messages saying what went wrong; the log carries the account's id only, never an e-mail
// address, a password or the push token.
class MyNimborAnalytics : public Singleton<MyNimborAnalytics> {
    ENG_COMPONENT(MyNimborAnalytics)
public:
    MyNimborAnalytics() { SkipUpdates(); }
    ~MyNimborAnalytics() override;

    // Makes the back end a new instance talks to; empty: the one the settings file names
    // (the embedded service, or the brittle-cloud server at "cloud.url").
    inline static std::function<std::unique_ptr<eng::CloudBackend>(eng::Engine&)> makeBackend;

    // The signed-in account's id; empty while nobody is signed in.
    std::string UserUniqueId;
    inline static bool initialized = false;

    static void BindMethods(eng::MethodBinder<MyNimborAnalytics>& b);

    // A scene-placed instance lives and dies with its scene; only Instance keeps one.
    void Awake() override {}
    void Start() override;

    void LogNewEvent(std::string eventName);
    // "Item_Completed_" and the number with at least three digits.
    void LogNewEventItem(int itemNumber);
    void AnalyticsLogin();
    void SignupNimbor(std::string email, std::string password);
    void SignInNimbor(std::string email, std::string password);
    // Writes the record at the account's path; `done` (if given) hears whether it was
    // stored. Nothing is written without a signed-in account.
    void WriteDataToDb(const UserProfiler& record, std::function<void(bool stored)> done = {});
    // Downloads the signed-in account's own record: `done` gets whether the request
    // succeeded and the text stored there (nullopt: nothing is).
    void ReadRecord(std::function<void(bool ok, std::optional<std::string> json)> done);
    void ReadDataFromNimborDb();
    void InitializeNimbor();
    void SignOut();

    bool IsSignedIn() const { return !UserUniqueId.empty(); }
    eng::CloudBackend* backend() const { return backend_.get(); }
    bool referenceTaken() const { return referenceTaken_; }

    static std::string ItemEventName(int itemNumber);
    // The message key for a failed sign-in or sign-up, by the back end's failure kind.
    static const char* SignInFailureKey(const std::string& kind);
    static const char* SignUpFailureKey(const std::string& kind);

private:
    void AuthStateChanged();
    void ShowNotice(const char* key);

    std::unique_ptr<eng::CloudBackend> backend_;
    std::optional<eng::CloudBackend::User> user_;
    bool authTaken_ = false;
    bool referenceTaken_ = false;
    // Cleared when this goes away; callbacks still queued for it then do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
