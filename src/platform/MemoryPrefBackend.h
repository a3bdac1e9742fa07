#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrefBackend.h"

namespace eng {

// Keeps entries in memory only: the backend of tests and the fallback when no store file
// can be opened. It can be seeded, counts commits and can be told to refuse them.
class MemoryPrefBackend : public PrefBackend {
public:
    MemoryPrefBackend() = default;
    explicit MemoryPrefBackend(std::vector<std::pair<std::string, PrefValue>> seed);

    std::vector<std::pair<std::string, PrefValue>> LoadAll() override;
    bool Commit(bool clearAll, const std::vector<Change>& changes) override;
    bool Persistent() const override { return false; }

    // What a reopened store would load, sorted by key.
    const std::map<std::string, PrefValue, std::less<>>& Stored() const { return entries_; }
    // Successful commits so far.
    std::uint64_t CommitCount() const { return commits_; }
    // Commits attempted, failed ones included, and what the latest was asked to write
    // (only the latest is kept, so long runs stay small).
    struct Attempt {
        bool clearAll = false;
        std::vector<Change> changes;
        bool succeeded = false;
    };
    std::uint64_t AttemptCount() const { return attemptCount_; }
    const Attempt& LastAttempt() const { return lastAttempt_; }
    // While set, every commit fails and writes nothing (a full disk, a locked file).
    void SetFailing(bool failing) { failing_ = failing; }

private:
    std::map<std::string, PrefValue, std::less<>> entries_;
    Attempt lastAttempt_;
    std::uint64_t attemptCount_ = 0;
    std::uint64_t commits_ = 0;
    bool failing_ = false;
    bool inFailureStreak_ = false;
};

}  // namespace eng
