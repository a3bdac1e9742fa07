#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/RunOptions.h"

namespace app {

// What `brittle` was asked to do.
struct DesktopOptions {
    RunOptions run;
    std::optional<std::uint64_t> frames;              // run this many frames, then exit
    std::optional<std::filesystem::path> screenshot;  // PNG of the canvas, then exit
    float screenshotScale = 1.0f;                     // its size against the canvas's
    std::optional<std::filesystem::path> script;      // a headless-driver script to run
    bool help = false;
};

inline constexpr const char* kDesktopUsage =
    "usage: brittle [--data-dir DIR] [--seed N] [--assets DIR] [--settings FILE]\n"
    "               [--frames N] [--screenshot FILE.png] [--screenshot-scale F]\n"
    "               [--script FILE]\n";

// Parses the command line; returns an error text for a malformed or unknown argument.
std::optional<std::string> ParseDesktopOptions(int argc, char** argv, DesktopOptions& out);

// Why `file` cannot be written (its folder is missing or read-only, it is a folder), or
// nullopt. Tried by really opening it; a file the check made is removed again.
std::optional<std::string> CheckWritableFile(const std::filesystem::path& file);

}  // namespace app
