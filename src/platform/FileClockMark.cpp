/*
 * Keeps one line of text on disk. Write puts it in the side file and renames that over the mark;
 * Read gives back the first line without trailing spaces or carriage returns. A run of failed
 * writes logs one warning, until a write succeeds.
 */
#include "platform/FileClockMark.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/Log.h"

namespace eng {

std::optional<std::string> FileClockMark::Read() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// The side file shares the mark's folder, because rename cannot cross file systems.
FileClockMark::FileClockMark(std::filesystem::path file) : file_(std::move(file)) {
    side_ = file_;
    side_ += ".new";
}

bool FileClockMark::WriteSide(std::string_view text) const {
    const int fd = ::open(side_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const auto put = [fd](const char* data, std::size_t size) {
        return ::write(fd, data, size) == static_cast<ssize_t>(size);
    };
    char line[64];
    bool ok;
    // Up to 63 bytes and the newline go out in one write call; longer text takes two.
    if (text.size() < sizeof line) {
        std::memcpy(line, text.data(), text.size());
        line[text.size()] = '\n';
        ok = put(line, text.size() + 1);
    } else {
        ok = put(text.data(), text.size()) && put("\n", 1);
    }
    // close comes first in the test, so the descriptor is given up even after a failed write.
    return ::close(fd) == 0 && ok;
}

bool FileClockMark::Write(std::string_view text) {
    // The folder is made only when the side file cannot be opened, so the usual write
    // touches no path object and allocates nothing.
    bool ok = WriteSide(text);
    if (!ok) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        ok = WriteSide(text);
    }
    if (ok) ok = ::rename(side_.c_str(), file_.c_str()) == 0;
    if (!ok && !failureLogged_) {
        failureLogged_ = true;
        Log::Warning("the clock mark " + file_.string() + " could not be written");
    }
    if (ok) failureLogged_ = false;
    return ok;
}

}  // namespace eng
