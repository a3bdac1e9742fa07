/*
 * Checks how ParseTextMarkup turns a text and a base colour into coloured runs. Colour tags nest
 * and give their colour to the text inside, style tags vanish, and whatever is not a well-formed
 * known tag stays in the text as written. The table compares runs through Describe; the last test
 * checks how the base colour's alpha combines with a tag's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextMarkup.h"

namespace eng {
namespace {

// White on purpose: the case with "#ffffff" expects its run to merge with the untagged text after
// it, which holds only while the two colours are equal.
constexpr Color kBase{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// 0x80 / 255, as the tag writes it.
constexpr Color kHalfBlue{0.0f, 0.0f, 1.0f, 128.0f / 255.0f};

// Flattens runs into one string, such as "[b|1.000000,0.000000,0.000000,1.000000]", so a single
// comparison covers texts, colours and the borders between runs, and a failure prints readably.
// std::to_string keeps six decimals; smaller colour differences do not show.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string s;
    for (const TextRun& r : runs) {
        s += "[" + r.text + "|" + std::to_string(r.color.r) + "," + std::to_string(r.color.g) +
             "," + std::to_string(r.color.b) + "," + std::to_string(r.color.a) + "]";
    }
    return s;
}

TEST(TextMarkupTest, SplitsColourTagsIntoRunsAndDropsStyleTags) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<TextRun> runs;
    };
    // A tag that is not accepted opens nothing, so the "</color>" after "<color=reddish>" has
    // nothing to close and stays literal too. Dropped tags do not split a run: "Big it S" comes
    // out as one piece although six tags stood in it.
    const Case cases[] = {
        {"plain text is one run", "Gold 600", {{"Gold 600", kBase}}},
        {"empty text has no runs", "", {}},
        {"six-digit colour",
         "a<color=#ff0000>b</color>c",
         {{"a", kBase}, {"b", kRed}, {"c", kBase}}},
        {"eight-digit colour keeps its alpha", "<color=#0000ff80>x</color>", {{"x", kHalfBlue}}},
        {"upper-case hex", "<color=#FF0000>x</color>", {{"x", kRed}}},
        {"quoted value", "<color=\"#00ff00\">x</color>", {{"x", kGreen}}},
        {"nested colours return to the outer one",
         "<color=#ff0000>r<color=#00ff00>g</color>r</color>w",
         {{"r", kRed}, {"g", kGreen}, {"r", kRed}, {"w", kBase}}},
        {"unclosed colour runs to the end", "a<color=#ff0000>bc", {{"a", kBase}, {"bc", kRed}}},
        {"stray closing tag stays literal", "a</color>b", {{"a</color>b", kBase}}},
        {"bold, italic and size are dropped",
         "<b>Big</b> <i>it</i> <size=40>S</size>",
         {{"Big it S", kBase}}},
        {"material and quad are dropped",
         "a<material=2>b</material><quad size=3>c",
         {{"abc", kBase}}},
        {"named colours",
         "<color=red>x</color><color=\"lime\">y</color>",
         {{"x", kRed}, {"y", kGreen}}},
        {"bad colour name stays literal",
         "<color=reddish>x</color>",
         {{"<color=reddish>x</color>", kBase}}},
        {"names are lower case", "<color=Red>x", {{"<color=Red>x", kBase}}},
        {"short hex is not a colour", "<color=#f00>x", {{"<color=#f00>x", kBase}}},
        {"bad hex digit", "<color=#ff00zz>x", {{"<color=#ff00zz>x", kBase}}},
        {"a lone angle bracket is prose", "1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", kBase}}},
        {"unknown tag is prose", "<sprite=3>", {{"<sprite=3>", kBase}}},
        {"unterminated tag is prose", "a<color=#ff0000", {{"a<color=#ff0000", kBase}}},
        {"a tag right after a literal bracket", "<<b>x", {{"<x", kBase}}},
        {"same colour runs merge", "<color=#ffffff>a</color>b", {{"ab", kBase}}},
        {"empty coloured run is left out", "a<color=#ff0000></color>b", {{"ab", kBase}}},
        {"multi-byte text passes through",
         "<color=#ff0000>\xc3\xa9t\xc3\xa9</color>",
         {{"\xc3\xa9t\xc3\xa9", kRed}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseTextMarkup(c.text, kBase)), Describe(c.runs)) << c.name;
    }
}

TEST(TextMarkupTest, TheTextsAlphaFadesTaggedRunsToo) {
    // The channels all differ from the tag's, so a mix of the two colours would show in the checks
    // below.
    const Color faded{0.2f, 0.4f, 0.6f, 0.5f};
    const auto runs = ParseTextMarkup("a<color=#ff000080>b</color>", faded);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, faded);
    EXPECT_FLOAT_EQ(runs[1].color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[1].color.g, 0.0f);
    // The alphas multiply: 0x80 is 128 / 255, about 0.502, and half of that is about 0.251. Red
    // and green come from the tag alone.
    EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f * 128.0f / 255.0f);
}

}  // namespace
}  // namespace eng
