#pragma once

namespace eng {

// The device's vibration. Headless runs count what was asked for; a front end with a
// vibrating device replaces the two operations.
class Haptics {
public:
    virtual ~Haptics() = default;
    // The game's switch: while off, nothing vibrates.
    bool enabled = false;

    void HeavyImpact() {
        if (!enabled) return;
        ++heavyImpacts;
        Play(Pattern::HeavyImpact);
    }
    void Failure() {
        if (!enabled) return;
        ++failures;
        Play(Pattern::Failure);
    }

    int heavyImpacts = 0;
    int failures = 0;

protected:
    enum class Pattern { HeavyImpact, Failure };
    virtual void Play(Pattern) {}
};

}  // namespace eng
