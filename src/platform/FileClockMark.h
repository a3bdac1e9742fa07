#pragma once

#include <filesystem>

#include "platform/ClockMark.h"

namespace eng {

// The mark in a file of its own in the data folder. A write goes to a side file that then
// replaces the mark, so a crash mid-write leaves the old mark whole.
class FileClockMark : public ClockMark {
public:
    explicit FileClockMark(std::filesystem::path file);

    std::optional<std::string> Read() override;
    bool Write(std::string_view text) override;

    const std::filesystem::path& file() const { return file_; }

private:
    bool WriteSide(std::string_view text) const;

    std::filesystem::path file_;
    std::filesystem::path side_;  // file_ + ".new", made once: a write allocates nothing
    bool failureLogged_ = false;
};

}  // namespace eng
