/*
 * Runs cloud calls as two-step jobs: the first function calls the CloudApi on the worker thread
 * and returns a second, which Run posts to the main thread to touch the user, the token and the
 * callbacks. One worker takes the jobs in order, so a write submitted before a read runs before
 * it. The mutex covers only the queue and its flags, not the API call, so submitting does not wait
 * for the network. Each WorkStarted in Submit is matched by one WorkFinished, from Run or from the
 * destructor.
 */
#include "services/WorkerCloudBackend.h"

#include <sodium.h>

#include <array>

#include "platform/MainThreadQueue.h"

// worker_ is declared last in the class, so the mutex, queue and flags that Run uses exist before
// the thread starts. Keep it last.
WorkerCloudBackend::WorkerCloudBackend(std::unique_ptr<CloudApi> api,
                                       eng::MainThreadQueue& mainThread)
    : api_(std::move(api)), main_(mainThread), worker_([this] { Run(); }) {}

// Belongs on the main thread: *alive_ is a plain bool that posted results read there without a
// lock.
WorkerCloudBackend::~WorkerCloudBackend() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Balances the WorkStarted of each dropped job. With one job running and two queued, this
        // reports two and Run reports the third.
        for (std::size_t i = 0; i < jobs_.size(); ++i) main_.WorkFinished();
        jobs_.clear();
    }
    wake_.notify_all();
    // The running job still uses api_ through `this`, so the members must outlive it.
    worker_.join();
}

eng::CloudBackend::Outcome WorkerCloudBackend::ToOutcome(const CloudReply& reply) {
    Outcome o;
    if (!reply.ok()) {
        o.status = Outcome::Status::Failed;
        o.kind = std::string(CloudErrorName(reply.error));
        o.text = reply.message;
    }
    return o;
}

void WorkerCloudBackend::Submit(std::function<std::function<void()>()> work) {
    // Counted before the job is visible to the worker, so WorkFinished cannot come first.
    main_.WorkStarted();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void WorkerCloudBackend::Run() {
    while (true) {
        std::function<std::function<void()>()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over waiting jobs.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, or WaitIdle could see an empty queue while a job
            // is in hand.
            busy_ = true;
        }
        std::function<void()> result;
        try {
            result = job();
        } catch (const std::exception&) {
            // A CloudApi reports failures in its replies; a throw is a fault of its own and
            // must not take the worker down. The request's callback then never runs.
        }
        if (result) {
            // The closure shares ownership of the flag, so it can be tested after this object is
            // gone; `result` may hold a raw `this` and runs only if the flag is still true.
            main_.Post([alive = alive_, result = std::move(result)] {
                if (*alive) result();
            });
        }
        // Comes after Post, so the work is not reported finished before its result is queued.
        main_.WorkFinished();
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void WorkerCloudBackend::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void WorkerCloudBackend::CheckDependencies(std::function<void(std::string)> done) {
    // An immediate check runs on the calling thread, ahead of queued jobs, and its closure must
    // test `alive` itself because it bypasses Run.
    if (api_->HealthIsImmediate()) {
        const CloudReply reply = api_->Health();
        std::string status = reply.ok() ? kReady : std::string(CloudErrorName(reply.error));
        main_.Post([alive = alive_, done = std::move(done), status] {
            if (*alive) done(status);
        });
        return;
    }
    Submit([this, done = std::move(done)]() -> std::function<void()> {
        const CloudReply reply = api_->Health();
        std::string status = reply.ok() ? kReady : std::string(CloudErrorName(reply.error));
        return [done, status] { done(status); };
    });
}

// A repeated sign-in of the same user replaces the token without a notice. Both members are set
// before the notice, so its handler sees the new state.
void WorkerCloudBackend::SetUser(std::optional<User> user, std::string token) {
    const bool changed = user != user_;
    user_ = std::move(user);
    token_ = std::move(token);
    if (changed && userChanged_) userChanged_();
}

// A failed attempt leaves the current user and token as they were.
void WorkerCloudBackend::Authenticated(
    const CloudAuthReply& reply, const std::function<void(Outcome, std::optional<User>)>& done) {
    if (!reply.ok()) {
        done(ToOutcome(reply), std::nullopt);
        return;
    }
    User user{reply.session.uid, "", reply.session.email};
    // The caller hears of its own success first; the user-changed notice follows.
    done(Outcome{}, user);
    // Until this line, CurrentUser and the token are the previous ones, also for requests made
    // inside `done`.
    SetUser(user, reply.session.token);
}

void WorkerCloudBackend::CreateUser(const std::string& email, const std::string& password,
                                    std::function<void(Outcome, std::optional<User>)> done) {
    Submit([this, email, password, done = std::move(done)]() -> std::function<void()> {
        CloudAuthReply reply = api_->SignUp(email, password);
        return [this, reply = std::move(reply), done] { Authenticated(reply, done); };
    });
}

void WorkerCloudBackend::SignIn(const std::string& email, const std::string& password,
                                std::function<void(Outcome, std::optional<User>)> done) {
    Submit([this, email, password, done = std::move(done)]() -> std::function<void()> {
        CloudAuthReply reply = api_->SignIn(email, password);
        return [this, reply = std::move(reply), done] { Authenticated(reply, done); };
    });
}

// Takes effect at once without an API call. Requests already queued keep their copy of the token.
void WorkerCloudBackend::SignOut() { SetUser(std::nullopt, {}); }

void WorkerCloudBackend::SetRawJson(const std::string& path, const std::string& json,
                                    std::function<void(Outcome)> done) {
    // The token is copied here because token_ belongs to the main thread. The explicit return type
    // lets `return {}` mean that nothing is posted.
    Submit([this, token = token_, path, json, done = std::move(done)]() -> std::function<void()> {
        const CloudReply reply = api_->Write(token, path, json);
        if (!done) return {};
        return [done, outcome = ToOutcome(reply)] { done(outcome); };
    });
}

void WorkerCloudBackend::GetRawJson(const std::string& path,
                                    std::function<void(Outcome, std::optional<std::string>)> done) {
    Submit([this, token = token_, path, done = std::move(done)]() -> std::function<void()> {
        CloudReadReply reply = api_->Read(token, path);
        return [done, outcome = ToOutcome(reply), json = std::move(reply.json)] {
            done(outcome, json);
        };
    });
}

void WorkerCloudBackend::LogEvent(const std::string& name) {
    Submit([this, token = token_, name]() -> std::function<void()> {
        // The reply is ignored, so a failed event goes unreported.
        api_->Event(token, name);
        return {};
    });
}

void WorkerCloudBackend::OnPushToken(std::function<void(std::string)> handler) {
    // No push service stands behind either form of the cloud: the device's registration
    // token is a random one, handed over once.
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // 16 bytes make 32 hex digits, plus the closing NUL.
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, bytes.data(), bytes.size());
    main_.Post([alive = alive_, handler = std::move(handler), token = std::string(hex)] {
        if (*alive && handler) handler(token);
    });
}
