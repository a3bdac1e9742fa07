#include "services/ServiceCallLog.h"

#include <fstream>
#include <system_error>

#include "platform/Log.h"

void ServiceCallLog::Open(const std::filesystem::path& dataDir, std::string fileName) {
    file_.clear();
    if (!dataDir.empty()) file_ = dataDir / fileName;
}

void ServiceCallLog::Record(std::string_view call, nlohmann::json fields) {
    if (!fields.is_object()) fields = nlohmann::json::object();
    fields["call"] = std::string(call);
    lines_.push_back(fields.dump());
    if (file_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Appended one whole line at a time: a crash loses at most the line being written.
    std::ofstream out(file_, std::ios::app);
    out << lines_.back() << '\n';
    if (!out) eng::Log::WarningOnce(file_.string(), "cannot write " + file_.string());
}
