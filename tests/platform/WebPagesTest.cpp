/*
 * Checks that an address handed to Open is noted in `opened`, and that SpawnWebPages also starts
 * an outside program with it. A small shell script in a temporary directory stands in for that
 * program and writes down its argument count and first argument. The test then waits for that
 * file, since the answer comes from another process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/WebPages.h"

namespace {

namespace fs = std::filesystem;

// Waits (up to a generous bound, not a timing check) for the stand-in opener to write
// what it was given.
std::string WaitForFile(const fs::path& file) {
    for (int i = 0; i < 500 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WebPagesTest, AnEmptyAddressAsksForNothing) {
    eng::WebPages pages;
    pages.Open("");
    EXPECT_TRUE(pages.opened.empty());
    pages.Open("https://example.org/");
    EXPECT_EQ(pages.opened, std::vector<std::string>{"https://example.org/"});
}

TEST(WebPagesTest, TheAddressReachesTheOpenerAsOneArgumentAndIsNeverRunByAShell) {
    const fs::path dir =
        fs::temp_directory_path() / ("brittle-webpages-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path opener = dir / "opener";
    const fs::path got = dir / "got.txt";
    const fs::path marker = dir / "ran";
    {
        std::ofstream script(opener);
        // The script writes to a .tmp file and renames it, so got.txt appears with its text
        // complete and WaitForFile can't read half an answer.
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << got.string() << ".tmp\"\n"
               << "mv \"" << got.string() << ".tmp\" \"" << got.string() << "\"\n";
    }
    fs::permissions(opener, fs::perms::owner_all);

    eng::SpawnWebPages pages(opener.string());
    // The space, semicolon and $(id) would split or expand in a shell; arriving whole as one
    // argument gives "1|" and the unchanged text.
    const std::string address = "https://example.org/a b;touch " + marker.string() + ";$(id)";
    pages.Open(address);
    EXPECT_EQ(WaitForFile(got), "1|" + address + "\n");
    EXPECT_FALSE(fs::exists(marker));

    // An opener that is not there is reported, and the game goes on.
    eng::SpawnWebPages missing((dir / "no-such-opener").string());
    missing.Open("https://example.org/");
    EXPECT_EQ(missing.opened.size(), 1u);
    fs::remove_all(dir);
}

}  // namespace
