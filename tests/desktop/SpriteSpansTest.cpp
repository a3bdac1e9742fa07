#ifdef BRITTLE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "desktop/SpriteSpans.h"

namespace app {
namespace {

constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kOpaque = 0xff336699u;
constexpr std::uint32_t kHalf = 0x80336699u;

struct Picture {
    int w, h;
    std::vector<std::uint32_t> px;
    Picture(int w_, int h_, std::uint32_t fill) : w(w_), h(h_), px(w_ * h_, fill) {}
    void Paint(int x0, int y0, int x1, int y1, std::uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) px[y * w + x] = c;
    }
    std::vector<SpriteSpans::Span> Spans() const { return SpriteSpans::Of(px.data(), w, h, w * 4); }
};

// Every pixel that shows anything lies in exactly one span, opaque ones only in opaque
// spans wholly opaque; clear pixels outside spans.
void ExpectCoverage(const Picture& p, const std::vector<SpriteSpans::Span>& spans) {
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            int in = 0;
            bool opaqueSpan = false;
            for (const auto& s : spans) {
                if (x >= s.rect.x && x < s.rect.x + s.rect.w && y >= s.rect.y &&
                    y < s.rect.y + s.rect.h) {
                    ++in;
                    opaqueSpan = s.opaque;
                }
            }
            const std::uint32_t a = p.px[y * p.w + x] >> 24;
            ASSERT_LE(in, 1) << x << "," << y;
            if (a != 0) ASSERT_EQ(in, 1) << x << "," << y;
            if (opaqueSpan) ASSERT_EQ(a, 255u) << x << "," << y;
        }
    }
}

TEST(DesktopSpriteSpansTest, SpansHoldWhatShowsAndTellOpaqueFromSeeThrough) {
    // A button: soft edges round an opaque face, on a picture with clear margins; a
    // diagonal stick; a ragged size that is no whole number of squares.
    Picture button(200, 90, kClear);
    button.Paint(10, 10, 190, 80, kHalf);
    button.Paint(14, 14, 186, 76, kOpaque);
    Picture stick(160, 160, kClear);
    for (int i = 0; i < 150; ++i) stick.Paint(i, i, std::min(160, i + 8), i + 1, kOpaque);
    Picture ragged(37, 21, kOpaque);
    ragged.Paint(0, 0, 3, 21, kHalf);

    for (const Picture* p : {&button, &stick, &ragged}) {
        const auto spans = p->Spans();
        ASSERT_FALSE(spans.empty());
        ExpectCoverage(*p, spans);
    }
    // The button's face is copied as a few opaque squares grown down, not a span a row.
    long long opaqueArea = 0;
    int opaqueSpans = 0;
    for (const auto& s : button.Spans()) {
        if (!s.opaque) continue;
        ++opaqueSpans;
        opaqueArea += static_cast<long long>(s.rect.w) * s.rect.h;
    }
    EXPECT_GE(opaqueArea, 128LL * 48);
    EXPECT_LE(opaqueSpans, 3);
    // The stick's clear half is skipped.
    long long stickArea = 0;
    for (const auto& s : stick.Spans()) stickArea += static_cast<long long>(s.rect.w) * s.rect.h;
    EXPECT_LT(stickArea, 160LL * 160 / 3);
}

TEST(DesktopSpriteSpansTest, NothingToGainGivesNoSpans) {
    // See-through all over (a glow, a tinted panel): blended whole, as one copy.
    EXPECT_TRUE(Picture(64, 64, kHalf).Spans().empty());
    // Nothing shows: nothing to copy either way, and no spans say so.
    EXPECT_TRUE(Picture(64, 64, kClear).Spans().empty());
    EXPECT_TRUE(SpriteSpans::Of(nullptr, 10, 10, 40).empty());
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
