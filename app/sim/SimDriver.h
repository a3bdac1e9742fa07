#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/ManualSystemClock.h"

namespace app {

// A script line that cannot run: the run stops with exit code 2 and this message.
struct ScriptError {
    std::string message;
};

// Runs headless-driver commands against an engine, one line at a time, and writes one
// JSON object per line for each command that reports. The desktop app runs the same
// scripts in its window.
class SimDriver {
public:
    using Json = nlohmann::ordered_json;
    using Handler = std::function<void(SimDriver&, std::string_view args)>;

    SimDriver(eng::Engine& engine, std::ostream& out);

    // Runs one frame; the desktop app swaps in one that also draws.
    std::function<void()> runFrame;
    // The program named in front of a script error.
    std::string name = "brittle-sim";
    // The clocks the driver moves by one frame per frame (and `clock` and `restart` by
    // more); null while the engine runs on the host's clocks.
    std::shared_ptr<eng::ManualSystemClock> manualClock;
    // Makes the engine of a restarted game on the same store, given what an in-memory
    // store held when the last one closed; empty: `restart` is refused.
    using EngineMaker = std::function<std::unique_ptr<eng::Engine>(
        std::vector<std::pair<std::string, eng::PrefValue>> memoryStore)>;
    EngineMaker makeEngine;

    // Adds or replaces a command.
    void AddCommand(std::string name, Handler handler);

    // Runs a whole script; returns the exit code (0, or 2 after a bad line, with the
    // message on `err`).
    int RunScript(std::istream& in, std::string_view scriptName, std::ostream& err);
    // Runs one line; throws ScriptError when it cannot. Returns false after `quit`.
    bool RunLine(std::string_view line);

    bool quitted() const { return quitted_; }
    eng::Engine& engine() { return *engine_; }
    // The driver keeps the engine it runs from now on (and may replace it on `restart`).
    void Adopt(std::unique_ptr<eng::Engine> engine);
    // Ends the current engine (its quit path unless `kill`) and runs `next` in its place.
    void ReplaceEngine(const std::function<std::unique_ptr<eng::Engine>()>& next);
    void Print(const Json& line);
    void RunFrames(std::uint64_t frames);

    // Helpers for command handlers.
    static std::vector<std::string> Words(std::string_view args);
    eng::GameObject& Object(std::string_view path);
    // A number argument; throws ScriptError naming `what` when it is none.
    static float ParseNumber(std::string_view text, std::string_view what);
    // The shortest text that reads back exactly, as a JSON number.
    static Json Number(double v);
    static Json Number(float v);
    static Json PrefJson(const eng::PrefValue& v);

private:
    void WaitForWorkers();
    void AddBuiltins();

    eng::Engine* engine_;
    std::unique_ptr<eng::Engine> owned_;
    std::ostream& out_;
    std::vector<std::pair<std::string, Handler>> commands_;
    bool quitted_ = false;
};

}  // namespace app
