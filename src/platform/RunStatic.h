#pragma once

#include <utility>

namespace eng {

// A class-wide value that belongs to one run of the game, not to the process: it is back
// at its first value when a run's engine starts and when it goes away, so nothing a run
// (or a test) leaves in it reaches the next one. Runs nest: only the outermost engine
// resets.
class RunScoped {
public:
    RunScoped(const RunScoped&) = delete;
    RunScoped& operator=(const RunScoped&) = delete;

    // Every run-scoped value back at its start; the engine calls this.
    static void ResetAll();

protected:
    RunScoped();
    ~RunScoped();
    virtual void Reset() = 0;

private:
    static RunScoped*& Head();
    RunScoped* next_ = nullptr;
};

// A value of type T that starts each run as `initial`. Reads as a T; assign to change it.
template <class T>
class RunStatic final : RunScoped {
public:
    explicit RunStatic(T initial) : initial_(initial), value_(std::move(initial)) {}

    RunStatic& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    operator const T&() const { return value_; }
    T& value() { return value_; }
    const T& value() const { return value_; }

private:
    void Reset() override { value_ = initial_; }

    T initial_;
    T value_;
};

}  // namespace eng
