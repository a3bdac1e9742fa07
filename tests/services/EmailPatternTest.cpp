#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "services/EmailPattern.h"

namespace {

TEST(EmailPattern, AcceptsAndRefusesAsTheFormExpects) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"a@bc.de", true},
        {"1@bc.de", false},
        {"_@bc.de", false},
        {"ab@bc.de", true},
        {"a+b@bc.de", false},
        {"first.last@bc.de", true},
        {"a..b@bc.de", false},
        {".ab@bc.de", false},
        {"ab.@bc.de", false},
        {"a-b_c@bc.de", true},
        {"ab@b.de", false},      // a one-letter label
        {"ab@1b.de", false},     // a label beginning with a digit
        {"ab@bcde", false},      // no dot
        {"ab@bc.abcde", false},  // a last label of five letters
        {"ab@bc.d", false},      // ... and of one
        {"ab@bc.de1", false},    // the last label letters only
        {"ab@b1.c-d.info", true},
        {"ab@192.168.0.1", true},
        {"ab@255.255.255.255", true},
        {"ab@256.1.1.1", false},
        {"ab@1.1.1.260", false},
        {"ab@001.02.3.199", true},
        {"ab@1.2.3", false},
        {"ab@1.2.3.4.5", false},
        {"", false},
        {"@bc.de", false},
        {"ab@", false},
        {"ab@@bc.de", false},
        {"ab@bc.de@bc.de", false},
        {"ab@bc.de ", false},
        {"ab@bc.de\n", false},
        {"\xc3\xa9t\xc3\xa9@bc.de", false},  // letters beyond Latin are not word characters
    };
    for (const auto& c : cases) EXPECT_EQ(EmailPattern::Matches(c.text), c.ok) << c.text;
}

// The matcher agrees with the form's pattern, run by a backtracking engine, on every text of
// a large random sample over the characters that matter.
TEST(EmailPattern, AgreesWithThePatternOnRandomTexts) {
    const std::regex pattern(
        R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)");
    // Texts built from pieces that sit near the pattern's edges, some of them mutated.
    const std::vector<std::string> local = {"a", "Z", "0", "_", "-", ".", "ab", "a.b", "x_1", "+"};
    const std::vector<std::string> label = {"ab", "c",  "de",  "x1",  "255",  "256",
                                            "25", "0",  "199", "com", "info", "abcde",
                                            "1b", "a-", "b_c", "",    "01"};
    const std::string noise = "aZ09_-.@+ ";
    std::mt19937 rng(12345);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        for (std::size_t k = 0, n = 1 + pick(3); k < n; ++k) s += local[pick(local.size())];
        s += "@";
        for (std::size_t k = 0, n = 1 + pick(4); k < n; ++k) {
            if (k > 0) s += ".";
            s += label[pick(label.size())];
        }
        if (pick(4) == 0) s.insert(pick(s.size() + 1), 1, noise[pick(noise.size())]);
        const bool expected = std::regex_match(s, pattern);
        accepted += expected;
        ASSERT_EQ(EmailPattern::Matches(s), expected) << s;
    }
    EXPECT_GT(accepted, 100);  // the sample does reach the accepting shapes
}

TEST(EmailPattern, LongTextsAreRefusedAndCostLittle) {
    const std::string at254 = std::string(245, 'a') + "@bc.de.fg";
    ASSERT_EQ(at254.size(), 254u);
    EXPECT_TRUE(EmailPattern::Matches(at254));
    EXPECT_FALSE(EmailPattern::Matches(at254 + "h"));
    // The shape that makes a backtracking engine explode is refused at once.
    std::string hostile;
    for (int i = 0; i < 5000; ++i) hostile += "a.";
    EXPECT_FALSE(EmailPattern::Matches(hostile));
}

}  // namespace
