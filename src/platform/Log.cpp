/*
 * Collects log lines from any thread in one mutex-guarded state and optionally echoes them through
 * spdlog. Info, Warning, Error and a first-time WarningOnce go through Write, which stores the
 * line under the lock and echoes it after releasing it. Debug bypasses the store. Draining takes
 * the lines but leaves the once-keys, which only Reset forgets.
 */
#include "platform/Log.h"

#include <spdlog/spdlog.h>

namespace eng {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogEntry> entries;
    std::unordered_set<std::string> onceKeys;
    bool echo = false;
};

// Built on first use, so logging also works during the initialisation of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Debug(std::string_view text) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.echo) return;
    }
    spdlog::info("{}", text);
}

void Log::WarningOnce(std::string_view onceKey, std::string_view text) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The block ends before Write is called, since Write locks the same non-recursive mutex.
        if (!s.onceKeys.emplace(onceKey).second) return;
    }
    Write(LogLevel::Warning, text);
}

std::vector<LogEntry> Log::Drain() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogEntry> out;
    out.swap(s.entries);
    return out;
}

std::vector<LogEntry> Log::Peek() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.entries;
}

void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    s.onceKeys.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    bool echo;
    {
        // At 100000 kept lines the oldest 50000 go, leaving 50001 after this one is added;
        // dropping half at once keeps the costly shift rare.
        std::lock_guard lock(s.mutex);
        // A run that never drains must not grow without bound.
        if (s.entries.size() >= 100000)
            s.entries.erase(s.entries.begin(), s.entries.begin() + 50000);
        s.entries.push_back({level, std::string(text)});
        echo = s.echo;
    }
    if (!echo) return;
    switch (level) {
        case LogLevel::Info: spdlog::info("{}", text); break;
        case LogLevel::Warning: spdlog::warn("{}", text); break;
        case LogLevel::Error: spdlog::error("{}", text); break;
    }
}

}  // namespace eng
