/*
 * Feeds coloured runs, a width and a measuring function to TextLayout::Wrap and checks the lines
 * that come back. The measurer gives each character the same width, so expected breaks can be
 * counted by hand: a width of 60 holds six characters. The table compares only the text of the
 * lines; the later tests also look into pieces, colours and line widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextLayout.h"

namespace eng {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Every character 10 pixels wide, counted in UTF-8 characters.
float Measure(std::string_view s) {
    float n = 0;
    // A UTF-8 continuation byte has 10 as its top two bits and adds nothing, so the two bytes of
    // "\xc3\xa9" measure 10 and not 20.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 10.0f : 0.0f;
    return n;
}

// Joins the pieces of each line, which loses colours and piece borders but lets the expected lines
// be plain strings.
std::vector<std::string> Lines(const std::vector<TextRun>& runs, float width) {
    std::vector<std::string> out;
    for (const TextLine& line : TextLayout::Wrap(runs, width, Measure)) {
        std::string s;
        for (const TextRun& p : line.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

using L = std::vector<std::string>;

TEST(TextLayoutTest, WrapsAtBlanksAndSplitsOnlyWordsThatCannotFit) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        L lines;
    };
    // An equal width still fits: "tap to" is 6 x 10 = 60 and stays whole at 60. At 40,
    // "abcdefghij" is cut after each fourth character, leaving "ij".
    const Case cases[] = {
        {"fits on one line", "tap to start", 200, {"tap to start"}},
        {"breaks at the last blank that fits", "tap to start", 60, {"tap to", "start"}},
        {"exact fit does not break", "abcdef", 60, {"abcdef"}},
        {"a word too wide for any line is split", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"long word after a short one starts a fresh line",
         "ab cdefghij",
         40,
         {"ab", "cdef", "ghij"}},
        {"newline always breaks", "a\nb", 200, {"a", "b"}},
        {"blank lines are kept", "a\n\nb", 200, {"a", "", "b"}},
        {"trailing newline adds a line", "a\n", 200, {"a", ""}},
        {"blanks at a wrap point are dropped", "ab    cd", 30, {"ab", "cd"}},
        {"leading indent is kept", "  ab", 200, {"  ab"}},
        {"indent after a newline is kept", "a\n  b", 200, {"a", "  b"}},
        {"no width: no wrapping", "a long line of text", 0, {"a long line of text"}},
        {"empty text is one empty line", "", 100, {""}},
        {"narrower than one character still moves on", "abc", 5, {"a", "b", "c"}},
        {"multi-byte characters are not cut",
         "\xc3\xa9\xc3\xa9\xc3\xa9",
         20,
         {"\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        // Empty text goes in as no runs at all, and still has to give one empty line.
        const std::vector<TextRun> runs =
            c.text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{c.text, kWhite}};
        EXPECT_EQ(Lines(runs, c.width), c.lines) << c.name;
    }
}

TEST(TextLayoutTest, AWordThatChangesColourStaysTogether) {
    // "Gold 10%": the number is red, the sign white, with no blank between them.
    const std::vector<TextRun> runs{{"Gold ", kWhite}, {"10", kRed}, {"% more", kWhite}};
    // "Gold 10%" would be 80 wide, so the break falls at the blank and "10%" moves down whole,
    // though it spans two runs.
    EXPECT_EQ(Lines(runs, 60), (L{"Gold", "10%", "more"}));

    const auto lines = TextLayout::Wrap(runs, 60, Measure);
    // The sizes are asserted because the lines below index into them; a wrong count must stop the
    // test first.
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[1].pieces.size(), 2u);
    EXPECT_EQ(lines[1].pieces[0].text, "10");
    EXPECT_EQ(lines[1].pieces[0].color, kRed);
    EXPECT_EQ(lines[1].pieces[1].text, "%");
    EXPECT_EQ(lines[1].pieces[1].color, kWhite);
    EXPECT_FLOAT_EQ(lines[1].width, 30.0f);
}

TEST(TextLayoutTest, LineWidthsLeaveOutTheBlankWhereTheLineWrapped) {
    const auto lines = TextLayout::Wrap({{"aa bb cc", kWhite}}, 50, Measure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 50.0f);  // "aa bb"
    EXPECT_FLOAT_EQ(lines[1].width, 20.0f);  // "cc", no blank in front
}

}  // namespace
}  // namespace eng
