#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {

// A stretch of text drawn in one colour.
struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a widget's text into coloured runs. "<color=#rrggbb>", "<color=#rrggbbaa>" and
// the named colours ("<color=red>", "white", "yellow", ...; optionally quoted) open a run in that
// colour until the matching "</color>"; they nest. The text's own alpha multiplies the tag's, so
// fading a label fades its coloured words too. <b>, <i>, <size=N>, <material=N> and <quad ...> are
// dropped, since the font has no such styles. Anything else that looks like a tag, a malformed
// colour and a stray
// "</color>" at top level stay as literal text: the game writes "<" and ">" in prose.
// Adjacent runs of one colour are merged and empty runs left out.
std::vector<TextRun> ParseTextMarkup(std::string_view text, Color base);

}  // namespace eng
