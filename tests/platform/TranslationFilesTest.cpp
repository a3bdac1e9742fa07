/*
 * Checks that translations keep the parts of the English text that must not change. MarksOf
 * reduces a text to those parts, Differences compares the marks of two texts and names each kind
 * that does not match, and a table tests that check itself. When BRITTLE_ASSETS_DIR is defined,
 * the language files are read from there and each one is held against English, key by key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Localization.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// What a translation must carry over from the English text unchanged: the fields the game
// fills in, the markup, the line breaks, and the spaces at either end (the game glues
// numbers and names to them).
struct Marks {
    std::vector<std::string> fields;  // {0}-style and printf-style fields
    std::vector<std::string> tags;    // <color=...> and the like
    // Digits only, without group separators, and sorted as strings.
    std::vector<std::string> numbers;
    // Counted over the whole text, so the sign of a printf-style field counts as well.
    int percents = 0;
    int lineBreaks = 0;
    std::string leading;
    // Stays empty for a text of nothing but blanks, which all count as leading.
    std::string trailing;
};

// Sorted, because a translation may put its fields and tags in another order. Duplicates are kept,
// so using {0} once where English has it twice is a difference.
std::vector<std::string> SortedMatches(const std::string& text, const std::regex& re) {
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        out.push_back(it->str());
    }
    std::sort(out.begin(), out.end());
    return out;
}

Marks MarksOf(const std::string& text) {
    static const std::regex kField(R"(\{[^{}]*\}|%[-+ #0]*[0-9]*(\.[0-9]+)?[dfsiuxXeEgGc])");
    // Digit groups written "1,000", "1.000" or "1 000" are one number.
    static const std::regex kNumber(R"([0-9]+(?:[ ,.][0-9]{3})*)");
    static const std::regex kTag(R"(<[^<>]+>)");
    Marks m;
    m.fields = SortedMatches(text, kField);
    m.tags = SortedMatches(text, kTag);
    // Numbers inside fields and tags are theirs, not the prose's.
    const std::string prose = std::regex_replace(std::regex_replace(text, kTag, " "), kField, " ");
    for (std::string n : SortedMatches(prose, kNumber)) {
        // Brings differently grouped numbers to one form: "1,000" and "1 000" both become "1000".
        std::erase_if(n, [](char c) { return c < '0' || c > '9'; });
        m.numbers.push_back(n);
    }
    // Taking out the separators can upset the order: "1,000" sorts before "100", but "1000" after
    // it. Differences needs sorted numbers for std::includes.
    std::sort(m.numbers.begin(), m.numbers.end());
    m.percents = static_cast<int>(std::count(text.begin(), text.end(), '%'));
    m.lineBreaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    m.leading.assign(text.begin(), first);
    if (first != text.end()) {
        // base() of the reverse iterator points just past the last character that is not blank,
        // which is where the trailing blanks begin.
        const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
        m.trailing.assign(last, text.end());
    }
    return m;
}

// The ways `translated` fails to carry what `english` holds; empty when it is sound.
// A translation may add numbers ("2nd", "x2") but never drop or change one.
std::vector<std::string> Differences(const std::string& english, const std::string& translated) {
    const Marks e = MarksOf(english);
    const Marks t = MarksOf(translated);
    std::vector<std::string> out;
    if (e.fields != t.fields) out.push_back("fields");
    if (e.tags != t.tags) out.push_back("markup");
    if (e.percents != t.percents) out.push_back("percent signs");
    if (e.lineBreaks != t.lineBreaks) out.push_back("line breaks");
    if (e.leading != t.leading) out.push_back("leading spaces");
    if (e.trailing != t.trailing) out.push_back("trailing spaces");
    // Unlike the other marks, numbers need only be contained: {"1000", "2"} is fine for an English
    // {"1000"}. Repeats count, so two 5s in English need two in the translation.
    if (!std::includes(t.numbers.begin(), t.numbers.end(), e.numbers.begin(), e.numbers.end())) {
        out.push_back("numbers");
    }
    return out;
}

TEST(TranslationFilesTest, DifferencesCatchWhatATranslationMustKeep) {
    struct Case {
        const char* english;
        const char* translated;
        std::vector<std::string> expected;
    };
    // The expected names stand in the order in which Differences checks them. Wording is not
    // compared: "stuff" may go missing as long as the tags stay. A percent sign may also move, as
    // in "%100".
    const std::vector<Case> cases = {
        {"Total needed: ", "Total requis : ", {}},
        {"Buy it for 1,000 gems?", "Acheter le 2e pour 1 000 gemmes ?", {}},
        {"Buy it for 1,000 gems?", "Kaufen für 100 Steine?", {"numbers"}},
        {"Stage 27", "Étape 72", {"numbers"}},
        {"Already at 100%.\nGold back:", "Déjà à 100 %. Or rendu :", {"line breaks"}},
        {"Already at 100%.", "Zaten %100.", {}},
        {"Already at 100%.", "Déjà au maximum.", {"percent signs", "numbers"}},
        {"Hello {0}, you have {1}", "Hallo {0}, du hast {2}", {"fields"}},
        {"Got %d gold", "Oro: %s", {"fields"}},
        {"<color=#ff0000>Hot</color> stuff", "<color=#ff0000>Heiß</color>", {}},
        {"<color=#ff0000>Hot</color> stuff", "Heiß", {"markup"}},
        {" destroyed", "zerstört", {"leading spaces"}},
        {"Power level ", "パワーレベル", {"trailing spaces"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translated);
        EXPECT_EQ(Differences(c.english, c.translated), c.expected);
    }
}

#ifdef BRITTLE_ASSETS_DIR
// Bad JSON or an unreadable file gives a discarded value instead of an exception. is_object() is
// false for that, so the callers' assertions catch it.
nlohmann::json ReadLanguage(std::string_view language) {
    const fs::path path = fs::path(BRITTLE_ASSETS_DIR) / "lang" / (std::string(language) + ".json");
    std::ifstream in(path, std::ios::binary);
    // EXPECT, since gtest's fatal ASSERT macros work only in functions that return void.
    EXPECT_TRUE(in) << path;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

TEST(TranslationFilesTest, EveryLanguageHasEveryEnglishKeyAndKeepsItsFieldsAndMarkup) {
    const nlohmann::json english = ReadLanguage("English");
    ASSERT_TRUE(english.is_object());
    ASSERT_FALSE(english.empty());
    for (std::string_view language : Localization::Languages()) {
        if (language == "English") continue;
        SCOPED_TRACE(language);
        const nlohmann::json other = ReadLanguage(language);
        // A file that is no object ends the whole test, so languages after it are not checked in
        // that run.
        ASSERT_TRUE(other.is_object());
        for (const auto& [key, text] : english.items()) {
            const auto it = other.find(key);
            if (it == other.end() || !it->is_string()) {
                ADD_FAILURE() << "no text for \"" << key << "\"";
                // Moves on because there is no string to compare under this key.
                continue;
            }
            for (const std::string& what : Differences(text, it->get<std::string>())) {
                ADD_FAILURE() << "\"" << key << "\" changes the " << what << " of the English";
            }
        }
        // The loop above finds keys the translation lacks; this one finds keys that English does
        // not have.
        for (const auto& [key, text] : other.items()) {
            EXPECT_TRUE(english.contains(key)) << "\"" << key << "\" is not an English key";
        }
    }
}
#endif

}  // namespace
}  // namespace eng
