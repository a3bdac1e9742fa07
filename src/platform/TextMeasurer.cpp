/*
 * Finds the largest font size, from a minimum up to the text's own, at which the text fits a box,
 * and remembers the answers. Each trial size parses the markup, checks the words against the
 * width, wraps the lines and compares their height. The estimating measurer supplies widths and
 * line heights by simple proportion to the font size.
 */
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "platform/TextMarkup.h"

namespace eng {

std::size_t TextMeasurer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    for (std::size_t v : {static_cast<std::size_t>(k.size), static_cast<std::size_t>(k.min),
                          std::hash<float>{}(k.w), std::hash<float>{}(k.h)}) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return h;
}

TextMeasurer::Fit TextMeasurer::FitText(const Text& text, float w, float h) {
    const int own = text.fontSize;
    if (!text.bestFit || text.text.empty()) return {own, true};
    // The text's own size wins over a larger minimum: fontSize 8 with minFontSize 10 gives 8.
    const int min = std::min(std::max(1, text.minFontSize), own);
    Key key{text.text, own, min, w, h};
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    // Dropping everything at the limit bounds the memory and costs only repeated measuring.
    if (fitted_.size() >= kMaxRemembered) fitted_.clear();  // counters change all the time

    Fit fitted{min, true};
    if (Fits(text, own, w, h)) {
        fitted.size = own;
    } else if (!Fits(text, min, w, h)) {
        fitted.fits = false;
    } else {
        // Wider sizes never fit where a narrower one does not: halve the range.
        int lo = min;  // answer, whether or not it fits
        int hi = own;  // does not fit
        // Both ends are already tested. From 10 and 32, with 20 the largest that fits, it tries
        // 21, 15, 18, 19 and 20, and stops at 20.
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (Fits(text, mid, w, h) ? lo : hi) = mid;
        }
        fitted.size = lo;
    }
    fitted_.emplace(std::move(key), fitted);
    return fitted;
}

bool TextMeasurer::Fits(const Text& text, int size, float w, float h) {
    // Written negated so that NaN fails too. Wrap takes a width of zero or less as unlimited,
    // which would let any text pass.
    if (!(w > 0.0f)) return false;
    const std::vector<TextRun> runs = ParseTextMarkup(text.text, text.color);
    auto measure = [&](std::string_view s) { return Width(s, size); };
    // No word may need splitting.
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        const std::string_view s = run.text;
        while (i < s.size()) {
            const std::size_t j = s.find_first_of(" \t\n", i);
            const std::size_t end = j == std::string_view::npos ? s.size() : j;
            if (end > i && measure(s.substr(i, end - i)) > w) return false;
            i = end + 1;
        }
    }
    const std::vector<TextLine> lines = TextLayout::Wrap(runs, w, measure);
    // A single line passes whatever the height; the box height counts from two lines on.
    return lines.size() <= 1 || static_cast<float>(lines.size()) * LineHeight(size) <= h;
}

float EstimateTextMeasurer::Width(std::string_view line, int fontSize) {
    float units = 0.0f;
    for (char c : line) {
        // Only lead bytes count, so a multi-byte character adds one width. "1,000" at size 20 is 4
        // * 0.55 + 0.3 = 2.5 units, or 50.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a character
        const bool narrow = c == ' ' || c == '\t' ||
                            std::string_view(".,:;'!|il").find(c) != std::string_view::npos;
        units += narrow ? 0.3f : 0.55f;
    }
    return units * static_cast<float>(fontSize);
}

float EstimateTextMeasurer::LineHeight(int fontSize) { return 1.2f * static_cast<float>(fontSize); }

}  // namespace eng
