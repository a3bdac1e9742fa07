/*
 * Moves posted functions from worker threads to the thread that calls Drain. Post and the
 * outstanding count change under one mutex, while an atomic flag lets an idle Drain return without
 * locking. Drain swaps the pending list out under the lock and runs it unlocked. A worker must
 * post its result before calling WorkFinished, or a waiting Drain could wake and miss it.
 */
#include "platform/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace eng {

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) {
        Log::Error("MainThreadQueue: an empty function was posted; dropped");
        return;
    }
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
    maybeWork_.store(true, std::memory_order_release);
}

void MainThreadQueue::WorkStarted() {
    std::lock_guard lock(mutex_);
    ++outstanding_;
    maybeWork_.store(true, std::memory_order_release);
}

void MainThreadQueue::WorkFinished() {
    {
        std::lock_guard lock(mutex_);
        // An unmatched call leaves the count at zero; a negative count would never satisfy the
        // wait for zero in Drain.
        if (outstanding_ > 0) --outstanding_;
    }
    workDone_.notify_all();
}

void MainThreadQueue::SetWaitForWorkers(bool wait, std::chrono::milliseconds limit) {
    std::lock_guard lock(mutex_);
    waitForWorkers_ = wait;
    waitLimit_ = limit;
}

std::size_t MainThreadQueue::Drain() {
    if (!maybeWork_.load(std::memory_order_acquire)) return 0;
    std::vector<std::function<void()>> batch;
    {
        std::unique_lock lock(mutex_);
        if (waitForWorkers_ && outstanding_ > 0 &&
            !workDone_.wait_for(lock, waitLimit_, [&] { return outstanding_ == 0; })) {
            // Logging happens unlocked so workers can still post; pending_ is examined only after
            // the lock is taken again.
            lock.unlock();
            Log::Warning("MainThreadQueue: background work still running after the wait limit");
            lock.lock();
        }
        if (pending_.empty()) {
            // The flag stays set while a request is outstanding, so the next Drain gets past the
            // early return and can wait for it.
            maybeWork_.store(outstanding_ > 0, std::memory_order_relaxed);
            return 0;
        }
        batch.swap(pending_);
        // spare_ is always empty here, so pending_ gains its capacity and no old functions.
        pending_.swap(spare_);
        maybeWork_.store(outstanding_ > 0, std::memory_order_relaxed);
    }
    // The lock is not held while running: a function may post, and a worker is never kept
    // waiting on a slow one.
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThreadQueue: a posted function threw: ") + e.what());
        } catch (...) {
            Log::Error("MainThreadQueue: a posted function threw a non-standard exception");
        }
    }
    const std::size_t ran = batch.size();
    // Captures are released here, outside the lock, in case their destructors post.
    batch.clear();
    {
        std::lock_guard lock(mutex_);
        if (batch.capacity() > spare_.capacity()) spare_.swap(batch);
    }
    return ran;
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace eng
