#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

// A cloud back end as the game sees it: a dependency check, accounts by e-mail and
// password with a current user, a JSON database addressed by path, analytics events and
// push messages. Requests run elsewhere (a worker thread, a server); every callback and
// notice is delivered on the main thread, through the engine's main-thread queue.
class CloudBackend {
public:
    struct User {
        std::string id;
        std::string displayName;
        std::string email;
        bool operator==(const User&) const = default;
    };

    // How a request ended. `kind` is the back end's own name of a failure ("wrong-password",
    // "unavailable", ...), empty on success; `text` says it for a person.
    struct Outcome {
        enum class Status { Ok, Cancelled, Failed };
        Status status = Status::Ok;
        std::string kind;
        std::string text;
        bool ok() const { return status == Status::Ok; }
    };

    static constexpr const char* kReady = "Available";

    virtual ~CloudBackend() = default;

    // `done` gets kReady when the back end can be used, otherwise the name of what is wrong.
    virtual void CheckDependencies(std::function<void(std::string status)> done) = 0;

    // Both sign the new or returning user in when they succeed; the user-changed notice
    // follows.
    virtual void CreateUser(const std::string& email, const std::string& password,
                            std::function<void(Outcome, std::optional<User>)> done) = 0;
    virtual void SignIn(const std::string& email, const std::string& password,
                        std::function<void(Outcome, std::optional<User>)> done) = 0;
    virtual void SignOut() = 0;
    virtual std::optional<User> CurrentUser() const = 0;
    // Called (on the main thread) whenever the current user changes.
    virtual void OnUserChanged(std::function<void()> notice) = 0;

    // The database: replace the JSON text at a path; read it back (nullopt: nothing there).
    virtual void SetRawJson(const std::string& path, const std::string& json,
                            std::function<void(Outcome)> done) = 0;
    virtual void GetRawJson(const std::string& path,
                            std::function<void(Outcome, std::optional<std::string>)> done) = 0;

    virtual void LogEvent(const std::string& name) = 0;

    // Push messages: the registration token once it is known, and each message's sender.
    virtual void OnPushToken(std::function<void(std::string token)> handler) = 0;
    virtual void OnPushMessage(std::function<void(std::string from)> handler) = 0;
};

}  // namespace eng
