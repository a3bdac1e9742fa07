/*
 * Runs the cloud server as a child process and drives it through HttpCloudApi, checking the errors
 * and stored text a game client would see. The fixture picks a database from the test parameter,
 * Start launches a server on it, and Client connects to that server's URL. The database outlives a
 * single process, so a test may call Start again and find its earlier accounts, sessions and
 * records. Two plain tests after the fixture's own cover password traffic over http and a server
 * run with a certificate.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cloud/CloudServerProcess.h"
#include "cloud/PostgresCluster.h"
#include "services/CloudService.h"
#include "services/HttpCloudApi.h"

namespace {

namespace fs = std::filesystem;

// brittle-cloud started by the test on a loopback port, the game's HttpCloudApi as its
// client; over a SQLite file and over a throwaway PostgreSQL database.
class CloudServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // The process id keeps parallel test programs apart, and the counter keeps tests within
        // one program apart, including the two storage runs of the same test.
        dir = fs::temp_directory_path() /
              ("brittle-server-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (GetParam() == "postgres") {
            std::string why;
            // The cluster is shared by the whole program, while each test gets its own database in
            // it. A skip here also skips the test body, but TearDown still runs.
            PostgresCluster* cluster = PostgresCluster::Shared(why);
            if (!cluster) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
            database = cluster->NewDatabase();
            ASSERT_FALSE(database.empty());
        } else {
            database = (dir / "cloud.db").string();
        }
    }
    void TearDown() override {
        // The process object goes first, because its log, and with SQLite its database, are inside
        // the folder removed next.
        server.reset();
        fs::remove_all(dir);
    }
    void Start(std::vector<std::string> extra = {}) {
        // On a second call the assignment destroys the former process object before the new one is
        // started on the same database.
        server = std::make_unique<CloudServerProcess>();
        extra.insert(extra.end(), {"--database", database});
        ASSERT_TRUE(server->Start(extra, dir / "server.log")) << "see " << dir / "server.log";
    }
    // Each call builds a separate client, so a test can show that a session travels by its token
    // alone, and each writer thread can have its own.
    std::unique_ptr<HttpCloudApi> Client() {
        return std::make_unique<HttpCloudApi>(server->url(), "", 5);
    }
    // Gives an empty string when the log cannot be opened, so a test that looks for absent text
    // must also look for some that is present.
    std::string Log() {
        std::ifstream in(dir / "server.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static inline int count = 0;
    fs::path dir;
    std::string database;
    std::unique_ptr<CloudServerProcess> server;
};

TEST_P(CloudServerTest, APlayerSignsUpSavesAndLoadsItsOwnRecordOnly) {
    Start();
    auto api = Client();
    EXPECT_TRUE(api->Health().ok());
    const auto a = api->SignUp("first@example.com", "secret-one");
    ASSERT_TRUE(a.ok()) << a.message;
    // The same address in capitals counts as the same account.
    EXPECT_EQ(api->SignUp("FIRST@example.com", "secret-one").error, CloudError::EmailTaken);
    EXPECT_EQ(api->SignUp("not an address", "secret-one").error, CloudError::InvalidInput);

    const std::string own = CloudService::RecordPath(a.session.uid);
    // A record that was never written shows as an absent json value, not as empty text.
    EXPECT_FALSE(api->Read(a.session.token, own).json.has_value());
    const std::string record = R"({"gold":"12345","name":"\u00e9\"q"})";
    ASSERT_TRUE(api->Write(a.session.token, own, record).ok());
    EXPECT_EQ(api->Read(a.session.token, own).json, record);

    // A sign-in on another client reaches the same record.
    EXPECT_EQ(api->SignIn("first@example.com", "wrong-one").error, CloudError::WrongPassword);
    // With the wrong password above this makes two failed sign-ins, fewer than the five that
    // FailedSignInsFromOneAddressAreHeld makes before it is held, so the sign-in below goes
    // through.
    EXPECT_EQ(api->SignIn("nobody@example.com", "secret-one").error, CloudError::UnknownAccount);
    const auto again = Client()->SignIn("First@Example.com", "secret-one");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.session.uid, a.session.uid);
    EXPECT_GT(again.session.expiresAt, 0);
    EXPECT_EQ(Client()->Read(again.session.token, own).json, record);

    // A second account is denied the first one's record, and everything that is not its own.
    const auto b = api->SignUp("second@example.com", "secret-two");
    ASSERT_TRUE(b.ok());
    // Three shapes of foreign path: another account's record, the collection with no uid, and a
    // path beneath a record. The token is valid, so the answer is Denied and not NotSignedIn.
    for (const std::string& path :
         {own, std::string("UserData"), std::string("UserData/") + a.session.uid + "/x"}) {
        EXPECT_EQ(api->Read(b.session.token, path).error, CloudError::Denied) << path;
        EXPECT_EQ(api->Write(b.session.token, path, "{}").error, CloudError::Denied) << path;
    }
    // The denied writes of {} must not have replaced the record.
    EXPECT_EQ(api->Read(a.session.token, own).json, record);

    // Events are accepted with or without a session; only the name is checked.
    EXPECT_TRUE(api->Event("", "Item_Completed_001").ok());
    EXPECT_TRUE(api->Event(a.session.token, "Home_Shop").ok());
    EXPECT_EQ(api->Event("", "no spaces").error, CloudError::InvalidInput);

    // The log names routes and statuses: never a password, a token or a record.
    server->Stop();
    // Read after the stop, when the process can add no more lines.
    const std::string log = Log();
    // This line must be found, or an empty log would pass the searches for secrets below.
    EXPECT_NE(log.find("PUT /v1/data/UserData/" + a.session.uid), std::string::npos) << log;
    for (const std::string& secret : {std::string("secret-one"), a.session.token,
                                      std::string("12345"), std::string("first@example.com")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_P(CloudServerTest, ForgedExpiredAndOversizedRequestsAreRefused) {
    Start({"--session-seconds", "1"});
    auto api = Client();
    const auto a = api->SignUp("player@example.com", "secret-one");
    ASSERT_TRUE(a.ok());
    const std::string own = CloudService::RecordPath(a.session.uid);
    std::string forged = a.session.token;
    // Swaps one character for a different one whatever it was, so the token keeps its length but
    // never equals the real one.
    forged[5] = forged[5] == 'a' ? 'b' : 'a';
    for (const std::string& token : {std::string(), forged, std::string(4000, 'a')}) {
        EXPECT_EQ(api->Write(token, own, "{}").error, CloudError::NotSignedIn);
        EXPECT_EQ(api->Read(token, own).error, CloudError::NotSignedIn);
    }
    // Past the service's record limit, and past the server's body limit (refused unread).
    EXPECT_EQ(api->Write(a.session.token, own, std::string(64 * 1024 + 1, 'x')).error,
              CloudError::TooLarge);
    // 1 << 20 is 1048576 bytes, against 65537 in the case above, which is one byte over 64 KiB.
    // Both limits give the client the same error.
    EXPECT_EQ(api->Write(a.session.token, own, std::string(1 << 20, 'x')).error,
              CloudError::TooLarge);
    // A sign-in carries no session token, yet its body is bounded too.
    EXPECT_EQ(api->SignIn("player@example.com", std::string(1 << 20, 'p')).error,
              CloudError::TooLarge);
    // Outlasts the one-second session by more than a full second, so expiry has passed even when
    // counted in whole seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(api->Write(a.session.token, own, "{}").error, CloudError::NotSignedIn);
    // Expiry ends the session, not the account.
    EXPECT_TRUE(api->SignIn("player@example.com", "secret-one").ok());
}

TEST_P(CloudServerTest, FailedSignInsFromOneAddressAreHeld) {
    Start();
    auto api = Client();
    ASSERT_TRUE(api->SignUp("player@example.com", "secret-one").ok());
    // The bound counts the peer the socket names: every probe here comes from 127.0.0.1.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(api->SignIn("u" + std::to_string(i) + "@example.com", "secret-one").error,
                  CloudError::UnknownAccount);
    // The account exists and the password is right, but the five failures above used five other
    // names, so the count belongs to the address and not to the account.
    EXPECT_EQ(api->SignIn("player@example.com", "secret-one").error, CloudError::TooManyAttempts);
}

TEST_P(CloudServerTest, AServerKilledDuringWritesLeavesEveryRecordWhole) {
    Start();
    constexpr int kWriters = 8;
    std::vector<CloudSession> sessions;
    for (int w = 0; w < kWriters; ++w) {
        const auto r = Client()->SignUp("w" + std::to_string(w) + "@example.com", "secret-one");
        ASSERT_TRUE(r.ok());
        // These tokens are used again after the restart, so sessions must survive the kill as well
        // as records.
        sessions.push_back(r.session);
    }
    // Each record repeats its sequence number throughout, so a torn one shows.
    auto recordOf = [](int w, int i) {
        // The letter follows the sequence number, so i = 27 gives 30000 times 'b'. The json object
        // keeps its keys sorted, so the same w and i give the same text again after the restart.
        return nlohmann::json{{"w", w}, {"i", i}, {"pad", std::string(30000, 'a' + i % 26)}}.dump();
    };
    // What each writer was told was stored: that much must survive the kill.
    std::vector<std::atomic<int>> acked(kWriters);
    // -1 means nothing was acknowledged, since 0 is a real sequence number.
    for (auto& a : acked) a = -1;
    std::atomic<int> written{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // w is captured by value because the loop goes on changing it while the thread runs.
        writers.emplace_back([&, w] {
            auto api = Client();
            for (int i = 0;; ++i) {
                // The loop has no other end: a writer goes on until its first failed write, which
                // the kill is there to cause.
                if (!api->Write(sessions[w].token, CloudService::RecordPath(sessions[w].uid),
                                recordOf(w, i))
                         .ok())
                    return;
                // Set only after the reply arrived, so it never runs ahead of what the server
                // confirmed.
                acked[w] = i;
                ++written;
            }
        });
    }
    while (written < 40) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The writers are still looping, so the kill can land in the middle of a write.
    server->Kill();
    // Join before the restart: Start replaces the server object that Client() reads, and an old
    // writer must not write to the new process.
    for (auto& t : writers) t.join();

    Start();
    auto api = Client();
    for (int w = 0; w < kWriters; ++w) {
        const auto r = api->Read(sessions[w].token, CloudService::RecordPath(sessions[w].uid));
        ASSERT_TRUE(r.ok()) << r.message;
        // A missing record is right only for a writer that never got a confirmation.
        if (!r.json) {
            EXPECT_EQ(acked[w], -1) << w;
            continue;
        }
        // With exceptions turned off, broken text parses to a discarded value, which the is_object
        // check then reports.
        const auto j = nlohmann::json::parse(*r.json, nullptr, false);
        ASSERT_TRUE(j.is_object()) << w;
        const int i = j["i"].get<int>();
        EXPECT_EQ(j["w"], w);
        // At least, not equal: the kill may come after a write is stored but before its reply.
        // With 6 acknowledged, finding 7 is correct.
        EXPECT_GE(i, acked[w]) << w;
        // Rebuilds the whole text from the number found, so a mix of two writes shows even when it
        // is valid JSON.
        EXPECT_EQ(*r.json, recordOf(w, i));
    }
}

TEST_P(CloudServerTest, ADownServerIsUnavailableAndAStoppedOneExitsCleanly) {
    Start();
    // Copied while the server runs, so the client below aims at the port it has just left.
    const std::string url = server->url();
    EXPECT_EQ(server->Stop(), 0);
    HttpCloudApi api(url, "", 2);
    EXPECT_EQ(api.Health().error, CloudError::Unavailable);
    EXPECT_EQ(api.SignIn("player@example.com", "secret-one").error, CloudError::Unavailable);
    EXPECT_EQ(api.Write("token", "UserData/x", "{}").error, CloudError::Unavailable);
    EXPECT_EQ(api.Read("token", "UserData/x").error, CloudError::Unavailable);
}

// The parameter becomes the end of the test's name. gtest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Storage, CloudServerTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// A password is never sent in clear to another machine: refused before any connection.
TEST(CloudServerClient, PlainHttpToAnotherMachineGetsNoPassword) {
    // 192.0.2.0/24 is reserved for documentation: nothing answers there.
    HttpCloudApi api("http://192.0.2.1:8787", "", 30);
    // The clock shows that nothing was tried: a connection to an address that never answers would
    // have to wait, while a refusal up front stays under two seconds for both calls.
    const auto start = std::chrono::steady_clock::now();
    const auto r = api.SignUp("player@example.com", "secret-one");
    EXPECT_EQ(r.error, CloudError::Unavailable);
    EXPECT_NE(r.message.find("https"), std::string::npos) << r.message;
    EXPECT_EQ(api.SignIn("player@example.com", "secret-one").error, CloudError::Unavailable);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(CloudServerHttps, ServesOverTlsWithTheGivenCertificate) {
    const fs::path dir = fs::temp_directory_path() / ("brittle-tls-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string();
    const std::string key = (dir / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
        " -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout " +
        key + " -out " + cert + " > /dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
    CloudServerProcess server;
    ASSERT_TRUE(
        server.Start({"--database", (dir / "cloud.db").string(), "--cert", cert, "--key", key},
                     dir / "server.log"));
    // rfind from position 0 can match only at the start, so this tests the prefix.
    ASSERT_EQ(server.url().rfind("https://", 0), 0u) << server.url();
    HttpCloudApi api(server.url(), cert, 5);
    const auto a = api.SignUp("player@example.com", "secret-one");
    ASSERT_TRUE(a.ok()) << a.message;
    const std::string own = CloudService::RecordPath(a.session.uid);
    ASSERT_TRUE(api.Write(a.session.token, own, R"({"v":1})").ok());
    EXPECT_EQ(api.Read(a.session.token, own).json, R"({"v":1})");
    // A client that does not trust the certificate gets nothing through.
    HttpCloudApi stranger(server.url(), "", 1);
    EXPECT_EQ(stranger.Health().error, CloudError::Unavailable);
    // Plain http to the TLS port is no way in either.
    HttpCloudApi plain("http://127.0.0.1:" + std::to_string(server.port()), "", 1);
    EXPECT_FALSE(plain.Health().ok());
    // The refused handshake and the plain request must not have brought the server down or spoiled
    // its exit code.
    EXPECT_EQ(server.Stop(), 0);
    fs::remove_all(dir);
}

}  // namespace
