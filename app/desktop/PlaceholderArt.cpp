#include "desktop/PlaceholderArt.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

std::uint32_t Fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // FNV's low bits mix poorly for short names: fold the high half in.
    return h ^ (h >> 15);
}

eng::Color FromHsv(float hue, float sat, float val) {
    const float c = val * sat;
    const float hp = hue / 60.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp) % 6) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    const float m = val - c;
    return {r + m, g + m, b + m, 1.0f};
}

void Fill(SDL_Renderer* r, eng::Rect rect, eng::Color c) {
    const SDL_Color s = ToSdlColor(c);
    if (s.a == 0) return;
    SDL_SetRenderDrawBlendMode(r, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
    const SDL_FRect f{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(r, &f);
}

}  // namespace

eng::Color PlaceholderArt::ColorFor(std::string_view sprite) {
    const std::uint32_t h = Fnv1a(sprite);
    const float hue = static_cast<float>(h % 360u);
    const float sat = 0.35f + static_cast<float>((h >> 9) % 40u) / 100.0f;   // 0.35..0.74
    const float val = 0.55f + static_cast<float>((h >> 17) % 40u) / 100.0f;  // 0.55..0.94
    return FromHsv(hue, sat, val);
}

void PlaceholderArt::Draw(SDL_Renderer* renderer, eng::Rect area, std::string_view sprite,
                          eng::Color tint) {
    const eng::Color base = ColorFor(sprite);
    const eng::Color body{base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a};
    Fill(renderer, area, body);

    // A darker frame shows where one sprite ends and the next begins.
    const float t = std::min({2.0f, area.w / 4.0f, area.h / 4.0f});
    if (t > 0.0f) {
        const eng::Color edge{body.r * 0.6f, body.g * 0.6f, body.b * 0.6f, body.a};
        Fill(renderer, {area.x, area.y, area.w, t}, edge);
        Fill(renderer, {area.x, area.y + area.h - t, area.w, t}, edge);
        Fill(renderer, {area.x, area.y + t, t, area.h - 2 * t}, edge);
        Fill(renderer, {area.x + area.w - t, area.y + t, t, area.h - 2 * t}, edge);
    }

    // The name, only where it fits whole: a clipped name would mislead.
    constexpr float kPad = 4.0f;
    const float lum = 0.299f * body.r + 0.587f * body.g + 0.114f * body.b;
    const eng::Color ink = lum > 0.55f ? eng::Color{0, 0, 0, 0.75f * tint.a}
                                       : eng::Color{1, 1, 1, 0.75f * tint.a};
    for (int size : {16, 11}) {
        const float room = area.w - 2 * kPad;
        if (room <= 0.0f) return;
        const auto& layout = text_.LayOut(sprite, size, 0.0f, ink, false);
        if (layout.lines.empty() || layout.lines.front().width > room ||
            layout.height() > area.h - 2 * kPad) {
            continue;
        }
        text_.DrawLayout(renderer, layout, {area.x + kPad, 0, room, 0},
                         area.y + kPad, size, eng::TextAlign::Left);
        return;
    }
}

}  // namespace app
