#include "platform/WebPageOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(WebPageOpenerTest, AnEmptyAddressOpensNothing) {
    eng::WebPageOpener opener;
    opener.Open("");
    EXPECT_EQ(opener.opened, 0);
    opener.Open("https://example.org/");
    EXPECT_EQ(opener.opened, 1);
}

namespace fs = std::filesystem;

// The desktop opener hands the address over as one argument: a stand-in xdg-open on PATH
// writes what it got, and nothing in the address runs as a command.
TEST(WebPageOpenerTest, TheDesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    const fs::path dir = fs::temp_directory_path() / ("brittle-xdg-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path got = dir / "got.txt";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << (dir / "tmp").string()
               << "'\nmv '" << (dir / "tmp").string() << "' '" << got.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    eng::XdgWebPageOpener opener;
    const std::string address = "https://example.org/?a=1&b=2;touch '" + (dir / "pwned").string() + "'";
    opener.Open(address);
    setenv("PATH", saved.c_str(), 1);

    // The opener runs detached: wait for its answer.
    for (int i = 0; i < 500 && !fs::exists(got); ++i) usleep(10000);
    std::ifstream in(got);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "1|" + address);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

}  // namespace
