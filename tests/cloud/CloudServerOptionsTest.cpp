/*
 * Checks how the cloud server's command line becomes its options: the defaults, each value in its
 * final unit, and the refusal of malformed input. The parser returns an empty optional on success
 * and otherwise the reason as text, so a false result here means accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/CloudServerOptions.h"

namespace {

std::optional<std::string> Parse(std::vector<std::string> args, cloud::CloudServerOptions& out) {
    args.insert(args.begin(), "brittle-cloud");
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must not grow or move from here on. The
    // program name was put in front before this for that reason.
    for (auto& a : args) argv.push_back(a.data());
    return cloud::ParseCloudServerOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(CloudServerOptions, DefaultsAndEveryOption) {
    cloud::CloudServerOptions o;
    ASSERT_FALSE(Parse({}, o));
    EXPECT_EQ(o.host, "127.0.0.1");
    EXPECT_EQ(o.port, 8787);
    EXPECT_EQ(o.DatabaseName(), "./cloud.db");

    // The brackets only part an IPv6 address from its port and are dropped from the host. Port 0
    // is allowed, and 1024 KiB are kept as 1048576 bytes.
    ASSERT_FALSE(Parse({"--listen", "[::1]:0", "--folder", "/srv/b", "--cert", "c.pem", "--key",
                        "k.pem", "--threads", "64", "--hash-ops", "3", "--hash-memory-kib", "1024",
                        "--session-seconds", "60"},
                       o));
    EXPECT_EQ(o.host, "::1");
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.DatabaseName(), "/srv/b/cloud.db");
    EXPECT_EQ(o.threads, 64);
    EXPECT_EQ(o.service.hashOps, 3u);
    EXPECT_EQ(o.service.hashMemory, 1024u * 1024);
    EXPECT_EQ(o.service.sessionSeconds, 60);

    ASSERT_FALSE(Parse({"--database", "postgresql://u@h/db"}, o));
    EXPECT_EQ(o.DatabaseName(), "postgresql://u@h/db");
    EXPECT_TRUE(cloud::CloudServerOptions::IsPostgres(o.DatabaseName()));
    // Beginning with the word is not enough: without the URL form it is a plain file name.
    EXPECT_FALSE(cloud::CloudServerOptions::IsPostgres("postgresql.db"));
}

TEST(CloudServerOptions, MalformedOptionsAreRefusedWithAReason) {
    // Several sit right at a limit: 65536 is one above the highest port, and a certificate without
    // its key is only half a pair.
    const std::vector<std::vector<std::string>> cases = {
        {"--listen"},
        {"--listen", "8787"},
        {"--listen", ":8787"},
        {"--listen", "127.0.0.1:65536"},
        {"--listen", "127.0.0.1:80x"},
        {"--listen", "[::1:80"},
        {"--database", ""},
        {"--threads", "0"},
        {"--hash-ops", "0"},
        {"--hash-memory-kib", "4"},
        {"--session-seconds", "-5"},
        {"--cert", "c.pem"},
        {"--colour", "blue"},
    };
    for (const auto& args : cases) {
        // Fresh options each time, so nothing set by one case can affect the next.
        cloud::CloudServerOptions o;
        const auto error = Parse(args, o);
        EXPECT_TRUE(error && !error->empty()) << args[0];
    }
}

}  // namespace
