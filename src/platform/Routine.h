#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/RoutineFramePool.h"

namespace eng {

// What a suspended routine waits for.
enum class WaitKind {
    None,        // finished, or not yet started
    Seconds,     // seconds of scaled game time
    NextFrame,   // the next frame's resumption step
    EndOfFrame,  // the end-of-frame step of this frame
    Until,       // a condition, tested once per frame
};

// A timed routine written as a C++20 coroutine:
//
//   eng::Routine FeverLine() {
//       co_await eng::Seconds{0.3};
//       StartCoroutine("FeverLine");
//   }
//
// Starting one (Component::StartCoroutine) runs it to its first wait at once; the
// engine resumes it in scaled game time. The engine owns the coroutine once started.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;
        std::function<bool()> until;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFramePool::Free(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { wait = WaitKind::None; }
        void unhandled_exception() noexcept {
            wait = WaitKind::None;
            error = std::current_exception();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to its new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Kind; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time (at least until the next frame).
struct Seconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};

// Waits for the end of the current frame, after every update and timer.
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

// Waits until the condition holds; tested once per frame in the resumption step.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().until = condition;
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
