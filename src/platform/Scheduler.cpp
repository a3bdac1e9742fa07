/*
 * Keeps timed method calls and coroutine records in two lists and runs the entries that are due
 * for the time and frame number it is given. Ending an entry only marks it dead and sets anyDead_;
 * Compact sweeps once iterating_, the nesting depth of the passes, is back at zero. Code run by a
 * pass may therefore add, cancel, start or stop entries itself. A routine goes through Resume,
 * which records its next wait, until Finish destroys its frame.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Guard.h"
#include "platform/MethodTable.h"

namespace eng {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::AddCall(Component& owner, const MethodEntry& method, double due, double rate) {
    calls_.push_back({&owner, Ref<Component>(owner), &method, due, rate, nextSeq_++, 0, false});
}

void Scheduler::CancelCalls(const Component& owner, std::string_view method) {
    for (Call& c : calls_) {
        if (c.owner == &owner && (method.empty() || c.method->name == method)) {
            c.dead = true;
            anyDead_ = true;
        }
    }
    Compact();
}

bool Scheduler::HasCall(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.dead && c.owner == &owner && (method.empty() || c.method->name == method);
    });
}

std::size_t Scheduler::PendingCalls() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.dead; }));
}

void Scheduler::RunDueCalls(double now, std::uint64_t frame) {
    // Pick the due calls first: a call added while these run waits for the next frame.
    std::vector<std::pair<double, std::uint64_t>> due = std::move(dueScratch_);
    due.clear();
    for (const Call& c : calls_) {
        if (!c.dead && c.lastFrame != frame && c.due <= now + kTimeEpsilon) {
            due.emplace_back(c.due, c.seq);
        }
    }
    if (due.empty()) {
        dueScratch_ = std::move(due);
        return;
    }
    // Pairs sort by due time and then by sequence number, so calls due at the same moment run in
    // the order they were added.
    std::sort(due.begin(), due.end());
    ++iterating_;
    for (const auto& [dueTime, seq] : due) {
        // Calls may be added (and the vector moved) by earlier calls: find by seq.
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [seq = seq](const Call& c) { return c.seq == seq; });
        if (it == calls_.end() || it->dead) continue;
        Component* target = it->ref.get();
        const MethodEntry* method = it->method;
        if (!target) {
            it->dead = true;
            anyDead_ = true;
            continue;
        }
        // The entry is settled before the method runs, because the method may add calls and so
        // invalidate the iterator. A one-shot call is already dead by then, so HasCall does not
        // report it and the method can schedule itself anew.
        if (it->rate < 0.0) {
            it->dead = true;
            anyDead_ = true;
        } else {
            it->lastFrame = frame;
            // Counting from the old due time keeps the rhythm: a call due at 1.0 with rate 0.5
            // that runs at 1.02 is next due at 1.5, not 1.52.
            it->due = it->rate > 0.0 ? it->due + it->rate : now;
        }
        RunGuarded(target->TypeName(), method->name, [&] { method->call(*target, Arg{}); });
    }
    --iterating_;
    dueScratch_ = std::move(due);
    Compact();
}

void Scheduler::StartRoutine(Component& owner, Routine::Handle handle, std::string_view name,
                             double now, std::uint64_t frame) {
    std::unique_ptr<RoutineRecord> record;
    if (spareRoutines_.empty()) {
        record = std::make_unique<RoutineRecord>();
    } else {
        record = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        std::string keep = std::move(record->name);
        *record = RoutineRecord{};
        record->name = std::move(keep);
    }
    record->owner = &owner;
    record->ref = Ref<Component>(owner);
    record->name.assign(name);
    record->handle = handle;
    RoutineRecord& r = *record;
    routines_.push_back(std::move(record));
    // Raised so that a sweep set off inside the routine cannot recycle this record while Resume
    // still uses it. The reference survives growth of routines_, since the vector holds pointers.
    ++iterating_;
    Resume(r, now, frame);
    --iterating_;
    Compact();
}

void Scheduler::StopRoutines(const Component& owner, std::string_view name) {
    // Destroying a frame runs the destructors of its locals, which may call back into the
    // scheduler; the raised count keeps the indexes steady until the loop ends.
    ++iterating_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.dead || r.owner != &owner || (!name.empty() && r.name != name)) continue;
        if (r.running) {
            // It is on the call stack right now; it ends when it next suspends.
            r.stopped = true;
        } else {
            Finish(r);
        }
    }
    --iterating_;
    Compact();
}

int Scheduler::RunningRoutines(const Component& owner, std::string_view name) const {
    int n = 0;
    for (const auto& r : routines_) {
        if (!r->dead && !r->stopped && r->owner == &owner && (name.empty() || r->name == name)) ++n;
    }
    return n;
}

std::size_t Scheduler::RunningRoutines() const {
    std::size_t n = 0;
    for (const auto& r : routines_) n += (!r->dead && !r->stopped) ? 1 : 0;
    return n;
}

void Scheduler::ResumeDue(double now, std::uint64_t frame) {
    ++iterating_;
    // Routines started during this pass land past this count and are not visited; they have
    // already run to their first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.dead || r.running || r.suspendedFrame >= frame) continue;
        bool ready = false;
        switch (r.wait) {
            case WaitKind::Seconds: ready = r.due <= now + kTimeEpsilon; break;
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Until: {
                Component* owner = r.ref.get();
                if (!owner) break;
                auto& p = r.handle.promise();
                RunGuarded(owner->TypeName(), r.name, [&] { ready = !p.until || p.until(); });
                break;
            }
            case WaitKind::EndOfFrame:
            case WaitKind::None: break;
        }
        if (ready) Resume(r, now, frame);
    }
    --iterating_;
    Compact();
}

void Scheduler::ResumeEndOfFrame(double now, std::uint64_t frame) {
    ++iterating_;
    const std::size_t count = routines_.size();
    // The waiters are gathered first, so a routine that waits for the end of frame again when
    // resumed is left for the next call. suspendedFrame is not checked: a wait begun in this frame
    // can end in it.
    std::vector<RoutineRecord*> waiting = std::move(endOfFrameScratch_);
    waiting.clear();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *routines_[i];
        if (!r.dead && !r.running && r.wait == WaitKind::EndOfFrame) waiting.push_back(&r);
    }
    for (RoutineRecord* r : waiting) {
        if (!r->dead && !r->running) Resume(*r, now, frame);
    }
    endOfFrameScratch_ = std::move(waiting);
    --iterating_;
    Compact();
}

void Scheduler::Resume(RoutineRecord& r, double now, std::uint64_t frame) {
    Component* owner = r.ref.get();
    if (!owner) {
        Finish(r);
        return;
    }
    auto& p = r.handle.promise();
    // Cleared first, so a wait found after resume() was set by this run.
    p.wait = WaitKind::None;
    r.wait = WaitKind::None;
    r.running = true;
    r.handle.resume();
    r.running = false;
    // The exception has to be read before Finish, which destroys the promise holding it.
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Error(std::string(owner->TypeName()) + "." + r.name + ": " + e.what());
        } catch (...) {
            Log::Error(std::string(owner->TypeName()) + "." + r.name + ": unknown exception");
        }
        p.error = nullptr;
    }
    // A routine that suspended without setting a wait is ended too, as no pass would ever wake it.
    if (r.stopped || r.handle.done() || p.wait == WaitKind::None) {
        Finish(r);
        return;
    }
    r.suspendedFrame = frame;
    r.wait = p.wait;
    r.due = p.wait == WaitKind::Seconds ? now + p.seconds : now;
}

void Scheduler::Finish(RoutineRecord& r) {
    if (r.dead) return;
    // Marked dead, and its handle cleared, before destroy(): a local's destructor that stops
    // routines again then skips this record, and the frame is not destroyed twice.
    r.dead = true;
    anyDead_ = true;
    r.stopped = true;
    if (r.handle) {
        auto h = r.handle;
        r.handle = {};
        h.destroy();
    }
}

void Scheduler::Compact() {
    // Stopping what is not running (a per-frame reset) leaves nothing to sweep.
    if (iterating_ > 0 || !anyDead_) return;
    anyDead_ = false;
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
    for (std::unique_ptr<RoutineRecord>& r : routines_) {
        if (!r->dead) continue;
        r->ref.reset();
        try {
            // Kept as a spare or freed, a dead record leaves a null pointer in its slot, which the
            // erase below removes.
            spareRoutines_.push_back(std::move(r));
        } catch (...) {
            r.reset();  // not kept: freed here
        }
    }
    std::erase(routines_, nullptr);
}

void Scheduler::Forget(const Component& owner) {
    CancelCalls(owner, {});
    StopRoutines(owner, {});
}

void Scheduler::Clear() {
    for (Call& c : calls_) c.dead = true;
    anyDead_ = true;
    for (auto& r : routines_) {
        // A frame must not be destroyed while it executes, so a running routine is only flagged,
        // and Resume finishes it once it suspends.
        if (!r->running)
            Finish(*r);
        else
            r->stopped = true;
    }
    Compact();
}

}  // namespace eng
