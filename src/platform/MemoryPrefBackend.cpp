/*
 * Applies batches of preference changes to a sorted in-memory map and keeps a record of the latest
 * attempt.
 */
#include "platform/MemoryPrefBackend.h"

#include "platform/Log.h"

namespace eng {

MemoryPrefBackend::MemoryPrefBackend(std::vector<std::pair<std::string, PrefValue>> seed) {
    // When the seed repeats a key, its last value wins.
    for (auto& [key, value] : seed) entries_.insert_or_assign(std::move(key), std::move(value));
}

std::vector<std::pair<std::string, PrefValue>> MemoryPrefBackend::LoadAll() {
    return {entries_.begin(), entries_.end()};
}

bool MemoryPrefBackend::Commit(bool clearAll, const std::vector<Change>& changes) {
    ++attemptCount_;
    // Recorded before the failure check, so a refused commit still shows its request.
    lastAttempt_ = {clearAll, changes, !failing_};
    if (failing_) {
        // Logs once per run of refusals; the next success rearms it.
        if (!inFailureStreak_) Log::Error("Memory preference store: commit refused");
        inFailureStreak_ = true;
        return false;
    }
    inFailureStreak_ = false;
    if (clearAll) entries_.clear();
    for (const auto& change : changes) {
        if (change.value) {
            entries_.insert_or_assign(change.key, *change.value);
        } else if (auto it = entries_.find(change.key); it != entries_.end()) {
            entries_.erase(it);
        }
    }
    ++commits_;
    return true;
}

}  // namespace eng
