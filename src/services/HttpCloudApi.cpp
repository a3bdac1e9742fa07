/*
 * Turns cloud operations into blocking HTTP requests and their answers into reply objects. Every
 * exchange goes through FromResponse, which folds transport failures, error statuses and the
 * server's own error names into one CloudError, so callers look only at the reply. Sign-up and
 * sign-in share Authenticate, which consults a flag worked out once from the URL when the object
 * is built. The other calls carry the token they are given; no session is remembered here.
 */
#include "services/HttpCloudApi.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

struct UrlParts {
    std::string scheme;
    std::string host;
};

// Both parts stay empty when there is no "://", which makes SafeForPasswords refuse the address.
UrlParts Split(const std::string& url) {
    UrlParts p;
    const auto colon = url.find("://");
    if (colon == std::string::npos) return p;
    p.scheme = url.substr(0, colon);
    std::string rest = url.substr(colon + 3);
    rest = rest.substr(0, rest.find('/'));
    if (!rest.empty() && rest[0] == '[') {
        p.host = rest.substr(1, rest.find(']') - 1);
    } else {
        p.host = rest.substr(0, rest.find(':'));
    }
    return p;
}

template <class Reply>
Reply Failure(CloudError error, std::string message) {
    Reply r;
    r.error = error;
    r.message = std::move(message);
    return r;
}

// The reply of a finished exchange: the server's own failure, or none.
template <class Reply>
Reply FromResponse(const httplib::Result& res) {
    // An empty result means no response arrived, so this must come before any use of res->.
    if (!res)
        return Failure<Reply>(CloudError::Unavailable,
                              "the cloud cannot be reached: " + httplib::to_string(res.error()));
    if (res->status >= 200 && res->status < 300) return Reply{};
    // With exceptions switched off, a body that is not JSON, such as a proxy's HTML page, parses
    // to a discarded value; it fails the is_object test and ends as the plain status message
    // below.
    const Json body = Json::parse(res->body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        const auto error = CloudErrorFromName(body["error"].get<std::string>());
        const std::string message = body.contains("message") && body["message"].is_string()
                                        ? body["message"].get<std::string>()
                                        : "";
        // An unknown error name falls through to Unavailable with the status. So does the name for
        // None, which would otherwise make a failed request look like a success.
        if (error && *error != CloudError::None) return Failure<Reply>(*error, message);
    }
    return Failure<Reply>(CloudError::Unavailable,
                          "the cloud answered " + std::to_string(res->status));
}

// An empty token sends no Authorization header at all rather than a "Bearer " with nothing after
// it.
httplib::Headers Bearer(const std::string& token) {
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

}  // namespace

// The scheme is compared exactly, in lower case; a scheme other than https or http is refused
// whatever the host.
bool HttpCloudApi::SafeForPasswords(const std::string& url) {
    const UrlParts p = Split(url);
    if (p.scheme == "https") return true;
    if (p.scheme != "http") return false;
    return p.host == "localhost" || p.host == "::1" || p.host.rfind("127.", 0) == 0;
}

HttpCloudApi::HttpCloudApi(const std::string& url, const std::string& caFile, int timeoutSeconds)
    : url_(url),
      passwordsAllowed_(SafeForPasswords(url)),
      client_(std::make_unique<httplib::Client>(url)) {
    client_->set_connection_timeout(timeoutSeconds, 0);
    client_->set_read_timeout(timeoutSeconds, 0);
    client_->set_write_timeout(timeoutSeconds, 0);
    client_->set_keep_alive(true);
    // A request's headers and body are separate writes; without this the body waits for
    // the server's delayed acknowledgement (tens of milliseconds a save).
    client_->set_tcp_nodelay(true);
    if (!caFile.empty()) client_->set_ca_cert_path(caFile.c_str());
    client_->enable_server_certificate_verification(true);
}

HttpCloudApi::~HttpCloudApi() = default;

CloudReply HttpCloudApi::Health() {
    // An address httplib could not build a client from is reported with its URL, before a request
    // is tried.
    if (!client_->is_valid())
        return Failure<CloudReply>(CloudError::Unavailable, "not a usable address: " + url_);
    return FromResponse<CloudReply>(client_->Get("/v1/health"));
}

CloudAuthReply HttpCloudApi::Authenticate(const char* route, const std::string& email,
                                          const std::string& password) {
    if (!passwordsAllowed_) {
        return Failure<CloudAuthReply>(CloudError::Unavailable,
                                       "passwords are sent only over https or to this machine");
    }
    const Json body = {{"email", email}, {"password", password}};
    const auto res = client_->Post(route, body.dump(), "application/json");
    CloudAuthReply reply = FromResponse<CloudAuthReply>(res);
    // This return also protects the next line: after a transport failure res is empty, and
    // res->body could not be read.
    if (!reply.ok()) return reply;
    const Json j = Json::parse(res->body, nullptr, false);
    // A success status is not enough: without a string uid and token there is no session to use.
    // The email and expiry below are optional and keep their defaults when missing or of another
    // type.
    if (!j.is_object() || !j.contains("uid") || !j.contains("token") || !j["uid"].is_string() ||
        !j["token"].is_string()) {
        return Failure<CloudAuthReply>(CloudError::Unavailable, "the cloud's answer is malformed");
    }
    reply.session.uid = j["uid"].get<std::string>();
    reply.session.token = j["token"].get<std::string>();
    if (j.contains("email") && j["email"].is_string())
        reply.session.email = j["email"].get<std::string>();
    if (j.contains("expiresAt") && j["expiresAt"].is_number_integer())
        reply.session.expiresAt = j["expiresAt"].get<std::int64_t>();
    return reply;
}

CloudAuthReply HttpCloudApi::SignUp(const std::string& email, const std::string& password) {
    return Authenticate("/v1/accounts", email, password);
}

CloudAuthReply HttpCloudApi::SignIn(const std::string& email, const std::string& password) {
    return Authenticate("/v1/sessions", email, password);
}

CloudReply HttpCloudApi::Write(const std::string& token, const std::string& path,
                               const std::string& json) {
    // The text is sent exactly as given; it is not parsed or checked here.
    return FromResponse<CloudReply>(
        client_->Put(("/v1/data/" + path).c_str(), Bearer(token), json, "application/json"));
}

CloudReadReply HttpCloudApi::Read(const std::string& token, const std::string& path) {
    const auto res = client_->Get(("/v1/data/" + path).c_str(), Bearer(token));
    // Nothing stored is a normal answer, so it returns a reply without an error and without text.
    // It has to be tested before FromResponse, which would turn a 404 into a failure.
    if (res && res->status == 404) return CloudReadReply{};
    CloudReadReply reply = FromResponse<CloudReadReply>(res);
    // The body is handed over unparsed, so a caller must be ready for text that is not valid JSON.
    if (reply.ok()) reply.json = res->body;
    return reply;
}

CloudReply HttpCloudApi::Event(const std::string& token, const std::string& name) {
    const Json body = {{"name", name}};
    return FromResponse<CloudReply>(
        client_->Post("/v1/events", Bearer(token), body.dump(), "application/json"));
}
