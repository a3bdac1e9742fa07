/*
 * Turns script lines into pointer and text input at the centre of a named object, then runs one
 * frame so that the engine handles it. Clicks, presses, drags and typing go through SendPointer,
 * which works out beforehand what a press on the object should reach and prints a receiver line
 * when the press went elsewhere. Release and wheel have no such check: they queue their input and
 * run the frame themselves.
 */
#include "sim/PointerCommands.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/PointerRouter.h"
#include "sim/SimDriver.h"

namespace app {

namespace {

using Json = SimDriver::Json;

// Cuts at the first blank and skips further blanks before the rest, which is otherwise left as it
// is, so text to type keeps its inner spacing. Both parts are views into the caller's text.
std::pair<std::string_view, std::string_view> Head(std::string_view s) {
    const auto blank = s.find_first_of(" \t");
    if (blank == std::string_view::npos) return {s, {}};
    std::string_view rest = s.substr(blank + 1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    return {s.substr(0, blank), rest};
}

// PATH alone: the object and its centre on the canvas.
struct Aim {
    eng::GameObject* object;
    eng::Vec2 at;
    std::string path;
};

Aim AimAt(SimDriver& d, std::string_view path) {
    eng::GameObject& go = d.Object(path);
    return {&go, eng::HitTest::CentreOf(go), std::string(path)};
}

Aim OnlyPath(SimDriver& d, std::string_view command, std::string_view args) {
    const auto words = SimDriver::Words(args);
    if (words.size() != 1) throw ScriptError{std::string(command) + " takes one object path"};
    return AimAt(d, words[0]);
}

}  // namespace

void SendPointer(SimDriver& d, std::string_view command, std::string_view aim,
                 const eng::GameObject* aimed, const std::function<void(eng::Input&)>& send) {
    eng::Input& input = d.engine().input();
    // What a press on the aimed object would land on, taken before the frame moves it.
    std::string expected;
    if (aimed) {
        const eng::GameObject* target =
            eng::HitTest::PressTarget(const_cast<eng::GameObject*>(aimed));
        // Kept as text, so the comparison after the frame does not touch an object that the frame
        // may have destroyed.
        expected = target->Path();
    }
    send(input);
    d.RunFrames(1);
    const std::string& got = input.router().lastPressPath();
    // With nothing aimed at there is no expected path to compare, so the line is printed whatever
    // took the press.
    if (aimed && got == expected) return;
    d.Print(Json{{"receiver", Json{{std::string(command), std::string(aim)},
                                   {"got", got.empty() ? Json(nullptr) : Json(got)}}}});
}

void AddPointerCommands(SimDriver& driver) {
    driver.AddCommand("click", [](SimDriver& d, std::string_view args) {
        const Aim a = OnlyPath(d, "click", args);
        SendPointer(d, "click", a.path, a.object, [&](eng::Input& in) { in.Tap(a.at); });
    });
    driver.AddCommand("press", [](SimDriver& d, std::string_view args) {
        const Aim a = OnlyPath(d, "press", args);
        SendPointer(d, "press", a.path, a.object, [&](eng::Input& in) { in.PointerDown(a.at); });
    });
    driver.AddCommand("release", [](SimDriver& d, std::string_view args) {
        const Aim a = OnlyPath(d, "release", args);
        d.engine().input().PointerUp(a.at);
        d.RunFrames(1);
    });
    driver.AddCommand("drag", [](SimDriver& d, std::string_view args) {
        const auto words = SimDriver::Words(args);
        if (words.size() != 3) throw ScriptError{"drag takes an object path, DX and DY"};
        const Aim a = AimAt(d, words[0]);
        // DX and DY are offsets from the object's centre: from (360, 640), 50 and -20 drag to
        // (410, 620).
        const eng::Vec2 to = a.at + eng::Vec2{SimDriver::ParseNumber(words[1], "DX"),
                                              SimDriver::ParseNumber(words[2], "DY")};
        // All three steps are queued before the single frame runs, so that one frame gets the
        // whole drag.
        SendPointer(d, "drag", a.path, a.object, [&](eng::Input& in) {
            in.PointerDown(a.at);
            in.PointerMove(to);
            in.PointerUp(to);
        });
    });
    driver.AddCommand("wheel", [](SimDriver& d, std::string_view args) {
        const auto words = SimDriver::Words(args);
        if (words.size() != 2) throw ScriptError{"wheel takes an object path and DY"};
        const Aim a = AimAt(d, words[0]);
        d.engine().input().Wheel(a.at, {0.0f, SimDriver::ParseNumber(words[1], "DY")});
        d.RunFrames(1);
    });
    driver.AddCommand("type", [](SimDriver& d, std::string_view args) {
        auto [path, text] = Head(args);
        if (path.empty() || text.empty()) throw ScriptError{"type takes an object path and text"};
        const Aim a = AimAt(d, path);
        SendPointer(d, "type", a.path, a.object, [&](eng::Input& in) {
            // The tap is queued ahead of the text, so that the field can take the focus before the
            // characters arrive.
            in.Tap(a.at);
            in.TypeText(text);
        });
    });
}

}  // namespace app
