#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/RunOptions.h"
#include "platform/Engine.h"

namespace app {

// The player's data folder: $XDG_DATA_HOME/brittle, else ~/.local/share/brittle.
std::filesystem::path DefaultDataDir();

// The one place an engine for the game is put together, for every front end: the game's
// settings, its scenes and its store.
//
// With `persistent` or a data folder, the store is kept in DIR/prefs.db and the settings
// in DIR/settings.json (the player's folder when no --data-dir names one); otherwise both
// live in memory and no file is touched. --settings FILE names the settings file in
// every case. `notice` receives one line per thing the player should know about: a
// damaged store moved aside, a setting that was refused.
//
// `extras` hands over what a front end chooses itself: the clocks, where the trusted
// clock's mark lives, and what an in-memory store starts with (a headless restart).
struct EngineExtras {
    std::shared_ptr<eng::SystemClock> systemClock;
    std::shared_ptr<eng::ClockMark> clockMark;
    std::vector<std::pair<std::string, eng::PrefValue>> memoryStore;
};
std::unique_ptr<eng::Engine> MakeGameEngine(const RunOptions& options, bool persistent,
                                            std::string* notice = nullptr,
                                            EngineExtras extras = {});

}  // namespace app
