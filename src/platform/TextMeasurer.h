#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Text;

// How wide a line of text comes out at a font size, in canvas pixels, and how far apart
// its lines are. The engine holds one: headless runs keep the estimate below, the same
// on every machine, and the desktop puts in one that asks its font, so the size a text
// is shown at reads the same in the game, the driver and the window.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // One line of visible text (tags taken out), no wrapping.
    virtual float Width(std::string_view line, int fontSize) = 0;
    virtual float LineHeight(int fontSize) = 0;

    // The size `text` is shown at in a box w x h. Its own size, unless it is marked best
    // fit: then the largest size from its own down to its minimum at which every word
    // fits the width and the lines it wraps into fit the height (one line always fits
    // the height: a label's box may be a little low for its own size); its minimum when
    // even that does not fit. Remembered, so asking every frame costs one lookup.
    struct Fit {
        int size;
        bool fits;  // false: too long even at its minimum
    };
    Fit FitText(const Text& text, float w, float h);
    int FitFontSize(const Text& text, float w, float h) { return FitText(text, w, h).size; }

private:
    bool Fits(const Text& text, int size, float w, float h);

    struct Key {
        std::string text;
        int size;
        int min;
        float w;
        float h;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static constexpr std::size_t kMaxRemembered = 1024;
    std::unordered_map<Key, Fit, KeyHash> fitted_;
};

// A font-free estimate for runs without a window: characters 0.55 of the size wide
// (blanks 0.3, the narrow ".,:;'!|il" 0.3), lines 1.2 of the size apart; counted in UTF-8
// characters. A little wider than the desktop's font, so what fits here fits there.
class EstimateTextMeasurer : public TextMeasurer {
public:
    float Width(std::string_view line, int fontSize) override;
    float LineHeight(int fontSize) override;
};

}  // namespace eng
