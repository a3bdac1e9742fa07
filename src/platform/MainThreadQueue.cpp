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
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        batch.swap(pending_);
        pending_.swap(spare_);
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
