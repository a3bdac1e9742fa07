#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/TextMeasurer.h"

namespace eng {
namespace {

Text& Label(Engine& e, std::string s, int size, Rect box, bool bestFit = true, int min = 12) {
    GameObject& go = e.CreateObject("Label");
    go.rect = box;
    Text& t = go.AddComponent<Text>();
    t.text = std::move(s);
    t.fontSize = size;
    t.bestFit = bestFit;
    t.minFontSize = min;
    return t;
}

// Every character 10 pixels at size 10, lines 12 apart at size 10: easy sums.
class TenPixels : public TextMeasurer {
public:
    float Width(std::string_view s, int size) override {
        return static_cast<float>(s.size()) * static_cast<float>(size);
    }
    float LineHeight(int size) override { return 1.2f * static_cast<float>(size); }
};

TEST(TextMeasurerTest, BestFitShrinksUntilTheTextFitsItsBox) {
    Engine e;
    TenPixels m;
    struct Case {
        const char* text;
        int size;
        Rect box;
        bool bestFit;
        int want;
        bool fits;
    };
    const Case cases[] = {
        {"0", 44, {0, 0, 330, 64}, true, 44, true},            // fits at its own size
        {"1234567890", 44, {0, 0, 330, 64}, true, 33, true},   // 330 / 10 characters
        {"1234567890", 44, {0, 0, 330, 64}, false, 44, true},  // not marked: as it is
        {"1234567890123456789012345678901234567890", 44, {0, 0, 330, 64}, true, 12, false},
        {"<color=#ff0000>12345</color>67890", 44, {0, 0, 330, 64}, true, 33, true},  // tags
        // Two words on two lines: 2 x 1.2 x 26 = 62.4 fits 64; 27 would need 64.8.
        {"12345 67890", 44, {0, 0, 130, 64}, true, 26, true},
        // One line is never too high for its box.
        {"12", 44, {0, 0, 330, 20}, true, 44, true},
        {"", 44, {0, 0, 0, 0}, true, 44, true},
    };
    for (const Case& c : cases) {
        Text& t = Label(e, c.text, c.size, c.box, c.bestFit);
        const TextMeasurer::Fit fit = m.FitText(t, c.box.w, c.box.h);
        EXPECT_EQ(fit.size, c.want) << c.text;
        EXPECT_EQ(fit.fits, c.fits) << c.text;
        EXPECT_EQ(m.FitText(t, c.box.w, c.box.h).size, c.want) << c.text << " (remembered)";
    }
}

TEST(TextMeasurerTest, TheShownSizeComesFromTheEnginesMeasurerTheEstimateByDefault) {
    Engine e;
    Text& huge = Label(e, "100,000,000,000,000,000,000", 44, {20, 24, 330, 64});
    // Headless: the estimate, the same on every run, and inside the box.
    const int estimated = huge.ShownFontSize();
    EXPECT_LT(estimated, 44);
    EXPECT_GE(estimated, 12);
    EstimateTextMeasurer estimate;
    EXPECT_LE(estimate.Width(huge.text, estimated), 330.0f);
    EXPECT_GT(estimate.Width(huge.text, estimated + 1), 330.0f);

    e.SetTextMeasurer(std::make_unique<TenPixels>());
    EXPECT_EQ(huge.ShownFontSize(), 12);  // 27 characters of 10 at 12: 324
    e.SetTextMeasurer(nullptr);           // back to the estimate
    EXPECT_EQ(huge.ShownFontSize(), estimated);
    huge.bestFit = false;
    EXPECT_EQ(huge.ShownFontSize(), 44);
}

}  // namespace
}  // namespace eng
