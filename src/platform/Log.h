#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The process-wide log. Every line is kept until drained (the headless driver prints
// them on demand) and, when echo is on, also written to stderr. Safe to call from
// worker threads.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // A developer's trace line: echoed to the terminal but never kept, so it stays out
    // of what tests and the headless driver read.
    static void Debug(std::string_view text);
    // Logs a warning the first time `onceKey` is seen; later calls with the same key
    // are silent until Reset.
    static void WarningOnce(std::string_view onceKey, std::string_view text);

    // Everything logged since the last Drain, oldest first.
    static std::vector<LogEntry> Drain();
    // A copy of what Drain would return, without clearing it.
    static std::vector<LogEntry> Peek();
    // Clears the kept lines and the once-keys (tests start from a clean log).
    static void Reset();
    static void SetEcho(bool echo);
    static const char* LevelName(LogLevel level);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace eng
