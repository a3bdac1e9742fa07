#include "desktop/WidgetRenderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/HitTest.h"

namespace app {

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
// How a button's own picture looks held down, and while it does not take clicks.
constexpr eng::Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr eng::Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr float kHuge = 1e9f;
constexpr eng::Rect kNoClip{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};

eng::Color Mul(eng::Color a, eng::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool Finite(eng::Rect r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN: 0

template <class T>
const T* EnabledComponent(const eng::GameObject& go) {
    for (const auto& c : go.components()) {
        if (!c->IsAlive() || !c->enabled()) continue;
        if (auto* t = dynamic_cast<const T*>(c.get())) return t;
    }
    return nullptr;
}

eng::Color ButtonTint(const eng::Button& button) {
    if (!button.interactable) return kDisabledTint;
    return button.pressed ? kPressedTint : kWhite;
}

}  // namespace

WidgetRenderer::WidgetRenderer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer),
      cache_(renderer, std::move(fontFile)),
      painter_(cache_),
      art_(painter_) {}

void WidgetRenderer::Draw(const eng::Engine& engine, std::uint64_t frame) {
    frame_ = frame;
    focused_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const eng::GameObject* root : engine.roots()) {
        DrawObject(*root, {0, 0, 0, 0}, kNoClip, kWhite);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void WidgetRenderer::DrawObject(const eng::GameObject& go, eng::Rect parentWorld,
                                eng::Rect clip, eng::Color inherited) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    const eng::Rect world{parentWorld.x + go.rect.x, parentWorld.y + go.rect.y, go.rect.w,
                          go.rect.h};
    if (!Finite(world)) return;

    // A button shows its state on its own picture, or, when it has none (a bare
    // full-screen button), on its children's.
    eng::Color own = inherited;
    eng::Color forChildren = kWhite;
    if (const auto* button = EnabledComponent<eng::Button>(go)) {
        const eng::Color tint = ButtonTint(*button);
        own = Mul(inherited, tint);
        if (!EnabledComponent<eng::Image>(go)) forChildren = tint;
    }

    for (const auto& c : go.components()) {
        if (!c->IsAlive() || !c->enabled()) continue;
        const eng::Component* comp = c.get();
        if (auto* image = dynamic_cast<const eng::Image*>(comp)) {
            DrawImage(*image, world, own);
        } else if (auto* text = dynamic_cast<const eng::Text*>(comp)) {
            DrawText(*text, world, own);
        } else if (auto* slider = dynamic_cast<const eng::Slider*>(comp)) {
            DrawSlider(*slider, world, own);
        } else if (auto* field = dynamic_cast<const eng::InputField*>(comp)) {
            DrawInputField(*field, world, clip, own);
        }
    }

    if (go.children().empty()) return;
    eng::Rect childClip = clip;
    if (EnabledComponent<eng::ScrollView>(go)) {
        childClip = HitTest::Intersect(clip, world);
        if (childClip.w <= 0.0f || childClip.h <= 0.0f) return;
        SetClip(childClip);
    }
    for (const eng::GameObject* child : go.children()) {
        DrawObject(*child, world, childClip, forChildren);
    }
    if (!(childClip == clip)) SetClip(clip);
}

void WidgetRenderer::SetClip(eng::Rect clip) {
    if (clip == kNoClip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(std::max(clip.x, -1.0f)));
    const int y0 = static_cast<int>(std::floor(std::max(clip.y, -1.0f)));
    const int x1 = static_cast<int>(std::ceil(std::min(clip.x + clip.w, kCanvasWidth + 1.0f)));
    const int y1 = static_cast<int>(std::ceil(std::min(clip.y + clip.h, kCanvasHeight + 1.0f)));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void WidgetRenderer::Fill(eng::Rect r, eng::Color c) {
    if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
    const SDL_Color s = ToSdlColor(c);
    if (s.a == 0) return;
    // Blending costs the software renderer ~25x a plain fill: opaque fills skip it.
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    const SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &f);
}

void WidgetRenderer::DrawImage(const eng::Image& image, eng::Rect world, eng::Color tint) {
    eng::Rect area = world;
    if (image.type == eng::ImageType::Filled) area.w *= Clamp01(image.fillAmount);
    if (!(area.w > 0.0f) || !(area.h > 0.0f)) return;
    const eng::Color color = Mul(image.color, tint);
    if (ChannelByte(color.a) == 0) return;
    if (image.sprite.empty()) {
        Fill(area, color);
    } else {
        art_.Draw(renderer_, area, image.sprite, color);
    }
}

void WidgetRenderer::DrawText(const eng::Text& text, eng::Rect world, eng::Color tint) {
    painter_.Draw(renderer_, world, text.text, text.fontSize, Mul(text.color, tint), text.align);
}

void WidgetRenderer::DrawSlider(const eng::Slider& slider, eng::Rect world, eng::Color tint) {
    Fill(world, Mul({0.12f, 0.12f, 0.15f, 0.85f}, tint));
    eng::Rect fill = world;
    fill.w *= Clamp01(slider.normalizedValue());
    Fill(fill, Mul({0.36f, 0.78f, 0.38f, 1.0f}, tint));
}

void WidgetRenderer::DrawInputField(const eng::InputField& field, eng::Rect world,
                                    eng::Rect clip, eng::Color tint) {
    // Fields without a picture of their own get a plain light box to type in.
    const eng::Image* image = EnabledComponent<eng::Image>(field.gameObject());
    float lum = 0.95f;
    if (image) {
        lum = 0.299f * image->color.r + 0.587f * image->color.g + 0.114f * image->color.b;
    } else {
        Fill(world, Mul({0.95f, 0.95f, 0.95f, 0.95f}, tint));
    }
    const eng::Color ink = lum > 0.5f ? eng::Color{0.1f, 0.1f, 0.12f, 1} : kWhite;

    constexpr float kPad = 10.0f;
    const int size = std::clamp(static_cast<int>(world.h * 0.5f), 12, 64);
    const std::string shown = field.DisplayText();
    const bool placeholder = shown.empty();
    const std::string& s = placeholder ? field.placeholder : shown;
    eng::Color color = Mul(ink, tint);
    if (placeholder) color.a *= 0.5f;

    const eng::Rect inner{world.x + kPad, world.y, std::max(0.0f, world.w - 2 * kPad), world.h};
    const auto& layout = painter_.LayOut(s, size, 0.0f, color, false);
    const float width = layout.lines.empty() ? 0.0f : layout.lines.front().width;
    // The end of what is typed stays in view once it is longer than the box.
    const bool overflow = !placeholder && width > inner.w;
    const float textWidth = placeholder ? 0.0f : width;

    const eng::Rect textClip = HitTest::Intersect(inner, clip);
    if (textClip.w > 0.0f && textClip.h > 0.0f) {
        SetClip(textClip);
        const float top = world.y + (world.h - layout.height()) / 2.0f;
        painter_.DrawLayout(renderer_, layout, inner, top, size,
                            overflow ? eng::TextAlign::Right : eng::TextAlign::Left);
        SetClip(clip);
    }

    if (field.focused && field.interactable) {
        focused_ = eng::Ref<eng::InputField>(const_cast<eng::InputField*>(&field));
        if ((frame_ / 30) % 2 == 0) {
            const float x = overflow ? inner.x + inner.w : inner.x + textWidth;
            const float h = static_cast<float>(layout.lineHeight);
            Fill({x + 1.0f, world.y + (world.h - h) / 2.0f, 2.0f, h}, Mul(ink, tint));
        }
    }
}

void WidgetRenderer::DrawBanner(std::string_view text, float alpha) {
    if (text.empty() || !(alpha > 0.0f)) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    constexpr int kSize = 28;
    constexpr float kPad = 20.0f;
    const eng::Color ink{1.0f, 1.0f, 1.0f, alpha};
    const auto& layout =
        painter_.LayOut(text, kSize, kCanvasWidth - 2 * kPad, ink, false);
    const float h = layout.height() + 2 * kPad;
    Fill({0, 0, static_cast<float>(kCanvasWidth), h}, {0.55f, 0.08f, 0.08f, alpha});
    painter_.DrawLayout(renderer_, layout, {kPad, kPad, kCanvasWidth - 2 * kPad, h}, kPad, kSize,
                        eng::TextAlign::Center);
}

}  // namespace app
