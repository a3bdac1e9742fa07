/*
 * Calls the server's storage layer directly, with no process or HTTP in between. SetUp makes
 * either a PostgreSQL address or a file path, and OpenCloudDatabase turns that string into a
 * CloudStorage, so the test bodies are the same for both. Times are passed in as plain numbers, so
 * expiry and counting windows are tested without waiting. Sessions and records need an existing
 * account, which is why most tests create one first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cloud/CloudDatabase.h"
#include "cloud/PostgresCluster.h"

namespace {

namespace fs = std::filesystem;

// The storage contract, held by both kinds the server opens: a SQLite file and a database
// in a throwaway PostgreSQL cluster.
class CloudStorageTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgres") {
            std::string why;
            PostgresCluster* cluster = PostgresCluster::Shared(why);
            if (!cluster) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
            database = cluster->NewDatabase();
            ASSERT_FALSE(database.empty());
        } else {
            // Only this branch sets dir; TearDown takes an empty dir to mean there is no folder to
            // remove.
            dir = fs::temp_directory_path() /
                  ("brittle-storage-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
            // The folder is cleared but not made again, so opening the storage has to create it.
            fs::remove_all(dir);
            database = (dir / "cloud.db").string();
        }
        storage = cloud::OpenCloudDatabase(database, 4);
    }
    void TearDown() override {
        // Close the storage before removing the folder that holds its file. After a skip it is
        // still null, and reset does nothing.
        storage.reset();
        if (!dir.empty()) fs::remove_all(dir);
    }

    static inline int count = 0;
    fs::path dir;
    std::string database;
    std::unique_ptr<CloudStorage> storage;
};

TEST_P(CloudStorageTest, AccountsAreOnePerAddress) {
    EXPECT_FALSE(storage->FindAccount("a@example.com"));
    EXPECT_TRUE(storage->CreateAccount({"u1", "a@example.com", "$argon2id$h1"}, 10));
    // A taken address returns false instead of throwing, and the checks below show that the first
    // uid and hash stay.
    EXPECT_FALSE(storage->CreateAccount({"u2", "a@example.com", "$argon2id$h2"}, 11));
    const auto found = storage->FindAccount("a@example.com");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->uid, "u1");
    EXPECT_EQ(found->passwordHash, "$argon2id$h1");
    EXPECT_FALSE(storage->FindAccount("b@example.com"));
}

TEST_P(CloudStorageTest, SessionsLastUntilTheirExpiry) {
    ASSERT_TRUE(storage->CreateAccount({"u1", "a@example.com", "h"}, 10));
    storage->AddSession("hash1", "u1", 100);
    // The expiry is the first moment at which the session no longer counts: with 100 it holds at
    // 99 and is gone at 100.
    EXPECT_EQ(storage->SessionAccount("hash1", 99), "u1");
    EXPECT_FALSE(storage->SessionAccount("hash1", 100));
    EXPECT_FALSE(storage->SessionAccount("other", 50));
    // A session for no account is refused whole.
    EXPECT_THROW(storage->AddSession("hash2", "nobody", 100), CloudStorageError);
    EXPECT_FALSE(storage->SessionAccount("hash2", 50));
}

TEST_P(CloudStorageTest, RecordsAreReplacedWholeAndKeptByteForByte) {
    ASSERT_TRUE(storage->CreateAccount({"u1", "a@example.com", "h"}, 10));
    EXPECT_FALSE(storage->GetRecord("u1"));
    storage->PutRecord("u1", R"({"v":1})", 11);
    // Builds about 60000 bytes, just below 64 KiB, ending in an escaped quote and a non-ASCII
    // letter, so truncation, re-escaping or a change of encoding would show.
    std::string big = R"({"s":")";
    for (int i = 0; i < 60000; ++i) big += static_cast<char>('a' + i % 26);
    big += "\\\"\u00e9\"}";
    storage->PutRecord("u1", big, 12);
    EXPECT_EQ(storage->GetRecord("u1"), big);
    EXPECT_THROW(storage->PutRecord("nobody", "{}", 13), CloudStorageError);
    EXPECT_FALSE(storage->GetRecord("nobody"));
}

TEST_P(CloudStorageTest, EventsAndFailuresAreCounted) {
    storage->AddEvent("Item_Completed_001", "", 1);
    // No account u1 exists in this test: events do not need one, unlike sessions and records.
    storage->AddEvent("Item_Completed_001", "u1", 2);
    storage->AddEvent("Home_Shop", "", 3);
    EXPECT_EQ(storage->CountEvents("Item_Completed_001"), 2);
    EXPECT_EQ(storage->CountEvents("Nothing"), 0);

    for (std::int64_t at : {100, 200, 300}) storage->AddFailure("account", "a@example.com", at);
    storage->AddFailure("address", "a@example.com", 300);
    // The lower bound is included: of 100, 200 and 300, counting from 200 finds two.
    EXPECT_EQ(storage->CountFailures("account", "a@example.com", 200), 2);
    EXPECT_EQ(storage->CountFailures("account", "a@example.com", 0), 3);
    storage->ClearFailures("account", "a@example.com");
    EXPECT_EQ(storage->CountFailures("account", "a@example.com", 0), 0);
    // The same text under another kind is a separate count, so clearing "account" leaves "address"
    // alone.
    EXPECT_EQ(storage->CountFailures("address", "a@example.com", 0), 1);
}

TEST_P(CloudStorageTest, ConcurrentWritersEachKeepTheirLastRecord) {
    constexpr int kWriters = 12;
    constexpr int kWrites = 40;
    for (int w = 0; w < kWriters; ++w)
        ASSERT_TRUE(storage->CreateAccount(
            {"u" + std::to_string(w), "w" + std::to_string(w) + "@example.com", "h"}, 1));
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // All threads share one storage object, but each writes only its own record, so the last
        // value is certain: i = 39. An exception leaving a thread would end the whole program, so
        // a failed write cannot pass unseen.
        writers.emplace_back([&, w] {
            for (int i = 0; i < kWrites; ++i)
                storage->PutRecord(
                    "u" + std::to_string(w),
                    "{\"w\":" + std::to_string(w) + ",\"i\":" + std::to_string(i) + "}", i);
        });
    }
    for (auto& t : writers) t.join();
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(storage->GetRecord("u" + std::to_string(w)),
                  "{\"w\":" + std::to_string(w) + ",\"i\":" + std::to_string(kWrites - 1) + "}");
}

TEST(PostgresCloudStorage, AnUnreachableServerIsAStorageError) {
    // A host that starts with a slash is a socket folder to libpq. This one does not exist, so the
    // test needs neither a network nor an installed PostgreSQL.
    EXPECT_THROW(cloud::OpenCloudDatabase("postgresql:///none?host=/nonexistent-dir", 1),
                 CloudStorageError);
}

INSTANTIATE_TEST_SUITE_P(Storage, CloudStorageTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
