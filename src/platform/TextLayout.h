#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextMarkup.h"

namespace eng {

// One line of laid-out text: its coloured pieces in order, and its width.
struct TextLine {
    std::vector<TextRun> pieces;
    float width = 0.0f;
};

// Breaks coloured runs into lines no wider than a width, at blanks where it can and inside
// a word only when the word alone is too wide. '\n' always breaks. Blanks where a line
// breaks are dropped, so wrapped lines line up under their alignment.
class TextLayout {
public:
    // Width in pixels of a piece of text in the font being laid out.
    using Measure = std::function<float(std::string_view)>;

    // `maxWidth` <= 0 lays out without wrapping (only '\n' breaks).
    static std::vector<TextLine> Wrap(const std::vector<TextRun>& runs, float maxWidth,
                                      const Measure& measure);
};

}  // namespace eng
