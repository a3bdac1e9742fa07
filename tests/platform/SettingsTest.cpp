/*
 * Checks how a table of typed settings is filled from a JSON file and what happens when the file
 * is missing, malformed or partly wrong. Each test gets its own folder, loads text through the
 * fixture, then looks at the values, the returned notices and the logged warnings. A rejected
 * value leaves its default in place and does not stop the others from being read. A file that
 * already exists must keep its exact bytes, so several tests read it back after loading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;
using eng::Log;
using eng::Setting;

namespace {

// After the key and default come the lowest and highest accepted values: for "copies", -1 and 65
// are both refused.
constexpr Setting<int> kCopies{"copies", 7, 0, 64};
constexpr Setting<double> kDelay{"delay", 0.5, 0.0, 10.0};
constexpr Setting<bool> kTools{"tools", false};
constexpr Setting<std::string_view> kAddress{"address", "local"};
// The order matters: a settings file written from this table lists its keys in the same order.
constexpr std::array<const eng::SettingDecl*, 4> kTable = {&kCopies, &kDelay, &kTools, &kAddress};

// Reads in binary so the comparison is byte for byte. An empty or unopened file gives an empty
// string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Warnings() {
    int n = 0;
    // Peek leaves the entries in the log, so a test can count, do more work and count again.
    for (const auto& e : Log::Peek()) n += e.level == eng::LogLevel::Warning ? 1 : 0;
    return n;
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running at the same time out of each other's
        // folder. Removing the folder first clears what an earlier run with the same id may have
        // left.
        dir = fs::temp_directory_path() /
              ("brittle-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override {
        std::error_code ec;
        // The overload taking an error code does not throw when the folder cannot be removed, so a
        // failed cleanup does not fail the test.
        fs::remove_all(dir, ec);
        Log::Reset();
    }

    // Loads `content` as the file and returns the notices.
    std::vector<std::string> LoadText(const std::string& content) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(file, std::ios::binary) << content;
        std::vector<std::string> notices;
        settings.Load(file, notices);
        return notices;
    }

    fs::path dir;
    fs::path file;
    eng::Settings settings{kTable};
};

TEST_F(SettingsTest, AMissingFileIsWrittenWithEveryDefaultInTableOrder) {
    // Neither "new" nor "folder" exists yet, so Load has to create the folders as well as the
    // file.
    const fs::path nested = dir / "new" / "folder" / "settings.json";
    std::vector<std::string> notices;
    settings.Load(nested, notices);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Warnings(), 0);

    // The ordered variant keeps the keys as they stand in the file; plain nlohmann::json sorts
    // them and would hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(ReadAll(nested));
    EXPECT_EQ(json.dump(), R"({"copies":7,"delay":0.5,"tools":false,"address":"local"})");
    EXPECT_EQ(settings.Get(kCopies), 7);
    EXPECT_EQ(settings.Get(kDelay), 0.5);
    EXPECT_FALSE(settings.Get(kTools));
    EXPECT_EQ(settings.Get(kAddress), "local");

    // What was written reads back as itself, without a word.
    eng::Settings again{kTable};
    again.Load(nested, notices);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(again.Get(kCopies), 7);
}

TEST_F(SettingsTest, GoodValuesAreTakenAndAFileWithFewerKeysKeepsTheOtherDefaults) {
    const std::string content = R"({"copies": 3, "tools": true, "address": "https://x:8443"})";
    EXPECT_TRUE(LoadText(content).empty());
    EXPECT_EQ(settings.Get(kCopies), 3);
    EXPECT_TRUE(settings.Get(kTools));
    EXPECT_EQ(settings.Get(kAddress), "https://x:8443");
    EXPECT_EQ(settings.Get(kDelay), 0.5);
    EXPECT_EQ(ReadAll(file), content) << "a file that exists is never rewritten";
}

TEST_F(SettingsTest, ABadValueIsReportedOnceAndItsDefaultUsed) {
    struct Case {
        const char* json;
        const char* key;
    };
    // Each row spoils a single value by type or by range. 2.5 would lose its fraction as an int,
    // 1e300 does not fit one at all, and booleans and numbers do not stand in for each other.
    const Case cases[] = {
        {R"({"copies": "five"})", "copies"}, {R"({"copies": 65})", "copies"},
        {R"({"copies": -1})", "copies"},     {R"({"copies": 2.5})", "copies"},
        {R"({"copies": null})", "copies"},   {R"({"copies": 1e300})", "copies"},
        {R"({"delay": 11})", "delay"},       {R"({"delay": true})", "delay"},
        {R"({"tools": 1})", "tools"},        {R"({"tools": "yes"})", "tools"},
        {R"({"address": 5})", "address"},    {R"({"address": ["a"]})", "address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Both the log and the settings start over for each row; otherwise warnings from earlier
        // rows would add to the count.
        Log::Reset();
        settings = eng::Settings{kTable};
        const auto notices = LoadText(c.json);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("'" + std::string(c.key) + "'"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find(file.string()), std::string::npos) << notices[0];
        EXPECT_EQ(Warnings(), 1);
        EXPECT_EQ(settings.Get(kCopies), 7);
        EXPECT_EQ(settings.Get(kDelay), 0.5);
        EXPECT_FALSE(settings.Get(kTools));
        EXPECT_EQ(settings.Get(kAddress), "local");
        // Reading the entry again and again says nothing more.
        for (int i = 0; i < 3; ++i) (void)settings.Get(kCopies);
        EXPECT_EQ(Warnings(), 1);
        EXPECT_EQ(ReadAll(file), c.json) << "the operator's file is left as it is";
    }
}

TEST_F(SettingsTest, UnknownKeysAreReportedAndTheRestStillRead) {
    // The misspelt "copeis" is reported and not matched to "copies", which keeps 7. The whole
    // number 2 is accepted for the real-valued "delay".
    const auto notices = LoadText(R"({"copeis": 3, "delay": 2, "extra": {}})");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("unknown setting 'copeis'"), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find("unknown setting 'extra'"), std::string::npos) << notices[1];
    EXPECT_EQ(settings.Get(kDelay), 2.0);
    EXPECT_EQ(settings.Get(kCopies), 7);
}

TEST_F(SettingsTest, AFileThatIsNotAnObjectOfSettingsKeepsEveryDefault) {
    // An empty file, an unclosed object, valid JSON that is not an object, and bytes that are not
    // UTF-8. The unclosed object does contain copies 3, but nothing is taken from it. Unlike a
    // missing file, an empty one is not filled with the defaults.
    for (const char* content : {"", "{\"copies\": 3", "[1, 2]", "7", "\xff\xfe"}) {
        SCOPED_TRACE(content);
        settings = eng::Settings{kTable};
        const auto notices = LoadText(content);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("not a JSON object"), std::string::npos) << notices[0];
        EXPECT_EQ(settings.Get(kCopies), 7);
        EXPECT_EQ(ReadAll(file), content);
    }
}

TEST_F(SettingsTest, AnEngineWithoutATableReadsEveryEntryAsItsDefault) {
    eng::Settings none;
    EXPECT_EQ(none.Get(kCopies), 7);
    EXPECT_EQ(none.Get(kAddress), "local");
    EXPECT_FALSE(none.Set("copies", 3.0)) << "a key outside the table takes no value";
    EXPECT_TRUE(settings.Set("copies", 3.0));
    // Set keeps to the same bounds as a load: 99 is above 64, so it is refused and the 3 taken
    // just before stays.
    EXPECT_FALSE(settings.Set("copies", 99.0));
    EXPECT_EQ(settings.Get(kCopies), 3);
}

// What was read at one revision still holds while it stays; two tables never share one.
TEST_F(SettingsTest, TheRevisionMovesWithEveryTakenValueOnly) {
    eng::Settings other{kTable};
    // Both are built from the same table and hold the same defaults, yet their revisions differ,
    // so a revision remembered from one cannot pass for the other's.
    EXPECT_NE(other.Revision(), settings.Revision());
    std::uint64_t at = settings.Revision();
    EXPECT_FALSE(settings.Set("copies", 99.0));
    EXPECT_FALSE(settings.Set("nothing", 1.0));
    EXPECT_EQ(settings.Revision(), at) << "a refused value changes nothing";
    EXPECT_TRUE(settings.Set("address", "far"));
    EXPECT_NE(settings.Revision(), at);
    // Taken again so that the next check shows the change made by the load alone, not the one made
    // by Set.
    at = settings.Revision();
    LoadText(R"({"copies": 2})");
    EXPECT_NE(settings.Revision(), at);
    EXPECT_EQ(settings.Get(kCopies), 2);
}

}  // namespace
