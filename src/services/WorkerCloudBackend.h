#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/CloudBackend.h"
#include "services/CloudTypes.h"

namespace eng {
class MainThreadQueue;
}

// The game's cloud back end: the service's operations (a CloudApi, in this process or a
// client of the brittle-cloud server) run one after another on a worker thread of their
// own, and each result comes back through the main-thread queue. The session token stays
// here; the game sees only the user.
class WorkerCloudBackend : public eng::CloudBackend {
public:
    WorkerCloudBackend(std::unique_ptr<CloudApi> api, eng::MainThreadQueue& mainThread);
    // Finishes the request under way, drops the queued ones (their callbacks never run).
    ~WorkerCloudBackend() override;
    WorkerCloudBackend(const WorkerCloudBackend&) = delete;
    WorkerCloudBackend& operator=(const WorkerCloudBackend&) = delete;

    void CheckDependencies(std::function<void(std::string status)> done) override;
    void CreateUser(const std::string& email, const std::string& password,
                    std::function<void(Outcome, std::optional<User>)> done) override;
    void SignIn(const std::string& email, const std::string& password,
                std::function<void(Outcome, std::optional<User>)> done) override;
    void SignOut() override;
    std::optional<User> CurrentUser() const override { return user_; }
    void OnUserChanged(std::function<void()> notice) override { userChanged_ = std::move(notice); }
    void SetRawJson(const std::string& path, const std::string& json,
                    std::function<void(Outcome)> done) override;
    void GetRawJson(const std::string& path,
                    std::function<void(Outcome, std::optional<std::string>)> done) override;
    void LogEvent(const std::string& name) override;
    void OnPushToken(std::function<void(std::string token)> handler) override;
    void OnPushMessage(std::function<void(std::string from)> handler) override {
        pushMessage_ = std::move(handler);
    }

    // Waits until every request queued so far has run and posted its result (tests).
    void WaitIdle();

    static Outcome ToOutcome(const CloudReply& reply);

private:
    // Runs `work` on the worker; its result goes to `done` on the main thread.
    void Submit(std::function<std::function<void()>()> work);
    void Run();
    void SetUser(std::optional<User> user, std::string token);
    void Authenticated(const CloudAuthReply& reply,
                       const std::function<void(Outcome, std::optional<User>)>& done);

    std::unique_ptr<CloudApi> api_;
    eng::MainThreadQueue& main_;
    // Cleared when this goes away, so results posted before then are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // Main thread only.
    std::optional<User> user_;
    std::string token_;
    std::function<void()> userChanged_;
    std::function<void(std::string)> pushMessage_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<std::function<void()>()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
