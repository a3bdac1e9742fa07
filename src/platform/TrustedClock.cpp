/*
 * Runs time from one fixed start: the constructor takes the later of the wall clock and the stored
 * mark, and Now adds the monotonic seconds passed since. Tick decides when a mark is due and Save
 * writes it, from the same Now that NowText shows. A mark that is absent or does not parse leaves
 * the wall clock as the start.
 */
#include "platform/TrustedClock.h"

#include <algorithm>
#include <cmath>

#include "platform/Saturate.h"
#include "platform/UtcText.h"

namespace eng {

TrustedClock::TrustedClock(std::shared_ptr<SystemClock> system, std::shared_ptr<ClockMark> mark)
    : system_(std::move(system)), mark_(std::move(mark)) {
    startMonotonic_ = system_->MonotonicSeconds();
    lastMarkMonotonic_ = startMonotonic_;
    startUtc_ = system_->UtcSeconds();
    if (auto text = mark_->Read()) {
        if (auto seen = UtcText::Parse(*text)) {
            startUtc_ = std::max(startUtc_, static_cast<double>(*seen));
        }
    }
}

double TrustedClock::Now() const {
    return startUtc_ + (system_->MonotonicSeconds() - startMonotonic_);
}

std::string TrustedClock::NowText() const {
    return UtcText::Format(SaturatingCast<std::int64_t>(std::floor(Now())));
}

std::string_view TrustedClock::NowText(UtcText::Buffer& out) const {
    return UtcText::Format(SaturatingCast<std::int64_t>(std::floor(Now())), out);
}

void TrustedClock::Tick() {
    // After a write at monotonic second 100, the first call from second 110 on writes again.
    if (system_->CoarseMonotonicSeconds() - lastMarkMonotonic_ >= kMarkInterval) Save();
}

void TrustedClock::Save() {
    lastMarkMonotonic_ = system_->MonotonicSeconds();
    // Rounded up: the next run starts no earlier than any moment this one has shown.
    UtcText::Buffer text;
    mark_->Write(UtcText::Format(SaturatingCast<std::int64_t>(std::ceil(Now())), text));
}

}  // namespace eng
