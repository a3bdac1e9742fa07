#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Hands work from worker threads to the main thread: a worker posts a function with its
// result, and the main thread runs whatever has arrived once per frame, so game state is
// only ever touched from one thread.
class MainThreadQueue {
public:
    // Safe from any thread. An empty function is a caller's mistake: it is logged as an
    // error and dropped.
    void Post(std::function<void()> fn);

    // Runs, on the calling thread and in posting order, everything posted before the call.
    // Work posted meanwhile (by a worker, or by one of these functions) waits for the next
    // Drain, so a function that posts itself again cannot keep a frame from ending. A
    // function that throws is logged as an error and the rest still run. Returns how many
    // functions were run, the throwing ones included.
    std::size_t Drain();

    // How many functions wait for the next Drain.
    std::size_t PendingCount() const;

    // A worker counts the requests it has taken on until their results are posted
    // (WorkStarted when it takes one, WorkFinished after posting). Safe from any thread.
    void WorkStarted();
    void WorkFinished();
    // With `wait` on, each Drain first waits until no request is outstanding (at most
    // `limit`, then it goes on with a warning): a scripted run sees every result in the
    // same frame whatever the machine's speed, as if background work took no time.
    void SetWaitForWorkers(bool wait, std::chrono::milliseconds limit = std::chrono::seconds(60));

private:
    mutable std::mutex mutex_;
    // Something was posted or taken on since a Drain last found nothing: most frames
    // have no results, and they need not take the lock to learn it.
    std::atomic<bool> maybeWork_{false};
    std::condition_variable workDone_;
    int outstanding_ = 0;
    bool waitForWorkers_ = false;
    std::chrono::milliseconds waitLimit_{0};
    std::vector<std::function<void()>> pending_;
    // The storage of the last drained batch, kept so a steady trickle of results does not
    // allocate every frame.
    std::vector<std::function<void()>> spare_;
};

}  // namespace eng
