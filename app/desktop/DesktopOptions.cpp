/*
 * Turns the command line into DesktopOptions and tests whether an output file can be written.
 * ParseRunOptions goes first, and the loop then walks what is in run.rest, so an error there ends
 * parsing early. Both functions return nullopt on success and an error text otherwise. Options are
 * stored as they are met: after an error `out` keeps those before the bad argument, and a repeated
 * option keeps its last value.
 */
#include "desktop/DesktopOptions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace app {

std::optional<std::string> ParseDesktopOptions(int argc, char** argv, DesktopOptions& out) {
    if (auto error = ParseRunOptions(argc, argv, out.run)) return error;
    const std::vector<std::string> rest = std::move(out.run.rest);
    out.run.rest.clear();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        // Whatever comes next counts as the value, even another option: "--frames --help" fails on
        // '--help' as a number.
        const bool hasValue = i + 1 < rest.size();
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--frames") {
            if (!hasValue) return "--frames needs a number";
            const std::string& v = rest[++i];
            std::uint64_t n = 0;
            // Stops at the first non-digit, so "12x" parses as 12 and only the end check rejects
            // it; "-1" and overflow set ec.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size()) {
                return "--frames needs a whole number, not '" + v + "'";
            }
            out.frames = n;
        } else if (arg == "--screenshot") {
            if (!hasValue) return "--screenshot needs a file name";
            out.screenshot = rest[++i];
        } else if (arg == "--screenshot-scale") {
            if (!hasValue) return "--screenshot-scale needs a number";
            const std::string& v = rest[++i];
            float scale = 0.0f;
            // "inf" and "nan" parse without error, so the value itself is tested too.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), scale);
            // Up to four times the canvas: a picture, not a way to fill the disk.
            if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(scale) ||
                !(scale > 0.0f) || scale > 4.0f) {
                return "--screenshot-scale needs a number above 0 and at most 4, not '" + v + "'";
            }
            out.screenshotScale = scale;
        } else if (arg == "--script") {
            if (!hasValue) return "--script needs a file name";
            out.script = rest[++i];
        } else {
            return "unknown argument '" + arg + "'";
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckWritableFile(const std::filesystem::path& file) {
    // Asked before the open, since O_CREAT would make the answer always yes.
    const bool existed = ::access(file.c_str(), F_OK) == 0;
    // Without O_TRUNC an existing file keeps its contents.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    if (!existed) ::unlink(file.c_str());
    return std::nullopt;
}

}  // namespace app
