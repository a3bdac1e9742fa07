/*
 * Draws into a canvas of float colours with straight (not premultiplied) alpha and turns it into
 * an ARGB8888 surface at the end. Blend is the step that lays a colour on a pixel, weighted by a
 * coverage. The shape functions are independent of the canvas: they give a point's signed distance
 * to an outline in the units of their input, negative inside and positive outside. RegularPolygon
 * and Star only make corner lists, in the form Polygon takes.
 */
#include "desktop/PixelPainter.h"

#include <cstdint>
#include <numbers>

namespace app {

namespace {

float Dot(eng::Vec2 a, eng::Vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(eng::Vec2 a) { return std::sqrt(Dot(a, a)); }

// Rounds to nearest: 0.5 gives 127.5 + 0.5, so 128. The negated test also sends NaN to 0, which a
// plain c <= 0 would let through to the cast.
std::uint32_t Byte(float c) {
    if (!(c > 0.0f)) return 0;
    if (c >= 1.0f) return 255;
    return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

// A width or height below 1 becomes 1, so there is at least one pixel; all start fully clear.
PixelPainter::PixelPainter(int width, int height)
    : w_(std::max(1, width)),
      h_(std::max(1, height)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), eng::Color{0, 0, 0, 0}) {}

void PixelPainter::Blend(int x, int y, eng::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float sa = std::clamp(c.a, 0.0f, 1.0f) * std::clamp(coverage, 0.0f, 1.0f);
    // Past this point out is at least sa, so above zero, and the divisions below are defined even
    // on a clear pixel.
    if (sa <= 0.0f) return;
    eng::Color& d = px_[Index(x, y)];
    // What still shows of the old pixel. Opaque blue under red at coverage 0.5 gives keep 0.5 and
    // out 1, so half red, half blue. On a clear pixel keep is 0 and the colour comes out as c
    // itself, without darkening at soft edges.
    const float keep = d.a * (1.0f - sa);
    const float out = sa + keep;
    d.r = (c.r * sa + d.r * keep) / out;
    d.g = (c.g * sa + d.g * keep) / out;
    d.b = (c.b * sa + d.b * keep) / out;
    d.a = out;
}

// The caller owns the surface and frees it; null when SDL cannot create one.
SDL_Surface* PixelPainter::ToSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h_; ++y) {
        // The pitch is in bytes and may exceed w_ * 4, so each row's start is found from it.
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w_; ++x) {
            const eng::Color& c = px_[Index(x, y)];
            row[x] = (Byte(c.a) << 24) | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
        }
    }
    return s;
}

float PixelPainter::Circle(eng::Vec2 p, eng::Vec2 centre, float radius) {
    return Length(p - centre) - radius;
}

// Measures to a box shrunk by corner, then takes corner off again, which rounds the corners. With
// half 10 x 10 and corner 2, a point 12 right of the centre has qx 4 and qy -8, so 4 - 2 = 2
// outside.
float PixelPainter::Box(eng::Vec2 p, eng::Vec2 centre, eng::Vec2 half, float corner) {
    const float qx = std::fabs(p.x - centre.x) - half.x + corner;
    const float qy = std::fabs(p.y - centre.y) - half.y + corner;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

float PixelPainter::Capsule(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float radius) {
    const eng::Vec2 pa = p - a;
    const eng::Vec2 ba = b - a;
    const float len = Dot(ba, ba);
    // Where the nearest point lies along a to b, held to the ends. When a and b coincide it stays
    // 0 and the shape is a circle.
    const float h = len > 0.0f ? std::clamp(Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h) - radius;
}

float PixelPainter::Polygon(eng::Vec2 p, std::span<const eng::Vec2> v) {
    // Too few corners to enclose anything: every point counts as far outside.
    if (v.size() < 3) return 1e9f;
    // Holds the squared distance to the nearest edge so far, so one root at the end is enough.
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const eng::Vec2 e = v[j] - v[i];
        const eng::Vec2 w = p - v[i];
        const float len = Dot(e, e);
        const float t = len > 0.0f ? std::clamp(Dot(w, e) / len, 0.0f, 1.0f) : 0.0f;
        const eng::Vec2 b = w - e * t;
        d = std::min(d, Dot(b, b));
        // Crossing count by the even-odd rule.
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // One end is tested with >= and the other with <, so a corner exactly level with p is not
        // counted for both its edges. Each crossing flips the sign, and an odd number leaves it
        // negative: inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

std::vector<eng::Vec2> PixelPainter::RegularPolygon(eng::Vec2 centre, float radius, int corners,
                                                    float turnDegrees) {
    std::vector<eng::Vec2> points;
    const float turn = turnDegrees * std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < corners; ++i) {
        // With no turn the first corner lies at +x from the centre, and the rest go round towards
        // +y.
        const float a = turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                   static_cast<float>(corners);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

std::vector<eng::Vec2> PixelPainter::Star(eng::Vec2 centre, float outer, float inner, int points,
                                          float turnDegrees) {
    std::vector<eng::Vec2> corners;
    const float turn = turnDegrees * std::numbers::pi_v<float> / 180.0f;
    // Outer and inner corners alternate, half a point's angle apart: 5 points give 10 corners, 36
    // degrees each.
    for (int i = 0; i < 2 * points; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a =
            turn + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return corners;
}

}  // namespace app
