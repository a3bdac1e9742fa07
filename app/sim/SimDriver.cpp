/*
 * Runs a script against a game engine: a line loses its comment, is split into a command name and
 * the rest, and goes to the handler registered under that name. Handlers act on the engine through
 * the driver, print their results as JSON lines and advance the game through RunFrames. Trouble in
 * a line is thrown as ScriptError and caught in RunScript, which reports the line and stops. The
 * engine may be borrowed or owned and can be swapped in mid-script, so handlers ask the driver for
 * it when they run.
 */
#include "sim/SimDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Widgets.h"
#include "sim/ClockCommands.h"
#include "sim/CloudCommands.h"
#include "sim/DevToolCommands.h"
#include "sim/LookCommands.h"
#include "sim/PlayCommands.h"
#include "sim/PointerCommands.h"
#include "sim/StoreCommands.h"
#include "sim/VideoCommands.h"

namespace app {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// A '#' that starts a word begins a comment; inside a word ("<color=#fff>") it does not.
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves p short of the end and is refused, as are empty text and a leading '+'. Both lo and
// hi are themselves allowed.
std::int64_t ParseInteger(std::string_view s, std::int64_t lo, std::int64_t hi,
                          std::string_view what) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) {
        throw ScriptError{std::string(what) + " must be a whole number in range, not '" +
                          std::string(s) + "'"};
    }
    return v;
}

// A value too large for a float is refused through ec, but from_chars does read "inf" and "nan",
// so a caller that needs a finite or bounded number has to check the result.
float ParseFloat(std::string_view s, std::string_view what) {
    float v = 0.0f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) {
        throw ScriptError{std::string(what) + " must be a number, not '" + std::string(s) + "'"};
    }
    return v;
}

const char* PrefTypeName(eng::PrefType t) {
    switch (t) {
        case eng::PrefType::Int: return "int";
        case eng::PrefType::Float: return "float";
        case eng::PrefType::Text: return "text";
    }
    return "text";
}

// Splits "first rest of line" at the first blank.
std::pair<std::string_view, std::string_view> Head(std::string_view s) {
    s = Trim(s);
    const auto blank = s.find_first_of(" \t");
    if (blank == std::string_view::npos) return {s, {}};
    return {s.substr(0, blank), Trim(s.substr(blank + 1))};
}

}  // namespace

// Borrows `engine`, which is not put in owned_, so the caller must keep it alive while the driver
// uses it. runFrame goes through engine_ at each call, so frames run on the new engine after
// Adopt.
SimDriver::SimDriver(eng::Engine& engine, std::ostream& out) : engine_(&engine), out_(out) {
    runFrame = [this] { engine_->Frame(); };
    WaitForWorkers();
    AddBuiltins();
    AddStoreCommands(*this);
    AddPointerCommands(*this);
    AddLookCommands(*this);
    AddPlayCommands(*this);
    AddVideoCommands(*this);
    AddCloudCommands(*this);
    AddClockCommands(*this);
    AddDevToolCommands(*this);
}

void SimDriver::Adopt(std::unique_ptr<eng::Engine> engine) {
    // The raw pointer is taken before the move empties `engine`. Assigning owned_ destroys an
    // engine owned until now, and the wait setting has to be made again because it belongs to the
    // engine and not to the driver.
    engine_ = engine.get();
    owned_ = std::move(engine);
    WaitForWorkers();
}

void SimDriver::WaitForWorkers() {
    // A script sees each background request's result at the frame after it was made,
    // however long the work takes on this machine, so runs replay alike.
    engine_->mainThread().SetWaitForWorkers(true);
}

void SimDriver::ReplaceEngine(const std::function<std::unique_ptr<eng::Engine>()>& next) {
    // The old game goes before the new one opens the store, as one process ends before
    // the next begins.
    owned_.reset();
    // After the reset, engine_ still points at the engine that was owned, so `next` must not reach
    // for it. What it needs from the old game has to be copied beforehand, as the restart command
    // does with the store's entries.
    Adopt(next());
}

// Registering a name again replaces its handler; a second entry would never run, because RunLine
// stops at the first match.
void SimDriver::AddCommand(std::string name, Handler handler) {
    for (auto& [n, h] : commands_) {
        if (n == name) {
            h = std::move(handler);
            return;
        }
    }
    commands_.emplace_back(std::move(name), std::move(handler));
}

void SimDriver::Print(const Json& line) {
    // Stored texts are the player's bytes and may be any bytes: invalid UTF-8 prints as
    // U+FFFD rather than stopping the run with unsaved changes.
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out_.flush();
}

void SimDriver::RunFrames(std::uint64_t frames) {
    // The quit request is checked before each frame, so a game that quits during frame 3 of 10
    // leaves the other 7 unrun and the manual clock where it stood.
    for (std::uint64_t i = 0; i < frames && !engine_->QuitRequested(); ++i) {
        if (manualClock) manualClock->AdvanceFrames(1);
        runFrame();
    }
}

// A run of blanks counts as one separator and blank input gives an empty list, because Head trims
// what it returns. The words are copies and may outlive `args`.
std::vector<std::string> SimDriver::Words(std::string_view args) {
    std::vector<std::string> out;
    args = Trim(args);
    while (!args.empty()) {
        auto [word, rest] = Head(args);
        out.emplace_back(word);
        args = rest;
    }
    return out;
}

eng::GameObject& SimDriver::Object(std::string_view path) {
    if (path.empty()) throw ScriptError{"an object path is needed"};
    int matches = 0;
    eng::GameObject* go = engine_->FindAny(path, &matches);
    if (!go) throw ScriptError{"no object '" + std::string(path) + "' in the scene"};
    // The pointer alone does not tell an exact path from an ambiguous name, so the count is
    // checked too and a script cannot act on the wrong object unnoticed.
    if (matches > 1) {
        throw ScriptError{"'" + std::string(path) + "' names " + std::to_string(matches) +
                          " objects; give its path"};
    }
    return *go;
}

float SimDriver::ParseNumber(std::string_view text, std::string_view what) {
    return ParseFloat(text, what);
}

// The 9.2e18 bound keeps the cast within int64, whose largest value is about 9.22e18; converting a
// double beyond that range is undefined. Larger whole numbers stay doubles.
SimDriver::Json SimDriver::Number(double v) {
    if (!std::isfinite(v)) return Json(eng::NumberText::FromDouble(v));  // JSON has no NaN
    // Whole numbers print without a fraction: 600, not 600.0.
    if (std::trunc(v) == v && std::fabs(v) < 9.2e18) return Json(static_cast<std::int64_t>(v));
    return Json(v);
}

SimDriver::Json SimDriver::Number(float v) {
    if (!std::isfinite(v)) return Json(eng::NumberText::FromDouble(v));
    // Widen through the float's own shortest text, so 0.1f prints as 0.1.
    const std::string text = eng::NumberText::Shortest(v);
    double d = 0.0;
    // Widening 0.1f directly would print 0.10000000149011612; reading back its text "0.1" gives
    // the double nearest to 0.1.
    std::from_chars(text.data(), text.data() + text.size(), d);
    return Number(d);
}

// The type is printed beside the value because a float of 2 comes out as 2 and would otherwise
// look like an int.
SimDriver::Json SimDriver::PrefJson(const eng::PrefValue& v) {
    Json j;
    j["type"] = PrefTypeName(v.type);
    switch (v.type) {
        case eng::PrefType::Int: j["value"] = v.i; break;
        case eng::PrefType::Float: j["value"] = Number(v.f); break;
        case eng::PrefType::Text: j["value"] = v.s; break;
    }
    return j;
}

// Returns 0 when the script ends or quits, and 2 at the first line that fails; later lines are not
// run, but what earlier ones did stays done. Only ScriptError is caught, so other exceptions reach
// the caller. Blank and comment lines count towards the line number.
int SimDriver::RunScript(std::istream& in, std::string_view scriptName, std::ostream& err) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            if (!RunLine(line)) return 0;
        } catch (const ScriptError& e) {
            err << name << ": " << scriptName << ":" << number << ": " << e.message << "\n"
                << "  " << Trim(line) << "\n";
            return 2;
        }
    }
    return 0;
}

// False means stop: the driver has quit, before this line or through it. A blank or comment line
// does nothing and returns true. The handler's `args` is a view into the caller's text, so a
// handler that keeps any of it must copy it.
bool SimDriver::RunLine(std::string_view line) {
    if (quitted_) return false;
    line = Trim(StripComment(line));
    if (line.empty()) return true;
    auto [name, args] = Head(line);
    for (auto& [n, handler] : commands_) {
        if (n == name) {
            handler(*this, args);
            return !quitted_;
        }
    }
    throw ScriptError{"unknown command '" + std::string(name) + "'"};
}

void SimDriver::AddBuiltins() {
    AddCommand("scene", [](SimDriver& d, std::string_view args) {
        const auto words = Words(args);
        if (words.size() != 1) throw ScriptError{"scene takes one scene name"};
        if (d.engine_->SceneIndex(words[0]) < 0) {
            throw ScriptError{"no scene '" + words[0] + "' in the build"};
        }
        d.engine_->LoadSceneNow(words[0]);
    });
    AddCommand("frames", [](SimDriver& d, std::string_view args) {
        const auto words = Words(args);
        if (words.size() != 1) throw ScriptError{"frames takes one count"};
        d.RunFrames(static_cast<std::uint64_t>(
            ParseInteger(words[0], 0, std::int64_t{1} << 40, "the frame count")));
    });
    AddCommand("seconds", [](SimDriver& d, std::string_view args) {
        const auto words = Words(args);
        if (words.size() != 1) throw ScriptError{"seconds takes one duration"};
        const double s = ParseFloat(words[0], "the duration");
        // Written as a negated comparison so that NaN, for which s >= 0.0 is false, is refused
        // along with negative durations.
        if (!(s >= 0.0) || s > 1e9) throw ScriptError{"the duration must be 0 or more seconds"};
        // Rounded up to whole frames; the small slack keeps 0.5 s at exactly 30 frames.
        const auto frames = static_cast<std::uint64_t>(std::ceil(s * 60.0 - 1e-9));
        d.RunFrames(frames);
    });
    AddCommand("pref", [](SimDriver& d, std::string_view args) {
        auto [type, rest] = Head(args);
        auto [key, value] = Head(rest);
        if (key.empty())
            throw ScriptError{"pref takes a type (int, float, text), a key and a value"};
        auto& prefs = d.engine_->prefs();
        if (type == "int") {
            prefs.SetInt(key, static_cast<std::int32_t>(
                                  ParseInteger(value, INT32_MIN, INT32_MAX, "an int value")));
        } else if (type == "float") {
            prefs.SetFloat(key, ParseFloat(value, "a float value"));
        } else if (type == "text") {
            // The rest of the line is stored as one text, inner blanks included, and no value at
            // all stores an empty text.
            prefs.SetString(key, value);
        } else {
            throw ScriptError{"pref type must be int, float or text, not '" + std::string(type) +
                              "'"};
        }
    });
    AddCommand("raw", [](SimDriver& d, std::string_view args) {
        const auto keys = Words(args);
        if (keys.empty()) throw ScriptError{"raw takes one or more keys"};
        Json entries = Json::object();
        for (const auto& key : keys) {
            auto v = d.engine_->prefs().Raw(key);
            entries[key] = v ? PrefJson(*v) : Json(nullptr);
        }
        d.Print(Json{{"raw", entries}});
    });
    AddCommand("dump", [](SimDriver& d, std::string_view args) {
        if (!Trim(args).empty()) throw ScriptError{"dump takes nothing"};
        Json entries = Json::object();
        for (const auto& [key, v] : d.engine_->prefs().Entries()) entries[key] = PrefJson(v);
        d.Print(Json{{"dump", entries}});
    });
    AddCommand("log", [](SimDriver& d, std::string_view args) {
        if (!Trim(args).empty()) throw ScriptError{"log takes nothing"};
        Json lines = Json::array();
        for (const auto& e : eng::Log::Drain()) {
            lines.push_back(Json{{"level", eng::Log::LevelName(e.level)}, {"text", e.text}});
        }
        d.Print(Json{{"log", lines}});
    });
    // repeat N CMD [; CMD ...]: the commands in order, N times.
    AddCommand("repeat", [](SimDriver& d, std::string_view args) {
        auto [count, body] = Head(args);
        const auto n = ParseInteger(count, 0, 10000000, "the repeat count");
        if (body.empty()) throw ScriptError{"repeat takes a count and commands"};
        std::vector<std::string_view> commands;
        // Split once, before the loop: "repeat 2 a; b" yields a and b and runs a, b, a, b. An
        // empty piece between two semicolons runs as a blank line, and a closing semicolon adds
        // nothing.
        while (!body.empty()) {
            const auto semi = body.find(';');
            commands.push_back(Trim(body.substr(0, semi)));
            body = semi == std::string_view::npos ? std::string_view{} : body.substr(semi + 1);
        }
        for (std::int64_t i = 0; i < n && !d.quitted_; ++i) {
            for (std::string_view c : commands) {
                if (c.starts_with("repeat")) throw ScriptError{"repeat cannot hold another repeat"};
                if (!d.RunLine(c)) return;
            }
        }
    });
    AddCommand("quit", [](SimDriver& d, std::string_view args) {
        if (!Trim(args).empty()) throw ScriptError{"quit takes nothing"};
        d.engine_->Quit();
        // This flag is what ends the script. When the game itself asks to quit, RunFrames stops
        // running frames but the script's remaining lines are still carried out.
        d.quitted_ = true;
    });
    AddCommand("key", [](SimDriver& d, std::string_view args) {
        const auto words = Words(args);
        if (words.size() != 1) throw ScriptError{"key takes one key name"};
        const eng::Key key = eng::KeyFromName(words[0]);
        if (key == eng::Key::None) throw ScriptError{"unknown key '" + words[0] + "'"};
        d.engine_->input().QueueKeyPress(key);
        d.RunFrames(1);
    });
    AddCommand("text", [](SimDriver& d, std::string_view args) {
        // The whole argument is taken as the path, not just its first word, so object names with
        // blanks in them work here.
        const std::string path(Trim(args));
        eng::GameObject& go = d.Object(path);
        auto* text = go.GetComponent<eng::Text>();
        if (!text) throw ScriptError{"'" + path + "' has no text"};
        d.Print(Json{{"text", Json{{path, text->text}}}});
    });
    AddCommand("active", [](SimDriver& d, std::string_view args) {
        const std::string path(Trim(args));
        eng::GameObject& go = d.Object(path);
        d.Print(Json{{"active", Json{{path, go.activeInHierarchy()}}}});
    });
    // Shows or hides an object as the game would, for panels whose opener is not built.
    for (const bool shown : {true, false}) {
        AddCommand(shown ? "show" : "hide", [shown](SimDriver& d, std::string_view args) {
            d.Object(std::string(Trim(args))).SetActive(shown);
        });
    }
    AddCommand("slider", [](SimDriver& d, std::string_view args) {
        const std::string path(Trim(args));
        eng::GameObject& go = d.Object(path);
        auto* slider = go.GetComponent<eng::Slider>();
        if (!slider) throw ScriptError{"'" + path + "' has no slider"};
        d.Print(Json{{"slider", Json{{path, Json{{"value", Number(slider->value())},
                                                 {"min", Number(slider->minValue())},
                                                 {"max", Number(slider->maxValue())}}}}}});
    });
    AddCommand("call", [](SimDriver& d, std::string_view args) {
        auto [target, arg] = Head(args);
        const auto dot = target.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()) {
            throw ScriptError{"call takes CLASS.METHOD [ARG]"};
        }
        const std::string_view cls = target.substr(0, dot);
        const std::string_view method = target.substr(dot + 1);
        eng::Component* c = d.engine_->FindComponentByTypeName(cls, false);
        if (!c) c = d.engine_->FindComponentByTypeName(cls, true);
        if (!c) throw ScriptError{"no " + std::string(cls) + " in the scene"};
        const eng::MethodEntry* entry = c->Methods().Find(method);
        if (!entry) throw ScriptError{std::string(cls) + " has no method " + std::string(method)};
        eng::Arg value;
        // The method's table entry decides how the text is read: "1" becomes the number 1 for an
        // Int method, true for a Bool one and stays "1" for Text. A method without an argument is
        // called with a default value.
        switch (entry->arg) {
            case eng::ArgKind::None:
                if (!arg.empty()) throw ScriptError{std::string(target) + " takes no argument"};
                break;
            case eng::ArgKind::Int:
                value = static_cast<int>(ParseInteger(arg, INT32_MIN, INT32_MAX, "the argument"));
                break;
            case eng::ArgKind::Float: value = ParseFloat(arg, "the argument"); break;
            case eng::ArgKind::Bool:
                if (arg == "true" || arg == "1")
                    value = true;
                else if (arg == "false" || arg == "0")
                    value = false;
                else
                    throw ScriptError{"the argument must be true or false"};
                break;
            case eng::ArgKind::Text: value = std::string(arg); break;
        }
        c->CallMethod(method, value);
    });
}

}  // namespace app
