// brittle-sim: the game without a window, driven by a script of commands.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/GameComposition.h"
#include "platform/Log.h"
#include "platform/ManualSystemClock.h"
#include "sim/SimDriver.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    if (auto error = app::ParseRunOptions(argc, argv, options)) {
        std::cerr << "brittle-sim: " << *error << "\n";
        return 2;
    }
    if (options.rest.size() > 1) {
        std::cerr
            << "usage: brittle-sim [--data-dir DIR] [--seed N] [--assets DIR] [--settings FILE]\n"
               "                   [--cloud URL] [SCRIPT | -]\n";
        return 2;
    }
    const std::string script = options.rest.empty() ? "-" : options.rest[0];
    std::ifstream file;
    if (script != "-") {
        if (auto error = app::CheckScriptFile(script)) {
            std::cerr << "brittle-sim: " << *error << "\n";
            return 2;
        }
        file.open(script);
    }
    std::istream& in = script == "-" ? std::cin : file;

    // Without --data-dir the store and the settings live in memory: a scripted run never
    // touches the player's own save.
    // Headless runs keep clocks of their own, moved frame by frame, so every run of a
    // script sees the same times; without a data folder the clock's mark lives in memory,
    // across restarts too.
    auto clock = std::make_shared<eng::ManualSystemClock>();
    std::shared_ptr<eng::ClockMark> mark;
    if (!options.dataDir) mark = std::make_shared<eng::MemoryClockMark>();
    auto makeEngine = [&](std::vector<std::pair<std::string, eng::PrefValue>> memoryStore) {
        std::string notice;
        auto made =
            app::MakeGameEngine(options, false, &notice, {clock, mark, std::move(memoryStore)});
        std::istringstream lines(notice);
        for (std::string line; std::getline(lines, line);) {
            std::cerr << "brittle-sim: " << line << "\n";
        }
        return made;
    };
    auto first = makeEngine({});
    app::SimDriver driver(*first, std::cout);
    driver.Adopt(std::move(first));
    driver.manualClock = clock;
    driver.makeEngine = makeEngine;
    int code = driver.RunScript(in, script == "-" ? "stdin" : script, std::cerr);
    eng::Engine* engine = &driver.engine();
    // The quit path flushes the store, after a bad line too: what ran before it is kept.
    if (!driver.quitted()) engine->Quit();
    // A run asked to keep its progress fails when it could not: a store that could not
    // be used, or a last save that did not land.
    if (options.dataDir && !engine->prefs().Persistent()) {
        std::cerr << "brittle-sim: the store in " << options.dataDir->string()
                  << " could not be used; nothing of this run was saved\n";
        if (code == 0) code = 1;
    } else if (engine->prefs().Persistent() && engine->prefs().HasPendingChanges()) {
        std::cerr << "brittle-sim: the last changes could not be saved\n";
        if (code == 0) code = 1;
    }
    return code;
}
