#include "desktop/PixelBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

namespace {

// SDL picks one of several blitters by the source format and the modulation, and each
// rounds its own way; every row below is one of them, to its exact results.
enum class Row : std::uint8_t {
    Copy,          // unchanged pixels
    CopyOpaque,    // an RGB888 picture made opaque
    PixelAlpha,    // blended by each pixel's alpha, untinted: SDL's MMX kernel, >> 8 halves
    SurfaceAlpha,  // an RGB888 picture blended by the alpha mod: (s - d) * a >> 8, opaque
    Modulate,      // tinted, replacing the canvas: the generated kernels, / 255
    Over,          // tinted and blended: the generated kernels, / 255
};

struct Params {
    std::uint32_t alphaOr = 0;  // 0xff000000 for an RGB888 picture: opaque
    SDL_Color mod{255, 255, 255, 255};
};

constexpr std::uint32_t kAlpha = 0xff000000u;

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xffu); }

// A constant colour blended over: its channels already times its alpha.
struct Premultiplied {
    int c[4];  // b, g, r, a
    int inv;   // 255 - alpha
};

Premultiplied Premultiply(int b, int g, int r, int a) {
    return {{b * a / 255, g * a / 255, r * a / 255, a}, 255 - a};
}

std::uint32_t OverPixel(const Premultiplied& p, std::uint32_t d) {
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const int v = p.c[i] + p.inv * Channel(d, 8 * i) / 255;
        out |= static_cast<std::uint32_t>(v) << (8 * i);
    }
    return out;
}

std::uint32_t PixelAlphaPixel(std::uint32_t s, std::uint32_t d) {
    const int a = Channel(s, 24);
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        // The alpha channel's own weight is 255, not alpha.
        const int weight = i == 3 ? 255 : a;
        const int v = (Channel(s, 8 * i) * weight >> 8) + (Channel(d, 8 * i) * (255 - a) >> 8);
        out |= static_cast<std::uint32_t>(v) << (8 * i);
    }
    return out;
}

std::uint32_t SurfaceAlphaPixel(std::uint32_t s, std::uint32_t d, int a) {
    // SDL halves at exactly 128 (rounding down) and weighs by a / 256 otherwise.
    if (a == 128) {
        return ((((s & 0xfefefeu) + (d & 0xfefefeu)) >> 1) + (s & d & 0x010101u)) | kAlpha;
    }
    std::uint32_t out = kAlpha;
    for (int i = 0; i < 3; ++i) {
        const int dc = Channel(d, 8 * i);
        const int v = dc + ((Channel(s, 8 * i) - dc) * a >> 8);
        out |= static_cast<std::uint32_t>(v) << (8 * i);
    }
    return out;
}

std::uint32_t ModulatePixel(std::uint32_t s, const Params& p) {
    s |= p.alphaOr;
    const int m[4] = {p.mod.b, p.mod.g, p.mod.r, p.mod.a};
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        out |= static_cast<std::uint32_t>(Channel(s, 8 * i) * m[i] / 255) << (8 * i);
    }
    return out;
}

std::uint32_t OverModulatedPixel(std::uint32_t s, std::uint32_t d, const Params& p) {
    const std::uint32_t m = ModulatePixel(s, p);
    return OverPixel(Premultiply(Channel(m, 0), Channel(m, 8), Channel(m, 16), Channel(m, 24)), d);
}

// One pixel the scalar way: the tail of an SSE2 row, or the whole row without SSE2.
template <Row R>
std::uint32_t BlitPixel(const Params& p, std::uint32_t s, std::uint32_t d) {
    if constexpr (R == Row::Copy) return s;
    if constexpr (R == Row::CopyOpaque) return s | kAlpha;
    if constexpr (R == Row::PixelAlpha) return PixelAlphaPixel(s, d);
    if constexpr (R == Row::SurfaceAlpha) return SurfaceAlphaPixel(s, d, p.mod.a);
    if constexpr (R == Row::Modulate) return ModulatePixel(s, p);
    if constexpr (R == Row::Over) return OverModulatedPixel(s, d, p);
}

#if defined(__SSE2__)

// Four pixels at a time, each unpacked to two registers of 16-bit b, g, r, a lanes.
__m128i Div255(__m128i x) {
    // Exactly x / 255 for every x up to 255 * 255.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

__m128i AlphaLanes(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

const __m128i kZero = _mm_setzero_si128();
const __m128i k255 = _mm_set1_epi16(255);
const __m128i kAlphaLane255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
const __m128i kAlpha4 = _mm_set1_epi32(static_cast<int>(kAlpha));

__m128i Lo(__m128i v) { return _mm_unpacklo_epi8(v, kZero); }
__m128i Hi(__m128i v) { return _mm_unpackhi_epi8(v, kZero); }

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// p + d * inv / 255 on one unpacked half.
__m128i OverHalf(__m128i p, __m128i inv, __m128i d) {
    return _mm_add_epi16(p, Div255(_mm_mullo_epi16(d, inv)));
}

__m128i PixelAlphaHalf(__m128i s, __m128i d) {
    const __m128i a = AlphaLanes(s);
    const __m128i srcPart = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, kAlphaLane255)), 8);
    const __m128i dstPart = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, k255)), 8);
    return _mm_add_epi16(srcPart, dstPart);
}

// SDL leaves a clear pixel and copies an opaque one, where the formula would not.
__m128i PixelAlpha4(__m128i s, __m128i d, __m128i clear, __m128i opaque) {
    const __m128i mixed =
        _mm_packus_epi16(PixelAlphaHalf(Lo(s), Lo(d)), PixelAlphaHalf(Hi(s), Hi(d)));
    return Select(clear, d, Select(opaque, s, mixed));
}

__m128i SurfaceAlphaHalf(__m128i s, __m128i d, __m128i a) {
    // Only the low byte of each lane counts, as in SDL's 8-bit add.
    const __m128i t = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), a), 8);
    return _mm_and_si128(_mm_add_epi16(t, d), k255);
}

__m128i SurfaceAlpha4(__m128i s, __m128i d, int alpha) {
    if (alpha == 128) {
        const __m128i fe = _mm_set1_epi32(0xfefefe);
        const __m128i low = _mm_and_si128(_mm_and_si128(s, d), _mm_set1_epi32(0x010101));
        const __m128i half =
            _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(s, fe), _mm_and_si128(d, fe)), 1);
        return _mm_or_si128(_mm_add_epi32(half, low), kAlpha4);
    }
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
    return _mm_or_si128(
        _mm_packus_epi16(SurfaceAlphaHalf(Lo(s), Lo(d), a), SurfaceAlphaHalf(Hi(s), Hi(d), a)),
        kAlpha4);
}

__m128i ModLanes(const Params& p) {
    return _mm_set_epi16(p.mod.a, p.mod.r, p.mod.g, p.mod.b, p.mod.a, p.mod.r, p.mod.g, p.mod.b);
}

__m128i OverModulatedHalf(__m128i s, __m128i d, __m128i mod) {
    const __m128i m = Div255(_mm_mullo_epi16(s, mod));
    const __m128i a = AlphaLanes(m);
    // The colour is weighed by the alpha, the alpha itself by 255 (that is, kept).
    const __m128i p = Div255(_mm_mullo_epi16(m, _mm_or_si128(a, kAlphaLane255)));
    return OverHalf(p, _mm_xor_si128(a, k255), d);
}

// Four pixels of a row; the untinted per-pixel blend is done in BlitRow4, by its fast cases.
template <Row R>
__m128i Blit4(const Params& p, __m128i s, __m128i d, __m128i mod) {
    if constexpr (R == Row::Copy || R == Row::CopyOpaque) return s;
    if constexpr (R == Row::SurfaceAlpha) return SurfaceAlpha4(s, d, p.mod.a);
    if constexpr (R == Row::Modulate) {
        return _mm_packus_epi16(Div255(_mm_mullo_epi16(Lo(s), mod)),
                                Div255(_mm_mullo_epi16(Hi(s), mod)));
    }
    if constexpr (R == Row::Over) {
        return _mm_packus_epi16(OverModulatedHalf(Lo(s), Lo(d), mod),
                                OverModulatedHalf(Hi(s), Hi(d), mod));
    }
}

// The SSE2 part of a row; returns how many pixels it did (a multiple of four).
template <Row R>
int BlitRow4(const Params& p, std::uint32_t* d, const std::uint32_t* s, int n) {
    const int n4 = n & ~3;
    const __m128i alphaOr = _mm_set1_epi32(static_cast<int>(p.alphaOr));
    const __m128i mod = ModLanes(p);
    for (int i = 0; i < n4; i += 4) {
        auto* dv = reinterpret_cast<__m128i*>(d + i);
        const __m128i sp =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), alphaOr);
        if constexpr (R == Row::PixelAlpha || R == Row::Over) {
            // Four clear source pixels leave the canvas as it is, under any tint; four
            // opaque ones untinted replace it.
            const __m128i a = _mm_and_si128(sp, kAlpha4);
            const __m128i clear = _mm_cmpeq_epi32(a, kZero);
            if (_mm_movemask_epi8(clear) == 0xffff) continue;
            if constexpr (R == Row::PixelAlpha) {
                const __m128i opaque = _mm_cmpeq_epi32(a, kAlpha4);
                _mm_storeu_si128(dv, _mm_movemask_epi8(opaque) == 0xffff
                                         ? sp
                                         : PixelAlpha4(sp, _mm_loadu_si128(dv), clear, opaque));
                continue;
            }
        }
        if constexpr (R != Row::PixelAlpha) {
            _mm_storeu_si128(dv, Blit4<R>(p, sp, _mm_loadu_si128(dv), mod));
        }
    }
    return n4;
}

#else

template <Row R>
int BlitRow4(const Params&, std::uint32_t*, const std::uint32_t*, int) {
    return 0;
}

#endif

void FillOverRow(const Premultiplied& c, std::uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i p = _mm_set_epi16(c.c[3], c.c[2], c.c[1], c.c[0], c.c[3], c.c[2], c.c[1], c.c[0]);
    const __m128i inv = _mm_set1_epi16(static_cast<short>(c.inv));
    for (; i + 4 <= n; i += 4) {
        auto* dv = reinterpret_cast<__m128i*>(d + i);
        const __m128i dp = _mm_loadu_si128(dv);
        _mm_storeu_si128(dv, _mm_packus_epi16(OverHalf(p, inv, Lo(dp)), OverHalf(p, inv, Hi(dp))));
    }
#endif
    for (; i < n; ++i) d[i] = OverPixel(c, d[i]);
}

template <Row R>
void BlitRow(const Params& p, std::uint32_t* d, const std::uint32_t* s, int n) {
    if constexpr (R == Row::Copy) {
        // Plain stores: the blends drawn next read these pixels straight back.
        std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    } else {
        for (int i = BlitRow4<R>(p, d, s, n); i < n; ++i) d[i] = BlitPixel<R>(p, s[i], d[i]);
    }
}

// The blitter SDL 2.26 picks for this copy, and so the rounding it gives.
Row RowFor(bool srcAlpha, SDL_Color mod, SDL_BlendMode blend) {
    const bool colourMod = (mod.r & mod.g & mod.b) != 255;
    const bool alphaMod = mod.a != 255;
    if (blend != SDL_BLENDMODE_BLEND) {
        if (colourMod || alphaMod) return Row::Modulate;
        return srcAlpha ? Row::Copy : Row::CopyOpaque;
    }
    if (colourMod) return Row::Over;
    if (srcAlpha) return alphaMod ? Row::Over : Row::PixelAlpha;
    return alphaMod ? Row::SurfaceAlpha : Row::CopyOpaque;
}

std::uint32_t* RowOf(PixelBlit::Pixels p, int x, int y) {
    return p.data + static_cast<std::ptrdiff_t>(y) * p.pitch + x;
}

}  // namespace

void PixelBlit::Fill(Pixels dst, SDL_Rect rect, SDL_Color c, SDL_BlendMode blend) {
    const SDL_Rect bounds{0, 0, dst.w, dst.h};
    SDL_Rect area;
    if (!dst.data || !SDL_IntersectRect(&rect, &bounds, &area)) return;
    if (blend != SDL_BLENDMODE_BLEND) {
        const std::uint32_t pixel = static_cast<std::uint32_t>(c.a) << 24 |
                                    static_cast<std::uint32_t>(c.r) << 16 |
                                    static_cast<std::uint32_t>(c.g) << 8 | c.b;
        for (int y = area.y; y < area.y + area.h; ++y) {
            std::uint32_t* row = RowOf(dst, area.x, y);
            std::fill(row, row + area.w, pixel);
        }
        return;
    }
    const Premultiplied p = Premultiply(c.b, c.g, c.r, c.a);
    for (int y = area.y; y < area.y + area.h; ++y) FillOverRow(p, RowOf(dst, area.x, y), area.w);
}

void PixelBlit::Copy(Pixels dst, int dx, int dy, Source src, SDL_Rect srcRect, SDL_Color mod,
                     SDL_BlendMode blend, SDL_Rect clip) {
    if (!dst.data || !src.data) return;
    // Cut the source rectangle to the picture, moving its corner on the canvas with it.
    if (srcRect.x < 0) {
        dx -= srcRect.x;
        srcRect.w += srcRect.x;
        srcRect.x = 0;
    }
    if (srcRect.y < 0) {
        dy -= srcRect.y;
        srcRect.h += srcRect.y;
        srcRect.y = 0;
    }
    srcRect.w = std::min(srcRect.w, src.w - srcRect.x);
    srcRect.h = std::min(srcRect.h, src.h - srcRect.y);
    const SDL_Rect placed{dx, dy, srcRect.w, srcRect.h};
    const SDL_Rect bounds{0, 0, dst.w, dst.h};
    SDL_Rect inDst;
    SDL_Rect area;
    if (!SDL_IntersectRect(&clip, &bounds, &inDst) || !SDL_IntersectRect(&placed, &inDst, &area)) {
        return;
    }
    const Row row = RowFor(src.alpha, mod, blend);
    Params params;
    params.alphaOr = src.alpha ? 0u : kAlpha;
    params.mod = mod;
    const int sx = srcRect.x + area.x - dx;
    const int sy = srcRect.y + area.y - dy;
    const auto rows = [&](auto blitRow) {
        for (int y = 0; y < area.h; ++y) {
            const std::uint32_t* s =
                src.data + static_cast<std::ptrdiff_t>(sy + y) * src.pitch + sx;
            blitRow(params, RowOf(dst, area.x, area.y + y), s, area.w);
        }
    };
    switch (row) {
        case Row::Copy: rows(BlitRow<Row::Copy>); break;
        case Row::CopyOpaque: rows(BlitRow<Row::CopyOpaque>); break;
        case Row::PixelAlpha: rows(BlitRow<Row::PixelAlpha>); break;
        case Row::SurfaceAlpha: rows(BlitRow<Row::SurfaceAlpha>); break;
        case Row::Modulate: rows(BlitRow<Row::Modulate>); break;
        case Row::Over: rows(BlitRow<Row::Over>); break;
    }
}

std::shared_ptr<const std::vector<std::uint32_t>> PixelBlit::Keep(const SDL_Surface& surface) {
    auto kept = std::make_shared<std::vector<std::uint32_t>>();
    kept->reserve(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface.pixels) +
            static_cast<std::ptrdiff_t>(y) * surface.pitch);
        kept->insert(kept->end(), row, row + surface.w);
    }
    return kept;
}

}  // namespace app
