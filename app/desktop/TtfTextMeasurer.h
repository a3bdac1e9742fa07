#pragma once

#include "desktop/TextCache.h"
#include "platform/TextMeasurer.h"

namespace app {

// Text widths in the font the window draws with, so a best-fit text is fitted by the
// same measure it is drawn in. Without the font every text measures 0 (and fits).
class TtfTextMeasurer : public eng::TextMeasurer {
public:
    explicit TtfTextMeasurer(TextCache& cache) : cache_(cache) {}
    float Width(std::string_view line, int fontSize) override {
        return cache_.Measure(line, fontSize);
    }
    float LineHeight(int fontSize) override {
        return static_cast<float>(cache_.LineHeight(fontSize));
    }

private:
    TextCache& cache_;
};

}  // namespace app
