#pragma once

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

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    // The storage of the last drained batch, kept so a steady trickle of results does not
    // allocate every frame.
    std::vector<std::function<void()>> spare_;
};

}  // namespace eng
