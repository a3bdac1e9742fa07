/*
 * Tests the text table that is read from one JSON file per language: switching, missing keys,
 * refused languages, broken files and kept keys. The tests write small files into a temporary
 * folder, build a Localization on it, and check both the returned texts and the log entries by
 * level. A refused switch leaves the current language and its texts in place, while a missing file
 * or key is tolerated and makes the key itself appear. The log is shared state, so the fixture
 * resets it around each test, and the looped refusal tests reset it again for each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Localization.h"
#include "platform/LocalizedKey.h"
#include "platform/Log.h"

namespace eng {
namespace {

using testing::HasSubstr;

namespace fs = std::filesystem;

// Leaves the log as it is, so repeated calls give running totals: the missing-key test below
// counts 1, then 2, then 3 warnings.
std::vector<LogEntry> EntriesAt(LogLevel level) {
    std::vector<LogEntry> out;
    for (auto& e : Log::Peek()) {
        if (e.level == level) out.push_back(e);
    }
    return out;
}

class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep folders apart when several test processes run at the
        // same time.
        dir_ = fs::temp_directory_path() /
               ("brittle-loc-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids are reused, so a leftover folder could otherwise supply files that a test
        // expects to be missing.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code passed in, a failed cleanup is not thrown and does not fail the test.
        fs::remove_all(dir_, ec);
        Log::Reset();
    }

    void Write(const std::string& language, const std::string& content) {
        // Binary mode keeps the exact bytes, which the byte-order mark and invalid UTF-8 cases
        // need. The stream closes on return, so the file is complete before anything reads it.
        std::ofstream out(dir_ / (language + ".json"), std::ios::binary);
        out << content;
    }

    fs::path dir_;
};

TEST_F(LocalizationTest, LoadsEnglishFirstAndSwitchesLanguage) {
    Write("English", R"({"Hello": "Hello", "Size": "Size", "OnlyEnglish": "yes"})");
    // Non-ASCII text passes through byte for byte; a leading byte-order mark is tolerated.
    Write("German",
          "\xEF\xBB\xBF"
          R"({"Hello": "Hallo", "Size": "Größe ✓"})");

    // The constructor already loads English, so English.json has to be written before this line.
    Localization loc(dir_);
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Get("Hello"), "Hello");
    EXPECT_EQ(loc.Get("OnlyEnglish"), "yes");

    ASSERT_TRUE(loc.SetLanguage("German"));
    EXPECT_EQ(loc.CurrentLanguage(), "German");
    EXPECT_EQ(loc.Get("Hello"), "Hallo");
    // These are the UTF-8 bytes of the German text. The literal is split after \x9F because a hex
    // escape takes in every hex digit that follows, and the next letter, e, is one.
    EXPECT_EQ(loc.Get("Size"),
              "Gr\xC3\xB6\xC3\x9F"
              "e \xE2\x9C\x93");
    // Nothing of the previous table leaks into the new one.
    EXPECT_EQ(loc.Get("OnlyEnglish"), "OnlyEnglish");

    ASSERT_TRUE(loc.SetLanguage("English"));
    EXPECT_EQ(loc.Get("Hello"), "Hello");
    EXPECT_TRUE(EntriesAt(LogLevel::Error).empty());
}

TEST_F(LocalizationTest, EveryLanguageReadsItsOwnFile) {
    const std::vector<std::string> expected = {"English", "Japanese", "Korean",  "Russian",
                                               "Turkish", "French",   "Italian", "Portuguese",
                                               "Spanish", "German"};
    // Stops the test on a length mismatch, since the loop below indexes both lists by the same i.
    // The order of the languages is checked too.
    ASSERT_EQ(Localization::Languages().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Localization::Languages()[i], expected[i]);
        // Each file holds its own language's name, e.g. French.json maps "Name" to "French", so
        // reading a wrong file shows at once.
        Write(expected[i], R"({"Name": ")" + expected[i] + R"("})");
    }
    Localization loc(dir_);
    for (std::string_view language : Localization::Languages()) {
        ASSERT_TRUE(loc.SetLanguage(language)) << language;
        EXPECT_EQ(loc.Get("Name"), language);
    }
    EXPECT_TRUE(Log::Peek().empty());
}

TEST_F(LocalizationTest, MissingKeyShowsItselfAndIsLoggedOncePerLanguage) {
    Write("English", R"({"Hello": "Hello"})");
    Write("French", R"({"Hello": "Bonjour"})");
    Localization loc(dir_);

    // Texts may be fetched every frame, so only the first of these hundred reads may add a log
    // line.
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(loc.Get("Word_Missing"), "Word_Missing");
    auto warnings = EntriesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].text, HasSubstr("\"Word_Missing\""));
    EXPECT_THAT(warnings[0].text, HasSubstr("English"));

    loc.Get("Word_Other");
    loc.Get("Word_Other");
    // One warning for Word_Missing and one for Word_Other, though the latter was read twice.
    EXPECT_EQ(EntriesAt(LogLevel::Warning).size(), 2u);

    // The same key missing from another language is news; coming back to English is not.
    ASSERT_TRUE(loc.SetLanguage("French"));
    loc.Get("Word_Missing");
    warnings = EntriesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_THAT(warnings[2].text, HasSubstr("French"));
    ASSERT_TRUE(loc.SetLanguage("English"));
    EXPECT_EQ(loc.Get("Word_Missing"), "Word_Missing");
    // What was reported is remembered per language across switches, so the total stays at 3.
    EXPECT_EQ(EntriesAt(LogLevel::Warning).size(), 3u);
}

TEST_F(LocalizationTest, MissingKeyResultOutlivesTheCallersString) {
    Write("English", "{}");
    Localization loc(dir_);
    const std::string* shown;
    {
        std::string key = "Word_Built_" + std::to_string(42);
        // Get returns a reference. For a missing key it must not refer to the argument, because
        // key is gone at the closing brace while shown is read after it.
        shown = &loc.Get(key);
    }
    EXPECT_EQ(*shown, "Word_Built_42");
}

TEST_F(LocalizationTest, UnknownLanguageIsRefused) {
    Write("English", R"({"Hello": "Hello"})");
    Localization loc(dir_);
    // Names must match exactly, including case, and neither a file name nor a path is taken for a
    // language.
    for (const char* name : {"Klingon", "english", "", "English.json", "../English"}) {
        SCOPED_TRACE(name);
        Log::Reset();
        EXPECT_FALSE(loc.SetLanguage(name));
        EXPECT_EQ(loc.CurrentLanguage(), "English");
        EXPECT_EQ(loc.Get("Hello"), "Hello");
        const auto errors = EntriesAt(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0].text, HasSubstr(std::string("\"") + name + "\""));
    }
}

TEST_F(LocalizationTest, BrokenFileIsRefusedAndTheOldTextsStay) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The array and the bare string are valid JSON, but their top level is not an object with
    // keys. The last case is well formed except for \xFF, a byte that never occurs in UTF-8.
    const Case cases[] = {
        {"empty file", ""},
        {"truncated", R"({"Hello": )"},
        {"not JSON", "Hello = Hallo"},
        {"array", R"(["Hello", "Hallo"])"},
        {"bare string", R"("Hallo")"},
        {"invalid UTF-8", "{\"Hello\": \"Hal\xFFlo\"}"},
    };
    Write("English", R"({"Hello": "Hello"})");
    Localization loc(dir_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Reset();
        // German.json first appears after loc was built, so SetLanguage has to look in the folder
        // when it is called.
        Write("German", c.content);
        EXPECT_FALSE(loc.SetLanguage("German"));
        EXPECT_EQ(loc.CurrentLanguage(), "English");
        EXPECT_EQ(loc.Get("Hello"), "Hello");
        const auto errors = EntriesAt(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0].text, HasSubstr((dir_ / "German.json").string()));
    }
}

TEST_F(LocalizationTest, UnreadableFileIsRefused) {
    Write("English", R"({"Hello": "Hello"})");
    // A directory under the file's name exists but cannot be read as a file. Unlike removed read
    // permission, this also works when the tests run as root.
    fs::create_directories(dir_ / "Italian.json");
    Localization loc(dir_);
    EXPECT_FALSE(loc.SetLanguage("Italian"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Get("Hello"), "Hello");
    const auto errors = EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("Italian.json"));
}

TEST_F(LocalizationTest, NonTextValuesAreSkippedAndTheRestLoads) {
    Write("English", R"({"A": "a", "Number": 3, "Nested": {"B": "b"}, "Nothing": null,
                         "List": ["c"], "Flag": true, "Z": "z"})");
    Localization loc(dir_);
    EXPECT_EQ(loc.Get("A"), "a");
    EXPECT_EQ(loc.Get("Z"), "z");
    // Taken before the loop below, because reading a skipped key counts as a missing key and may
    // log a further warning. These five come from loading alone.
    const auto warnings = EntriesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 5u);
    for (const char* key : {"Number", "Nested", "Nothing", "List", "Flag"}) {
        SCOPED_TRACE(key);
        // A skipped value is not converted: "Number" shows its key, not "3".
        EXPECT_EQ(loc.Get(key), key);
        const bool named = std::any_of(warnings.begin(), warnings.end(), [&](const LogEntry& w) {
            return w.text.find(std::string("\"") + key + "\"") != std::string::npos &&
                   w.text.find("English.json") != std::string::npos;
        });
        EXPECT_TRUE(named);
    }
    EXPECT_TRUE(EntriesAt(LogLevel::Error).empty());
}

TEST_F(LocalizationTest, LanguageWithoutFileShowsKeys) {
    Write("English", R"({"Hello": "Hello"})");
    Localization loc(dir_);
    // A missing file is no refusal, unlike a broken one: the switch succeeds and leaves a warning
    // instead of an error.
    EXPECT_TRUE(loc.SetLanguage("Korean"));
    EXPECT_EQ(loc.CurrentLanguage(), "Korean");
    EXPECT_EQ(loc.Get("Hello"), "Hello");
    const auto warnings = EntriesAt(LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    // The warning about the file comes first because it is logged during the switch, before Get
    // reports the missing key.
    EXPECT_THAT(warnings[0].text, HasSubstr("Korean.json"));
    EXPECT_TRUE(EntriesAt(LogLevel::Error).empty());

    // Without even an English file the game still starts, in English, showing keys.
    Localization empty(dir_ / "nowhere");
    EXPECT_EQ(empty.CurrentLanguage(), "English");
    EXPECT_EQ(empty.Get("Hello"), "Hello");
}

TEST_F(LocalizationTest, KeptKeyFollowsLanguageChangesAndAnotherTable) {
    Write("English", R"({"Hello": "Hello"})");
    Write("German", R"({"Hello": "Hallo"})");
    Localization loc(dir_);
    // A second table that stays on German while loc changes, so the two can disagree about the
    // same key.
    Localization other(dir_);
    ASSERT_TRUE(other.SetLanguage("German"));
    const LocalizedKey hello("Hello");
    const LocalizedKey absent("Nowhere");
    EXPECT_EQ(hello.Get(loc), "Hello");
    ASSERT_TRUE(loc.SetLanguage("German"));
    EXPECT_EQ(hello.Get(loc), "Hallo");
    // A refused language keeps the texts, and the key keeps its text.
    EXPECT_FALSE(loc.SetLanguage("Klingon"));
    EXPECT_EQ(hello.Get(loc), "Hallo");
    ASSERT_TRUE(loc.SetLanguage("English"));
    EXPECT_EQ(hello.Get(loc), "Hello");
    // The key last answered from loc in English. A text it keeps is therefore valid only for the
    // table it came from, not for another one.
    EXPECT_EQ(hello.Get(other), "Hallo");
    // A missing key shows itself, and is reported once however often it is read.
    Log::Reset();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(absent.Get(loc), "Nowhere");
    EXPECT_EQ(EntriesAt(LogLevel::Warning).size(), 1u);
}

#ifdef BRITTLE_ASSETS_DIR
TEST_F(LocalizationTest, ShippedLanguageFilesAllLoadCleanly) {
    Localization loc(fs::path(BRITTLE_ASSETS_DIR) / "lang");
    for (std::string_view language : Localization::Languages()) {
        SCOPED_TRACE(language);
        // This also returns true for a language without a file, so it cannot reveal a missing one;
        // the empty log checked after the loop does.
        EXPECT_TRUE(loc.SetLanguage(language));
    }
    // A shipped file that is missing, broken or holds a non-text value shows up here.
    EXPECT_TRUE(Log::Peek().empty());
}
#endif

}  // namespace
}  // namespace eng
