#pragma once

#include <memory>
#include <string>

#include "services/CloudTypes.h"

namespace httplib {
class Client;
}

// A client of the brittle-cloud server. Requests are JSON over HTTP(S):
//   GET  /v1/health                      the service is up
//   POST /v1/accounts   {email,password} sign up (and in)
//   POST /v1/sessions   {email,password} sign in
//   PUT  /v1/data/<path>  body: JSON     replace the text at a path (Bearer token)
//   GET  /v1/data/<path>                 read it (404: nothing stored)
//   POST /v1/events     {name}           an analytics event
// Failures come back as {"error": "<name>", "message": "..."} with a fitting status.
//
// Passwords travel only over https or to a loopback address: a sign-up or sign-in to any
// other plain-http server is refused before anything is sent.
class HttpCloudApi : public CloudApi {
public:
    HttpCloudApi(const std::string& url, const std::string& caFile, int timeoutSeconds);
    ~HttpCloudApi() override;

    CloudReply Health() override;
    CloudAuthReply SignUp(const std::string& email, const std::string& password) override;
    CloudAuthReply SignIn(const std::string& email, const std::string& password) override;
    CloudReply Write(const std::string& token, const std::string& path,
                     const std::string& json) override;
    CloudReadReply Read(const std::string& token, const std::string& path) override;
    CloudReply Event(const std::string& token, const std::string& name) override;

    // Whether a password may be sent to this address.
    static bool SafeForPasswords(const std::string& url);

private:
    CloudAuthReply Authenticate(const char* route, const std::string& email,
                                const std::string& password);

    std::string url_;
    bool passwordsAllowed_ = false;
    std::unique_ptr<httplib::Client> client_;
};
