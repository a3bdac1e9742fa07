/*
 * Builds the game's cloud back end from the settings. An empty URL selects a service inside the
 * process, stored in SQLite and shared by back ends using the same file; otherwise requests go
 * over HTTP. Either API is wrapped in a WorkerCloudBackend that is also given the engine's main
 * thread.
 */
#include "services/CloudBackends.h"

#include <map>
#include <mutex>

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "services/CloudService.h"
#include "services/HttpCloudApi.h"
#include "services/SqliteCloudStorage.h"
#include "services/WorkerCloudBackend.h"

namespace {

// One service per storage file for the whole run, however many back ends talk to it.
std::shared_ptr<CloudService> EmbeddedService(const std::filesystem::path& file,
                                              const CloudService::Options& options) {
    static std::mutex mutex;
    // Weak pointers let a service close with its last user; a later request then opens the file
    // anew.
    static std::map<std::string, std::weak_ptr<CloudService>> services;
    // Held through creation, so two simultaneous callers cannot each open the same file.
    std::lock_guard lock(mutex);
    // Without a file, callers share one in-memory SQLite database, whose data goes when the
    // service does.
    const std::string key = file.empty() ? std::string(":memory:") : file.string();
    if (auto existing = services[key].lock()) return existing;
    auto service =
        std::make_shared<CloudService>(std::make_unique<SqliteCloudStorage>(
                                           file.empty() ? std::filesystem::path(":memory:") : file),
                                       options);
    services[key] = service;
    return service;
}

}  // namespace

std::unique_ptr<eng::CloudBackend> MakeCloudBackend(eng::Engine& engine) {
    const eng::Settings& s = engine.settings();
    const std::string url(s.Get(GameSettings::cloudUrl));
    std::unique_ptr<CloudApi> api;
    if (url.empty()) {
        CloudService::Options options;
        options.hashOps = static_cast<std::uint64_t>(s.Get(GameSettings::cloudHashOps));
        // The setting is in KiB and the option in bytes: 64 becomes 65536.
        options.hashMemory =
            static_cast<std::size_t>(s.Get(GameSettings::cloudHashMemoryKiB)) * 1024;
        const auto file = engine.dataDir().empty() ? std::filesystem::path()
                                                   : engine.dataDir() / "cloud" / "cloud.db";
        api = std::make_unique<LocalCloudApi>(EmbeddedService(file, options));
    } else {
        api = std::make_unique<HttpCloudApi>(url, std::string(s.Get(GameSettings::cloudCaFile)),
                                             s.Get(GameSettings::cloudTimeoutSeconds));
    }
    return std::make_unique<WorkerCloudBackend>(std::move(api), engine.mainThread());
}
