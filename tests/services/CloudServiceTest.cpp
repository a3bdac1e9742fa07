/*
 * Runs CloudService against a real SQLite file and checks accounts, tokens, records, sign-in
 * limits and what reaches the disk. A sign-up yields a session whose token opens the later reads
 * and writes, and whose uid gives the record path. The service takes its time from the fixture's
 * now, so a test ages sessions and failures by adding seconds. Open may be called again within a
 * test to put a new service on the same database, which stands for a restart.
 */
#include <gtest/gtest.h>
#include <sodium.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "services/CloudService.h"
#include "services/SqliteCloudStorage.h"

namespace {

namespace fs = std::filesystem;

// A service on a fresh SQLite file, with a clock the test moves and the cheapest hashes.
class CloudServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests, and test processes running side by side,
        // off each other's database. A leftover directory is cleared before the first open because
        // process ids come round again.
        dir = fs::temp_directory_path() /
              ("brittle-cloud-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Open();
    }
    void TearDown() override {
        // The service owns the storage, so it goes first and the files are no longer in use when
        // the directory is deleted.
        service.reset();
        fs::remove_all(dir);
    }
    void Open() {
        // The old service is dropped before the new one is built, so the two never hold cloud.db
        // at the same time.
        service.reset();
        CloudService::Options o;
        o.hashOps = crypto_pwhash_OPSLIMIT_MIN;
        o.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
        // The tests lean on these small limits: 3600 ends a session, 1001 bytes overflow a record,
        // three failures hold a caller and 601 seconds release it.
        o.sessionSeconds = 3600;
        o.maxRecordBytes = 1000;
        o.maxFailures = 3;
        o.failureWindowSeconds = 600;
        service = std::make_unique<CloudService>(
            std::make_unique<SqliteCloudStorage>(dir / "cloud.db"), o, [this] { return now; });
    }

    fs::path dir;
    // Counted in seconds. It is declared before the service, so it is destroyed after the service
    // whose clock callback reads it.
    std::int64_t now = 1'800'000'000;
    std::unique_ptr<CloudService> service;
};

TEST_F(CloudServiceTest, ASignedUpAccountWritesAndReadsItsOwnRecordOnly) {
    const auto a = service->SignUp("first@example.com", "secret1", "10.0.0.1");
    ASSERT_TRUE(a.ok()) << a.message;
    const auto b = service->SignUp("second@example.com", "secret2", "10.0.0.1");
    ASSERT_TRUE(b.ok());
    EXPECT_NE(a.session.uid, b.session.uid);
    EXPECT_NE(a.session.token, b.session.token);

    const std::string own = CloudService::RecordPath(a.session.uid);
    EXPECT_FALSE(service->Read(a.session.token, own).json.has_value());
    EXPECT_TRUE(service->Write(a.session.token, own, R"({"v":1})").ok());
    // The second write replaces the first without an error, so a record holds just its latest
    // value.
    EXPECT_TRUE(service->Write(a.session.token, own, R"({"v":2})").ok());
    EXPECT_EQ(service->Read(a.session.token, own).json, R"({"v":2})");

    // The second account is denied the first one's record, and so is everything else.
    for (const std::string& path :
         {own, std::string("UserData"), std::string("UserData/"),
          std::string("UserData/") + a.session.uid + "/x", std::string("Other/") + b.session.uid}) {
        // The paths cover a foreign record, the bare root with and without its slash, a path below
        // the other uid, and the caller's own uid under another root. Matching only the start or
        // the end of a path would let some of them through.
        EXPECT_EQ(service->Read(b.session.token, path).error, CloudError::Denied) << path;
        EXPECT_EQ(service->Write(b.session.token, path, "{}").error, CloudError::Denied) << path;
    }
    // The denied writes carried {}, so finding v 2 shows that they were stopped before the storage
    // changed.
    EXPECT_EQ(service->Read(a.session.token, own).json, R"({"v":2})");
}

TEST_F(CloudServiceTest, SignInsSayWhatWentWrong) {
    ASSERT_TRUE(service->SignUp("player@example.com", "secret1", "a").ok());
    // The password is long enough here, so the refusal comes from the address, which is compared
    // without regard to case.
    EXPECT_EQ(service->SignUp("PLAYER@example.com", "other12", "a").error, CloudError::EmailTaken);
    EXPECT_EQ(service->SignUp("not-an-address", "secret1", "a").error, CloudError::InvalidInput);
    EXPECT_EQ(service->SignUp("x@example.com", "12345", "a").error, CloudError::InvalidInput);
    EXPECT_EQ(service->SignUp("x@example.com", std::string(2000, 'p'), "a").error,
              CloudError::TooLarge);

    EXPECT_EQ(service->SignIn("nobody@example.com", "secret1", "a").error,
              CloudError::UnknownAccount);
    EXPECT_EQ(service->SignIn("player@example.com", "secret2", "b").error,
              CloudError::WrongPassword);
    // The one earlier failure on this account is below the limit of three, so the right password
    // still works.
    const auto ok = service->SignIn("Player@Example.com", "secret1", "b");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.session.email, "player@example.com");
}

TEST_F(CloudServiceTest, FailedSignInsAreBoundedPerAccountAndPerAddress) {
    ASSERT_TRUE(service->SignUp("player@example.com", "secret1", "a").ok());
    // Each wrong password comes from a new address, p0 to p2. No address gathers more than one
    // failure, so the hold that follows can come only from the account's own count.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(service->SignIn("player@example.com", "wrong!!", "p" + std::to_string(i)).error,
                  CloudError::WrongPassword);
    // The account is held even with the right password, from a fresh address.
    EXPECT_EQ(service->SignIn("player@example.com", "secret1", "fresh").error,
              CloudError::TooManyAttempts);
    // One address probing many accounts is held too.
    for (int i = 0; i < 3; ++i)
        service->SignIn("u" + std::to_string(i) + "@example.com", "secret1", "prober");
    // The three probed accounts do not exist, yet their failures count against the address. This
    // account is new and has none of its own, which is why it is refused from prober but accepted
    // from elsewhere.
    ASSERT_TRUE(service->SignUp("other@example.com", "secret1", "a").ok());
    EXPECT_EQ(service->SignIn("other@example.com", "secret1", "prober").error,
              CloudError::TooManyAttempts);
    EXPECT_TRUE(service->SignIn("other@example.com", "secret1", "elsewhere").ok());
    // Once the window has passed, the account signs in again.
    now += 601;
    EXPECT_TRUE(service->SignIn("player@example.com", "secret1", "fresh").ok());
}

TEST_F(CloudServiceTest, ExpiredAndForgedTokensAreRefused) {
    const auto a = service->SignUp("player@example.com", "secret1", "a");
    ASSERT_TRUE(a.ok());
    const std::string path = CloudService::RecordPath(a.session.uid);
    std::string forged = a.session.token;
    // Picks a letter that differs from the one in place, so the forged token has the right length
    // and is never equal to the real one.
    forged[0] = forged[0] == 'a' ? 'b' : 'a';
    for (const std::string& token : {std::string(), forged, std::string(500, 'a')}) {
        EXPECT_EQ(service->Write(token, path, "{}").error, CloudError::NotSignedIn);
        EXPECT_EQ(service->Read(token, path).error, CloudError::NotSignedIn);
    }
    EXPECT_TRUE(service->Write(a.session.token, path, "{}").ok());
    // Lands exactly on the session length, so the token must already be refused at 3600 seconds
    // and not one second later.
    now += 3600;
    EXPECT_EQ(service->Write(a.session.token, path, "{}").error, CloudError::NotSignedIn);
}

TEST_F(CloudServiceTest, NothingIsKeptInClearAndEverythingSurvivesAReopen) {
    const auto a = service->SignUp("player@example.com", "secret-password", "a");
    ASSERT_TRUE(a.ok());
    const std::string path = CloudService::RecordPath(a.session.uid);
    EXPECT_EQ(service->Write(a.session.token, path, std::string(1001, 'x')).error,
              CloudError::TooLarge);
    ASSERT_TRUE(service->Write(a.session.token, path, R"({"gold":1})").ok());
    // Events need no session, so an empty token is accepted, but the name is still checked.
    EXPECT_TRUE(service->Event("", "Item_Completed_005").ok());
    EXPECT_EQ(service->Event("", "bad name; drop table").error, CloudError::InvalidInput);
    // The token issued before the reopen must still work after it, so sessions have to live in the
    // database along with records and events.
    Open();
    EXPECT_EQ(service->Read(a.session.token, path).json, R"({"gold":1})");
    EXPECT_EQ(service->storage().CountEvents("Item_Completed_005"), 1);

    // Closes the database before its bytes are read. The loop then takes in each file of the
    // directory, so SQLite side files would be searched too.
    service.reset();
    std::string bytes;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(bytes.find("secret-password"), std::string::npos);
    EXPECT_EQ(bytes.find(a.session.token), std::string::npos);
    // This is the prefix of a libsodium Argon2id hash string. Finding it proves the scan reached
    // the account data, so the two absence checks above did not pass on empty bytes.
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

}  // namespace
