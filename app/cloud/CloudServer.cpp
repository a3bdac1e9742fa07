/*
 * Translates HTTP requests into calls on the shared CloudService and its replies back into status
 * codes and JSON. The constructor picks plain or TLS transport, sets the limits and registers the
 * routes; the caller then needs a successful Bind before Serve. A handler pulls out the token or
 * the body fields, calls the service, and on a failed reply leaves the answer to SendError.
 * Handlers run on pool threads at the same time and share service_.
 */
#include "cloud/CloudServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace cloud {

namespace {

using Json = nlohmann::json;

void SendError(httplib::Response& res, CloudError error, const std::string& message) {
    res.status = CloudServer::StatusOf(error);
    const Json body = {{"error", CloudErrorName(error)}, {"message", message}};
    res.set_content(body.dump(), "application/json");
}

// The token of "Authorization: Bearer <token>", or empty.
std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kPrefix = "Bearer ";
    // The <= also turns away a header that is only the prefix. The match is case-sensitive, so
    // "bearer abc" gives empty too, as does a missing header.
    if (header.size() <= kPrefix.size() || header.compare(0, kPrefix.size(), kPrefix) != 0)
        return {};
    return header.substr(kPrefix.size());
}

// The body as a JSON object, or nullopt (and the failure sent).
std::optional<Json> ObjectBody(const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, malformed text gives a discarded value, which is no object, so one test
    // covers both bad syntax and valid JSON such as [1].
    Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) {
        SendError(res, CloudError::InvalidInput, "the body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

std::optional<std::string> StringField(const Json& body, const char* name) {
    const auto it = body.find(name);
    // A wrong type counts as missing, so {"email": 5} is refused; an empty string is passed on.
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The route a request took, for the log: the record's path names the uid only.
std::string LoggedPath(const httplib::Request& req) {
    return req.path.substr(0, std::min<std::size_t>(req.path.size(), 200));
}

}  // namespace

int CloudServer::StatusOf(CloudError error) {
    // There is no default label, so compilers can warn about an outcome added without a status;
    // the return below covers values outside the enum.
    switch (error) {
        case CloudError::None: return 200;
        case CloudError::InvalidInput: return 400;
        case CloudError::EmailTaken: return 409;
        case CloudError::UnknownAccount:
        case CloudError::WrongPassword:
        case CloudError::NotSignedIn: return 401;
        case CloudError::TooManyAttempts: return 429;
        case CloudError::Denied: return 403;
        case CloudError::TooLarge: return 413;
        case CloudError::Unavailable: return 503;
        case CloudError::Storage: return 500;
    }
    return 500;
}

CloudServer::CloudServer(std::shared_ptr<CloudService> service, int threads,
                         const std::string& certFile, const std::string& keyFile)
    : service_(std::move(service)) {
    if (!certFile.empty() && !keyFile.empty()) {
        http_ = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    // httplib calls this when listening starts and deletes the queue itself, hence the bare new;
    // threads is copied because the constructor has returned by then.
    http_->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    // A record plus room for the request's other fields; larger bodies are refused unread.
    http_->set_payload_max_length(service_->options().maxRecordBytes + 4096);
    // Headers and body go out as separate writes: without this, each answer waits for the
    // client's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(100);
    // An idle connection holds a pool thread, and a stop waits for it: keep that short.
    http_->set_keep_alive_timeout(2);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    Route();
}

// Defined here because unique_ptr needs the complete httplib::Server to delete it, and the header
// only declares that name.
CloudServer::~CloudServer() = default;

bool CloudServer::valid() const { return http_->is_valid(); }

int CloudServer::Bind(const std::string& host, int port) {
    // Only bind_to_any_port reports a port number; bind_to_port gives yes or no, so the requested
    // port is returned on success.
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool CloudServer::Serve() { return http_->listen_after_bind(); }

void CloudServer::Stop() { http_->stop(); }

void CloudServer::Route() {
    http_->Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
        const CloudReply r = service_->Health();
        if (!r.ok()) return SendError(res, r.error, r.message);
        res.set_content(R"({"status":"ok"})", "application/json");
    });

    // Builds both handlers, which differ in the service call and the success status: 201 for a new
    // account, 200 for a session. The inner lambda copies signUp because it outlives this call.
    auto authenticate = [this](bool signUp) {
        return [this, signUp](const httplib::Request& req, httplib::Response& res) {
            const auto body = ObjectBody(req, res);
            if (!body) return;
            const auto email = StringField(*body, "email");
            const auto password = StringField(*body, "password");
            if (!email || !password)
                return SendError(res, CloudError::InvalidInput, "email and password are needed");
            const CloudAuthReply r = signUp ? service_->SignUp(*email, *password, req.remote_addr)
                                            : service_->SignIn(*email, *password, req.remote_addr);
            if (!r.ok()) return SendError(res, r.error, r.message);
            const Json out = {{"uid", r.session.uid},
                              {"email", r.session.email},
                              {"token", r.session.token},
                              {"expiresAt", r.session.expiresAt}};
            res.status = signUp ? 201 : 200;
            res.set_content(out.dump(), "application/json");
        };
    };
    http_->Post("/v1/accounts", authenticate(true));
    http_->Post("/v1/sessions", authenticate(false));

    // The (.+) needs at least one character, so a bare /v1/data/ ends as "no such route". The body
    // goes on as raw text, unparsed here.
    http_->Put("/v1/data/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        const CloudReply r = service_->Write(BearerToken(req), req.matches[1].str(), req.body);
        if (!r.ok()) return SendError(res, r.error, r.message);
        res.status = 204;
    });
    http_->Get("/v1/data/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        const CloudReadReply r = service_->Read(BearerToken(req), req.matches[1].str());
        if (!r.ok()) return SendError(res, r.error, r.message);
        // Success without json means there is no record. This 404 has no "error" field, unlike the
        // one for an unknown route, so a client can tell them apart.
        if (!r.json) {
            res.status = 404;
            res.set_content(R"({"message":"nothing is stored here"})", "application/json");
            return;
        }
        res.set_content(*r.json, "application/json");
    });

    http_->Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
        const auto body = ObjectBody(req, res);
        if (!body) return;
        const auto name = StringField(*body, "name");
        if (!name) return SendError(res, CloudError::InvalidInput, "an event needs a name");
        const CloudReply r = service_->Event(BearerToken(req), *name);
        if (!r.ok()) return SendError(res, r.error, r.message);
        res.status = 204;
    });

    // httplib's own refusals (too large, no such route) in the protocol's form.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib also calls this for error statuses the routes set themselves; those already have
        // a body, which must stay.
        if (!res.body.empty()) return;
        if (res.status == 413)
            return SendError(res, CloudError::TooLarge, "the request is too large");
        if (res.status == 404) {
            SendError(res, CloudError::InvalidInput, "no such route");
            // SendError has just set 400 for InvalidInput, so the 404 must be put back after it.
            res.status = 404;
        }
    });

    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "%s %s %d %s\n", req.method.c_str(), LoggedPath(req).c_str(),
                     res.status, req.remote_addr.c_str());
    });
}

}  // namespace cloud
