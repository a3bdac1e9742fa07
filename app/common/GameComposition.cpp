/*
 * Puts a game engine together from the run options. Settings are layered, first the game's table,
 * then a file, then the command line's cloud address; the store and clocks follow, and the engine
 * is built from the finished config. Scenes are registered before the caller receives the engine
 * and owns it. Notices gathered on the way are joined into one text at the end.
 */
#include "common/GameComposition.h"

#include <cstdlib>
#include <vector>

#include "core/GameSettings.h"
#include "platform/MemoryPrefBackend.h"
#include "platform/SqlitePrefBackend.h"
#include "platform/SystemLanguage.h"
#include "scenes/Scenes.h"

namespace app {

std::filesystem::path DefaultDataDir() {
    // An empty variable counts as unset; otherwise the path would shrink to the relative
    // "brittle".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "brittle";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "brittle";
    }
    return std::filesystem::current_path() / "brittle-data";
}

std::unique_ptr<eng::Engine> MakeGameEngine(const RunOptions& options, bool persistent,
                                            std::string* notice, EngineExtras extras) {
    std::vector<std::string> notices;
    eng::EngineConfig config;
    config.seed = options.seed;
    if (options.assetsDir) config.assetsDir = *options.assetsDir;
    config.settings = eng::Settings(GameSettings::Table());

    const bool onDisk = persistent || options.dataDir;
    const auto dir = options.dataDir ? *options.dataDir : DefaultDataDir();
    // Just one file is read: a named one replaces the folder's settings.json, and the two are not
    // merged.
    if (options.settingsFile) {
        config.settings.Load(*options.settingsFile, notices);
    } else if (onDisk) {
        config.settings.Load(dir / "settings.json", notices);
    }
    // Set after the file is loaded, so the command line wins over a cloud.url stored there.
    if (options.cloudUrl) config.settings.Set("cloud.url", *options.cloudUrl);
    if (onDisk) {
        config.dataDir = dir;
        std::string storeNotice;
        config.prefs = eng::SqlitePrefBackend::Open(dir / "prefs.db", &storeNotice);
        if (!storeNotice.empty()) notices.push_back(std::move(storeNotice));
    } else if (!extras.memoryStore.empty()) {
        // With a store on disk, extras.memoryStore is ignored; when it is empty too, config.prefs
        // is left as EngineConfig set it.
        config.prefs = std::make_unique<eng::MemoryPrefBackend>(std::move(extras.memoryStore));
    }
    config.systemClock = std::move(extras.systemClock);
    config.clockMark = std::move(extras.clockMark);

    // The player's own game follows the desktop's language; other runs (the headless
    // driver) do not read the desktop's.
    if (persistent) config.systemLanguage = eng::SystemLanguageFromEnvironment();
    auto engine = std::make_unique<eng::Engine>(std::move(config));
    scenes::RegisterScenes(*engine);
    if (notice) {
        // Cleared first so that a run without notices leaves no old text behind. The newline goes
        // between lines, so there is none at the end.
        notice->clear();
        for (const std::string& line : notices) {
            if (!notice->empty()) *notice += '\n';
            *notice += line;
        }
    }
    return engine;
}

}  // namespace app
