#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace eng {

class Component;
struct MethodEntry;

// Delayed calls, repeating calls and routines of every component, in scaled game time.
class Scheduler {
public:
    // Two times closer than this count as equal, so a delay of 0.05 s runs on the
    // third frame even though three sums of 1/60 fall a hair short of it.
    static constexpr double kTimeEpsilon = 1e-6;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Delayed calls. `rate` < 0 makes a one-shot call; otherwise the call repeats every
    // `rate` seconds (at most once per frame).
    void AddCall(Component& owner, const MethodEntry& method, double due, double rate);
    void CancelCalls(const Component& owner, std::string_view method);  // empty: all
    bool HasCall(const Component& owner, std::string_view method) const;
    std::size_t PendingCalls() const;
    // Runs every call due at `now`, oldest due first. Calls added meanwhile wait for
    // the next frame.
    void RunDueCalls(double now, std::uint64_t frame);

    // Routines. Start runs the routine to its first wait.
    void StartRoutine(Component& owner, Routine::Handle handle, std::string_view name, double now,
                      std::uint64_t frame);
    void StopRoutines(const Component& owner, std::string_view name);  // empty: all
    int RunningRoutines(const Component& owner, std::string_view name) const;
    std::size_t RunningRoutines() const;
    // Resumes the routines whose wait for time, a frame or a condition is over.
    void ResumeDue(double now, std::uint64_t frame);
    // Resumes the routines waiting for the end of this frame.
    void ResumeEndOfFrame(double now, std::uint64_t frame);

    // Drops every call and routine of a component that is going away.
    void Forget(const Component& owner);
    void Clear();

private:
    struct Call {
        const Component* owner;
        Ref<Component> ref;
        const MethodEntry* method;
        double due;
        double rate;
        std::uint64_t seq;
        std::uint64_t lastFrame;
        bool dead;
    };
    struct RoutineRecord {
        const Component* owner;
        Ref<Component> ref;
        std::string name;
        Routine::Handle handle;
        double due = 0.0;
        // What the routine waits for, copied from its frame when it suspends, so the
        // per-frame scans read the record alone.
        WaitKind wait = WaitKind::None;
        std::uint64_t suspendedFrame = 0;
        bool running = false;
        bool stopped = false;
        bool dead = false;
    };

    void Resume(RoutineRecord& r, double now, std::uint64_t frame);
    void Finish(RoutineRecord& r);
    void Compact();

    std::vector<Call> calls_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    // Records of finished routines, reused by the next start (names keep their buffers).
    std::vector<std::unique_ptr<RoutineRecord>> spareRoutines_;
    // The due calls of RunDueCalls and the end-of-frame waiters, kept so a frame
    // allocates nothing.
    std::vector<std::pair<double, std::uint64_t>> dueScratch_;
    std::vector<RoutineRecord*> endOfFrameScratch_;
    std::uint64_t nextSeq_ = 0;
    int iterating_ = 0;
    bool anyDead_ = false;  // a call or routine ended since the last sweep
};

}  // namespace eng
