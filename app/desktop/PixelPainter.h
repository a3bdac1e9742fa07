#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace app {

// A small raster for drawing placeholder art once, on the CPU: shapes are given as signed
// distance functions in pixels (negative inside), which gives soft one-pixel edges,
// outlines and glows from the same description. Colours are straight (not premultiplied)
// floats; the result becomes an ARGB surface.
class PixelPainter {
public:
    // The pixels a fill may touch; everything by default.
    struct Bounds {
        int x0 = 0;
        int y0 = 0;
        int x1 = 1 << 30;
        int y1 = 1 << 30;
    };

    PixelPainter(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    eng::Color At(int x, int y) const { return px_[Index(x, y)]; }

    // Lays `c` over pixel (x, y), `coverage` of it (0..1).
    void Blend(int x, int y, eng::Color c, float coverage);

    // Where sdf(p) < 0, in the colour colourAt(p, distance). p is a pixel centre.
    template <class Sdf, class Shade>
    void FillShaded(const Sdf& sdf, const Shade& colourAt, Bounds b = {}) {
        Visit(b, [&](int x, int y, eng::Vec2 p) {
            const float d = sdf(p);
            const float cover = Cover(d);
            if (cover > 0.0f) Blend(x, y, colourAt(p, d), cover);
        });
    }
    template <class Sdf>
    void Fill(const Sdf& sdf, eng::Color c, Bounds b = {}) {
        FillShaded(
            sdf, [c](eng::Vec2, float) { return c; }, b);
    }
    // A band `width` pixels wide just inside the shape's edge.
    template <class Sdf>
    void Stroke(const Sdf& sdf, float width, eng::Color c, Bounds b = {}) {
        Fill([&](eng::Vec2 p) { return std::fabs(sdf(p) + width / 2.0f) - width / 2.0f; }, c, b);
    }
    // A light fading out over `radius` pixels outside the shape.
    template <class Sdf>
    void Glow(const Sdf& sdf, float radius, eng::Color c, Bounds b = {}) {
        Visit(b, [&](int x, int y, eng::Vec2 p) {
            const float d = sdf(p);
            if (d <= 0.0f || d >= radius) return;
            const float t = 1.0f - d / radius;
            Blend(x, y, c, t * t);
        });
    }
    // Calls f(x, y, pixel) for every pixel, to paint it directly.
    template <class F>
    void ForEach(const F& f) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) f(x, y, px_[Index(x, y)]);
        }
    }

    // A new ARGB8888 surface of the pixels (the caller frees it); nullptr when SDL cannot
    // make one.
    SDL_Surface* ToSurface() const;

    // Distances, in pixels.
    static float Circle(eng::Vec2 p, eng::Vec2 centre, float radius);
    static float Box(eng::Vec2 p, eng::Vec2 centre, eng::Vec2 half, float corner = 0.0f);
    static float Capsule(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float radius);
    // Any simple polygon, either winding.
    static float Polygon(eng::Vec2 p, std::span<const eng::Vec2> points);
    // The corners of a regular polygon or a star (every other corner at `inner`).
    static std::vector<eng::Vec2> RegularPolygon(eng::Vec2 centre, float radius, int corners,
                                                 float turnDegrees);
    static std::vector<eng::Vec2> Star(eng::Vec2 centre, float outer, float inner, int points,
                                       float turnDegrees);

    // Coverage of a pixel whose centre lies `d` pixels from an edge.
    static float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

private:
    int Index(int x, int y) const { return y * w_ + x; }
    template <class F>
    void Visit(Bounds b, const F& f) {
        const int x0 = std::max(0, b.x0);
        const int y0 = std::max(0, b.y0);
        const int x1 = std::min(w_, b.x1);
        const int y1 = std::min(h_, b.y1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                f(x, y, eng::Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            }
        }
    }

    int w_;
    int h_;
    std::vector<eng::Color> px_;
};

}  // namespace app
