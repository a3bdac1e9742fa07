#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the cloud service answers, in every form it runs in (in the game's process or as
// the brittle-cloud server): the same outcomes travel over HTTP by their names.
enum class CloudError {
    None,
    InvalidInput,     // malformed e-mail, empty or oversized password, bad event name
    EmailTaken,       // sign-up for an address that has an account
    UnknownAccount,   // sign-in for an address without an account
    WrongPassword,    // sign-in with the wrong password
    TooManyAttempts,  // too many failed sign-ins for the account or the address lately
    NotSignedIn,      // no session, or one that has expired or was never issued
    Denied,           // a path other than the signed-in account's own record
    TooLarge,         // a request beyond the size limits
    Unavailable,      // the service cannot be reached (network down, server gone)
    Storage,          // the service's storage failed; nothing was changed
};

// The wire name of an outcome ("wrong-password", ...), and back; nullopt for a name no
// outcome has.
std::string_view CloudErrorName(CloudError error);
std::optional<CloudError> CloudErrorFromName(std::string_view name);

// A signed-in account as the client holds it. The token is the session's only proof and
// is never logged.
struct CloudSession {
    std::string uid;
    std::string email;
    std::string token;
    std::int64_t expiresAt = 0;  // seconds since the epoch
};

struct CloudReply {
    CloudError error = CloudError::None;
    std::string message;
    bool ok() const { return error == CloudError::None; }
};

struct CloudAuthReply : CloudReply {
    CloudSession session;
};

struct CloudReadReply : CloudReply {
    std::optional<std::string> json;  // nullopt: nothing is stored at the path
};

// The cloud service's operations, called synchronously from one worker thread of the
// client: the service itself in the game's process, or a client of the brittle-cloud server.
class CloudApi {
public:
    virtual ~CloudApi() = default;

    // None when the service can be used; otherwise why not.
    virtual CloudReply Health() = 0;
    // True when Health answers at once without leaving the process, so the back end need
    // not send it to its worker.
    virtual bool HealthIsImmediate() const { return false; }
    // Creates the account and signs it in.
    virtual CloudAuthReply SignUp(const std::string& email, const std::string& password) = 0;
    virtual CloudAuthReply SignIn(const std::string& email, const std::string& password) = 0;
    // Replaces the JSON text at a path; only "UserData/<own uid>" is allowed.
    virtual CloudReply Write(const std::string& token, const std::string& path,
                             const std::string& json) = 0;
    virtual CloudReadReply Read(const std::string& token, const std::string& path) = 0;
    // An analytics event by name; the token may be empty (an event before any sign-in).
    virtual CloudReply Event(const std::string& token, const std::string& name) = 0;
};
