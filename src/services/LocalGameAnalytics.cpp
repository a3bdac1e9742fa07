#include "services/LocalGameAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"

std::string_view IGameAnalytics::StatusName(Progression status) {
    switch (status) {
        case Progression::Start: return "start";
        case Progression::Complete: return "complete";
        case Progression::Fail: return "fail";
    }
    return "start";
}

void LocalGameAnalytics::Awake() {
    if (!engine().dataDir().empty()) file_ = engine().dataDir() / kFileName;
}

void LocalGameAnalytics::progression(Progression status, std::string_view name) {
    nlohmann::ordered_json event;
    event["status"] = StatusName(status);
    // A name that is not UTF-8 is written with replacement characters, never dropped.
    event["name"] = std::string(name);
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    lines_.push_back(line);
    if (file_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app);
    out << line << '\n';
    if (!out)
        eng::Log::WarningOnce("game-analytics-write",
                              "game analytics: cannot write " + file_.string());
}
