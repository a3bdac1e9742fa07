#include "desktop/WidgetRenderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/PlaceholderArt.h"
#include "platform/Canvas.h"
#include "platform/HitTest.h"
#include "platform/View.h"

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

// What the glow of a glowing object looks like, and how far it reaches past the object.
constexpr eng::Color kGlowColour{1.0f, 0.78f, 0.32f, 0.75f};
constexpr float kGlowReach = 0.35f;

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

WidgetRenderer::WidgetRenderer(SDL_Renderer* renderer, std::string fontFile,
                               std::filesystem::path assetsDir)
    : renderer_(renderer),
      cache_(renderer, std::move(fontFile)),
      painter_(cache_),
      resources_(renderer, std::move(assetsDir), &cache_) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 pixel = 0xffffffffu;
        SDL_UpdateTexture(white_, nullptr, &pixel, 4);
        whiteId_ = DrawList::NewTextureId();
    }
}

WidgetRenderer::~WidgetRenderer() {
    if (white_) SDL_DestroyTexture(white_);
}

void WidgetRenderer::Draw(const eng::Engine& engine, std::uint64_t frame) {
    frame_ = frame;
    now_ = engine.time();
    focused_ = {};
    cache_.BeginFrame();
    resources_.BeginFrame();
    list_.Clear();
    clip_ = kNoClip;
    for (const eng::GameObject* root : engine.roots()) {
        if (!root->IsAlive() || !root->activeInHierarchy()) continue;
        if (root->GetComponent<eng::Canvas>()) {
            DrawObject(*root, {0, 0, 0, 0}, kNoClip, kWhite);
        } else {
            DrawWorldObject(*root, {1.0f, 1.0f});
        }
    }
    list_.SetClip(nullptr);
    RecordBanner();

    // Only where this frame differs from the one on the canvas.
    damage_ = invalid_ ? std::vector<SDL_Rect>{{0, 0, kCanvasWidth, kCanvasHeight}}
                       : DrawList::Damage(shown_, list_, kCanvasWidth, kCanvasHeight);
    invalid_ = false;
    if (!damage_.empty()) {
        SDL_Texture* before = SDL_GetRenderTarget(renderer_);
        if (target_) SDL_SetRenderTarget(renderer_, target_);
        SDL_Surface* cpu = target_ ? nullptr : canvas_;
        for (const SDL_Rect& area : damage_) list_.Replay(renderer_, area, {0, 0, 0, 255}, cpu);
        if (target_) SDL_SetRenderTarget(renderer_, before);
    }
    // A frame that redrew little has time for a picture a coming break will show.
    long long redrawn = 0;
    for (const SDL_Rect& r : damage_) redrawn += static_cast<long long>(r.w) * r.h;
    if (redrawn * 4 < static_cast<long long>(kCanvasWidth) * kCanvasHeight) {
        warmer_.WarmOne(resources_);
    }
    std::swap(shown_, list_);
}

void WidgetRenderer::SetTarget(SDL_Texture* target) {
    target_ = target;
    invalid_ = true;
}

bool WidgetRenderer::ApplyMotion(const eng::GameObject& go, Placement& place, eng::Color& tint) {
    const auto* animator = EnabledComponent<eng::Animator>(go);
    if (!animator) return false;
    const AnimatorMotion::Pose pose = motion_.Sample(*animator, now_);
    if (pose.Still()) return false;
    // The glow stays round the object's place while it moves, and keeps one size.
    if (pose.glow > 0.0f) DrawGlow(place, pose.glow);
    eng::Rect& b = place.box;
    const float w = b.w * pose.scale;
    const float h = b.h * pose.scale;
    b = {b.x + (b.w - w) / 2.0f + pose.offset.x, b.y + (b.h - h) / 2.0f + pose.offset.y, w, h};
    place.turnDegrees += pose.turnDegrees;
    tint = Mul(tint, pose.tint);
    return true;
}

void WidgetRenderer::DrawGlow(const Placement& place, float glow) {
    const eng::Rect& b = place.box;
    const eng::Rect around{b.x - b.w * kGlowReach, b.y - b.h * kGlowReach,
                           b.w * (1.0f + 2.0f * kGlowReach), b.h * (1.0f + 2.0f * kGlowReach)};
    eng::Color c = kGlowColour;
    c.a *= Clamp01(glow);
    DrawSprite(PlaceholderArt::kGlowSprite, {around, 0.0f, SDL_FLIP_NONE, place.sized}, 1.0f, c);
}

void WidgetRenderer::DrawObject(const eng::GameObject& go, eng::Rect parentWorld, eng::Rect clip,
                                eng::Color inherited) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    // A canvas object sits at its rectangle; its transform moves it from there (a shake).
    const eng::Vec3 moved = go.transform.localPosition;
    const float dx = moved.x * eng::kPixelsPerUnit;
    const float dy = -moved.y * eng::kPixelsPerUnit;
    eng::Rect world{parentWorld.x + go.rect.x + dx, parentWorld.y + go.rect.y + dy, go.rect.w,
                    go.rect.h};
    if (!Finite(world)) return;
    // A picture filling the screen reaches past it by its shake, so no edge of it comes
    // into view, as on a phone such pictures reach past the screen.
    const bool bleeds = (dx != 0.0f || dy != 0.0f) && world.x - dx <= 0.0f &&
                        world.y - dy <= 0.0f && world.x - dx + world.w >= kCanvasWidth &&
                        world.y - dy + world.h >= kCanvasHeight;

    // A button shows its state on its own picture, or, when it has none (a bare
    // full-screen button), on its children's.
    eng::Color own = inherited;
    eng::Color forChildren = kWhite;
    if (const auto* button = EnabledComponent<eng::Button>(go)) {
        const eng::Color tint = ButtonTint(*button);
        own = Mul(inherited, tint);
        if (!EnabledComponent<eng::Image>(go)) forChildren = tint;
    }

    Placement place{world};
    place.sized = true;  // a shake moves it, at its own size
    place.bleeds = bleeds;
    if (ApplyMotion(go, place, own)) {
        world = place.box;
        place.sized = false;  // moving for a moment: not worth a copy at each size
    }

    for (const auto& c : go.components()) {
        if (!c->IsAlive() || !c->enabled()) continue;
        const eng::Component* comp = c.get();
        if (auto* image = dynamic_cast<const eng::Image*>(comp)) {
            DrawImage(*image, place, own);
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
        childClip = eng::HitTest::Intersect(clip, world);
        if (childClip.w <= 0.0f || childClip.h <= 0.0f) return;
        SetClip(childClip);
    }
    for (const eng::GameObject* child : go.children()) {
        DrawObject(*child, world, childClip, forChildren);
    }
    if (!(childClip == clip)) SetClip(clip);
}

void WidgetRenderer::SetClip(eng::Rect clip) {
    clip_ = clip;
    if (clip == kNoClip) {
        list_.SetClip(nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(std::max(clip.x, -1.0f)));
    const int y0 = static_cast<int>(std::floor(std::max(clip.y, -1.0f)));
    const int x1 = static_cast<int>(std::ceil(std::min(clip.x + clip.w, kCanvasWidth + 1.0f)));
    const int y1 = static_cast<int>(std::ceil(std::min(clip.y + clip.h, kCanvasHeight + 1.0f)));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    list_.SetClip(&r);
}

void WidgetRenderer::DrawWorldObject(const eng::GameObject& go, eng::Vec2 parentScale) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    const eng::Vec3 local = go.transform.localScale;
    const eng::Vec2 scale{parentScale.x * local.x, parentScale.y * local.y};
    const bool shows =
        std::any_of(go.components().begin(), go.components().end(), [](const auto& c) {
            return c->IsAlive() && c->enabled() &&
                   (dynamic_cast<const eng::Image*>(c.get()) ||
                    dynamic_cast<const eng::Text*>(c.get()) ||
                    dynamic_cast<const eng::Slider*>(c.get()));
        });
    if (shows) {
        const eng::Vec2 centre = eng::WorldToCanvas(go.WorldPosition());
        const float w = go.rect.w * std::fabs(scale.x);
        const float h = go.rect.h * std::fabs(scale.y);
        Placement place{{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h}, go.WorldEulerZ()};
        int flip = SDL_FLIP_NONE;
        if (scale.x < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
        if (scale.y < 0.0f) flip |= SDL_FLIP_VERTICAL;
        place.flip = static_cast<SDL_RendererFlip>(flip);
        // Off the canvas, however it is turned: nothing to draw.
        const float reach = std::hypot(w, h) / 2.0f;
        const bool visible = Finite(place.box) && std::isfinite(place.turnDegrees) &&
                             centre.x + reach >= 0.0f && centre.x - reach <= kCanvasWidth &&
                             centre.y + reach >= 0.0f && centre.y - reach <= kCanvasHeight;
        if (visible) {
            eng::Color tint = kWhite;
            ApplyMotion(go, place, tint);
            for (const auto& c : go.components()) {
                if (!c->IsAlive() || !c->enabled()) continue;
                const eng::Component* comp = c.get();
                if (auto* image = dynamic_cast<const eng::Image*>(comp)) {
                    DrawImage(*image, place, tint);
                } else if (auto* text = dynamic_cast<const eng::Text*>(comp)) {
                    // Texts stay upright: a turned line of text is not worth its cost.
                    DrawText(*text, place.box, tint, std::fabs(scale.y));
                } else if (auto* slider = dynamic_cast<const eng::Slider*>(comp)) {
                    DrawSlider(*slider, place.box, tint);
                }
            }
        }
    }
    for (const eng::GameObject* child : go.children()) DrawWorldObject(*child, scale);
}

void WidgetRenderer::Fill(eng::Rect r, eng::Color c, bool steady) {
    if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
    const SDL_Color s = ToSdlColor(c);
    if (s.a == 0) return;
    // Blending costs the software renderer ~25x a plain fill: opaque fills skip it, and
    // steady see-through ones are copied from a picture of their colour.
    if (software_ && steady && s.a < 255) {
        const int w = static_cast<int>(std::lround(r.w));
        const int h = static_cast<int>(std::lround(r.h));
        if (w == r.w && h == r.h) {
            const ResourceRegistry::Sprite& swatch = resources_.Swatch(w, h, s);
            if (swatch.texture) {
                const SDL_Rect src{0, 0, w, h};
                const DrawList::Pixels pixels = swatch.View();
                list_.Copy(swatch.texture, swatch.id, &src, {r.x, r.y, r.w, r.h},
                           {255, 255, 255, s.a}, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear, &pixels);
                return;
            }
        }
    }
    list_.Fill({r.x, r.y, r.w, r.h}, s);
}

void WidgetRenderer::FillTurned(const Placement& place, float fill, eng::Color c) {
    eng::Rect area = place.box;
    area.w *= fill;
    if (place.turnDegrees == 0.0f || !white_) {
        Fill(area, c, place.sized && fill == 1.0f);
        return;
    }
    if (!(area.w > 0.0f) || !(area.h > 0.0f)) return;
    const SDL_Color s = ToSdlColor(c);
    if (s.a == 0) return;
    const SDL_FRect dst{area.x, area.y, area.w, area.h};
    const SDL_FPoint pivot{place.box.w / 2.0f, place.box.h / 2.0f};
    list_.CopyEx(white_, whiteId_, nullptr, dst, s, SDL_BLENDMODE_BLEND, -place.turnDegrees, pivot,
                 SDL_FLIP_NONE, SDL_ScaleModeLinear);
}

void WidgetRenderer::DrawImage(const eng::Image& image, const Placement& place, eng::Color tint) {
    float fill = 1.0f;
    if (image.type == eng::ImageType::Filled) fill = Clamp01(image.fillAmount);
    if (!(place.box.w * fill > 0.0f) || !(place.box.h > 0.0f)) return;
    const eng::Color color = Mul(image.color, tint);
    if (ChannelByte(color.a) == 0) return;
    if (image.sprite.empty()) {
        if (!place.bleeds) {
            FillTurned(place, fill, color);
        } else {
            const eng::Rect& b = place.box;
            const float mx = std::fabs(b.x);
            const float my = std::fabs(b.y);
            Placement grown = place;
            grown.box = {b.x - mx, b.y - my, b.w + 2 * mx, b.h + 2 * my};
            FillTurned(grown, fill, color);
        }
    } else {
        DrawSprite(image.sprite, place, fill, color);
    }
}

void WidgetRenderer::DrawSprite(std::string_view name, const Placement& place, float fill,
                                eng::Color color) {
    // Canvas pictures keep their size: they are copied from a copy at that size. World
    // objects change size as they fly and turn; they are scaled as they are drawn.
    const bool still = place.turnDegrees == 0.0f && place.flip == SDL_FLIP_NONE && place.sized;
    SDL_Color c = ToSdlColor(color);
    if (c.a == 0) return;
    // A coloured tint is made part of the copy (a button's colour, its pressed or dimmed
    // look), its alpha too: the software renderer tints every pixel of every copy several
    // times slower than it copies. A fade alone (white, its alpha changing frame by
    // frame) is baked only into small pictures on the software renderer, where a copy
    // per step costs next to nothing; a large one fading stays a modulation.
    constexpr float kSmallFadeArea = 128.0f * 128.0f;
    const bool coloured = c.r != 255 || c.g != 255 || c.b != 255;
    const bool smallFade = software_ && c.a < 255 && place.box.w * place.box.h <= kSmallFadeArea;
    const bool bake = still && (coloured || smallFade);
    const SDL_Color white{255, 255, 255, 255};
    constexpr float kThingArea = 64.0f * 64.0f;  // smaller pictures are never a thing's look
    if (still && place.box.w * place.box.h >= kThingArea) {
        warmer_.Noticed(name, static_cast<int>(std::lround(place.box.w)),
                        static_cast<int>(std::lround(place.box.h)));
    }
    const ResourceRegistry::Sprite& sprite =
        still ? resources_.Sized(name, static_cast<int>(std::lround(place.box.w)),
                                 static_cast<int>(std::lround(place.box.h)), bake ? c : white)
              : resources_.Get(name);
    if (!sprite.texture) {
        FillTurned(place, fill, color);
        return;
    }
    if (bake && sprite.texture != resources_.Get(name).texture) c = white;
    // Art is tinted by the image colour, multiplied.
    const SDL_BlendMode blend =
        sprite.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // A filled image shows the left part of its picture.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(sprite.w * fill))), sprite.h};
    const SDL_FRect dst{place.box.x, place.box.y, place.box.w * fill, place.box.h};
    if (place.turnDegrees == 0.0f && place.flip == SDL_FLIP_NONE) {
        // What changes size as it moves is scaled afresh every frame; on the software
        // renderer smoothing would make that several times dearer, for a moment's look.
        const SDL_ScaleMode scale =
            software_ && !still ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        const DrawList::Pixels pixels = sprite.View();
        list_.CopySpans(sprite.texture, sprite.id, sprite.spans, src, dst, c, blend, scale,
                        &pixels);
        if (place.bleeds && still && fill == 1.0f) DrawBleed(sprite, place.box, c, blend);
        return;
    }
    // The game turns counter-clockwise, SDL clockwise (its y runs down). Turning pieces
    // spin too fast for smoothing to show, and it would triple their cost.
    const SDL_FPoint pivot{place.box.w / 2.0f, place.box.h / 2.0f};
    double angle = -place.turnDegrees;
    if (software_) {
        // A pose seen before (a swing's, a spinning piece's) is copied from its turned
        // picture.
        angle = ResourceRegistry::kTurnStep * std::round(angle / ResourceRegistry::kTurnStep);
        const ResourceRegistry::Turn turn =
            resources_.Turned(sprite, src, {dst.w, dst.h}, angle, pivot, place.flip);
        if (turn.sprite) {
            const ResourceRegistry::Sprite& t = *turn.sprite;
            const DrawList::Pixels pixels = t.View();
            list_.CopySpans(t.texture, t.id, t.spans, {0, 0, t.w, t.h},
                            {dst.x - turn.at.x, dst.y - turn.at.y, static_cast<float>(t.w),
                             static_cast<float>(t.h)},
                            c, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest, &pixels);
            return;
        }
    }
    list_.CopyEx(sprite.texture, sprite.id, &src, dst, c, blend, angle, pivot, place.flip,
                 SDL_ScaleModeNearest);
}

void WidgetRenderer::DrawBleed(const ResourceRegistry::Sprite& sprite, eng::Rect box, SDL_Color c,
                               SDL_BlendMode blend) {
    // The strips its shake bares are covered by its own edges once more, at its own
    // size: a picture grown by the shake would be scaled, many times the cost, for a
    // difference of a few pixels that lasts a moment.
    const DrawList::Pixels pixels = sprite.View();
    const int left = static_cast<int>(std::ceil(std::max(0.0f, box.x)));
    const int top = static_cast<int>(std::ceil(std::max(0.0f, box.y)));
    const int right = static_cast<int>(std::ceil(std::max(0.0f, kCanvasWidth - box.x - box.w)));
    const int bottom = static_cast<int>(std::ceil(std::max(0.0f, kCanvasHeight - box.y - box.h)));
    const int across[3][2] = {{0, left}, {0, sprite.w}, {sprite.w - right, right}};
    const int down[3][2] = {{0, top}, {0, sprite.h}, {sprite.h - bottom, bottom}};
    const float at[3] = {box.x - static_cast<float>(left), box.x, box.x + box.w};
    const float atY[3] = {box.y - static_cast<float>(top), box.y, box.y + box.h};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1) continue;
            const int w = across[i][1];
            const int h = down[j][1];
            if (w <= 0 || h <= 0 || w > sprite.w || h > sprite.h) continue;
            const SDL_Rect src{across[i][0], down[j][0], w, h};
            list_.Copy(sprite.texture, sprite.id, &src,
                       {at[i], atY[j], static_cast<float>(w), static_cast<float>(h)}, c, blend,
                       SDL_ScaleModeLinear, &pixels);
        }
    }
}

void WidgetRenderer::DrawText(const eng::Text& text, eng::Rect world, eng::Color tint,
                              float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    const eng::TextMeasurer::Fit fit = fit_.FitText(text, world.w / scale, world.h / scale);
    int size = fit.size;
    if (scale != 1.0f) {
        size = static_cast<int>(std::lround(static_cast<float>(size) * std::min(scale, 50.0f)));
        if (size < TextCache::kMinSize) return;  // too small to read
    }
    if (fit.fits) {
        painter_.Draw(list_, world, text.text, size, Mul(text.color, tint), text.align);
        return;
    }
    // Too long even at its smallest: what does not fit its box is cut off, not spilt
    // over its neighbours.
    const eng::Rect outer = clip_;
    const float x0 = std::max(outer.x, world.x);
    const float y0 = std::max(outer.y, world.y);
    const eng::Rect inner{x0, y0, std::min(outer.x + outer.w, world.x + world.w) - x0,
                          std::min(outer.y + outer.h, world.y + world.h) - y0};
    if (!(inner.w > 0.0f) || !(inner.h > 0.0f)) return;
    SetClip(inner);
    painter_.Draw(list_, world, text.text, size, Mul(text.color, tint), text.align);
    SetClip(outer);
}

void WidgetRenderer::DrawSlider(const eng::Slider& slider, eng::Rect world, eng::Color tint) {
    Fill(world, Mul({0.12f, 0.12f, 0.15f, 0.85f}, tint), true);
    eng::Rect fill = world;
    fill.w *= Clamp01(slider.normalizedValue());
    Fill(fill, Mul({0.36f, 0.78f, 0.38f, 1.0f}, tint));
}

void WidgetRenderer::DrawInputField(const eng::InputField& field, eng::Rect world, eng::Rect clip,
                                    eng::Color tint) {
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

    const eng::Rect textClip = eng::HitTest::Intersect(inner, clip);
    if (textClip.w > 0.0f && textClip.h > 0.0f) {
        SetClip(textClip);
        const float top = world.y + (world.h - layout.height()) / 2.0f;
        painter_.DrawLayout(list_, layout, inner, top, size,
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

void WidgetRenderer::SetBanner(std::string_view text, float alpha) {
    banner_.assign(text);
    bannerAlpha_ = alpha;
}

void WidgetRenderer::RecordBanner() {
    const std::string_view text = banner_;
    const float alpha = bannerAlpha_;
    if (text.empty() || !(alpha > 0.0f)) return;
    constexpr int kSize = 28;
    constexpr float kPad = 20.0f;
    const eng::Color ink{1.0f, 1.0f, 1.0f, alpha};
    const auto& layout = painter_.LayOut(text, kSize, kCanvasWidth - 2 * kPad, ink, false);
    const float h = layout.height() + 2 * kPad;
    Fill({0, 0, static_cast<float>(kCanvasWidth), h}, {0.55f, 0.08f, 0.08f, alpha});
    painter_.DrawLayout(list_, layout, {kPad, kPad, kCanvasWidth - 2 * kPad, h}, kPad, kSize,
                        eng::TextAlign::Center);
}

}  // namespace app
