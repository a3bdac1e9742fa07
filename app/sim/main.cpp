// brittle-sim: the game without a window, driven by a script of commands.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/GameComposition.h"
#include "platform/Log.h"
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
    std::string notice;
    auto engine = app::MakeGameEngine(options, false, &notice);
    std::istringstream lines(notice);
    for (std::string line; std::getline(lines, line);) std::cerr << "brittle-sim: " << line << "\n";
    app::SimDriver driver(*engine, std::cout);
    int code = driver.RunScript(in, script == "-" ? "stdin" : script, std::cerr);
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
