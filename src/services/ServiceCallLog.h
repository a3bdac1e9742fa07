#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What a local stand-in of an outside service was asked to do: one JSON object per call,
// kept in memory for the run and appended as a line to a file under the data folder (a
// run that keeps nothing on disk keeps the lines in memory only).
class ServiceCallLog {
public:
    // `fileName` under `dataDir`; an empty `dataDir` writes no file.
    void Open(const std::filesystem::path& dataDir, std::string fileName);
    // Adds `"call": call` to `fields` and records it.
    void Record(std::string_view call, nlohmann::json fields = nlohmann::json::object());

    const std::vector<std::string>& lines() const { return lines_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> lines_;
};
