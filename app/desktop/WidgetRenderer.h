#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/AnimatorMotion.h"
#include "desktop/DrawList.h"
#include "desktop/PictureWarmer.h"
#include "desktop/ResourceRegistry.h"
#include "desktop/TextCache.h"
#include "desktop/TextPainter.h"
#include "desktop/TtfTextMeasurer.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace app {

// Draws the loaded scene onto a renderer whose output is the 720x1280 canvas. Roots are
// drawn in scene order, each tree depth first (parents under their children, later
// siblings on top), only objects active in the scene and only enabled widgets.
//
// A root with a Canvas component is a screen canvas: its objects are laid out by their
// rectangles (a transform position moves one from its place, which is how a shake
// shows). Every other root is a world object tree: an object's widgets fill a box of
// rect.w x rect.h canvas pixels times its world scale, turned by its world Euler z and
// centred on its world position; its rect.x and rect.y are not used. An object with an
// Animator shows its triggers as short motions.
class WidgetRenderer {
public:
    static constexpr int kCanvasWidth = 720;
    static constexpr int kCanvasHeight = 1280;

    // `assetsDir`: where sprite pictures are looked for (empty: placeholders only).
    WidgetRenderer(SDL_Renderer* renderer, std::string fontFile,
                   std::filesystem::path assetsDir = {});
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;
    ~WidgetRenderer();

    // Draws every scene object. The whole frame is recorded first and only where it
    // differs from the last one drawn is the canvas redrawn, so nothing else may draw
    // on it (or call Invalidate after). `frame` drives the caret's blink.
    void Draw(const eng::Engine& engine, std::uint64_t frame);
    // A message band across the top of the canvas, over everything, from the next Draw
    // on; `alpha` fades it, an empty text takes it away.
    void SetBanner(std::string_view text, float alpha);
    // Where Draw draws: a target texture of the renderer (nullptr: the renderer's own
    // output). The next Draw redraws all of it.
    void SetTarget(SDL_Texture* target);
    // The ARGB surface a software renderer draws on (nullptr: none known): the copies of
    // pictures whose pixels are kept are drawn onto it by the CPU, at a fraction of the
    // software renderer's cost. Not with a target texture.
    void DrawOnto(SDL_Surface* canvas) {
        canvas_ = canvas;
        invalid_ = true;
    }
    // The canvas lost what was on it (or someone drew over it): the next Draw redraws
    // all of it.
    void Invalidate() { invalid_ = true; }
    // The canvas areas the last Draw redrew (none: the picture did not change).
    const std::vector<SDL_Rect>& damage() const { return damage_; }
    const DrawList& shown() const { return shown_; }

    // The input field that was drawn focused by the last Draw (nullptr: none), which is
    // where typed text goes.
    eng::InputField* focusedField() const { return focused_.get(); }

    TextCache& textCache() { return cache_; }
    const PictureWarmer& warmer() const { return warmer_; }
    TextPainter& textPainter() { return painter_; }
    ResourceRegistry& resources() { return resources_; }

private:
    // How one object is placed: its box on the canvas and the turn and mirroring of
    // what it shows.
    struct Placement {
        eng::Rect box;
        float turnDegrees = 0.0f;  // counter-clockwise
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool sized = false;   // keeps its size frame after frame (laid out on a canvas)
        bool bleeds = false;  // fills the screen and is shaken: must still cover it
    };

    void DrawObject(const eng::GameObject& go, eng::Rect parentWorld, eng::Rect clip,
                    eng::Color inherited);
    void DrawWorldObject(const eng::GameObject& go, eng::Vec2 parentScale);
    // The animator's motion applied to a placement and a tint; false when nothing moves.
    bool ApplyMotion(const eng::GameObject& go, Placement& place, eng::Color& tint);
    void DrawGlow(const Placement& place, float glow);
    void DrawImage(const eng::Image& image, const Placement& place, eng::Color tint);
    void DrawSprite(std::string_view sprite, const Placement& place, float fill, eng::Color color);
    void DrawBleed(const ResourceRegistry::Sprite& sprite, eng::Rect box, SDL_Color c,
                   SDL_BlendMode blend);
    void DrawText(const eng::Text& text, eng::Rect world, eng::Color tint, float scale = 1.0f);
    void DrawSlider(const eng::Slider& slider, eng::Rect world, eng::Color tint);
    void DrawInputField(const eng::InputField& field, eng::Rect world, eng::Rect clip,
                        eng::Color tint);
    // `steady`: the same box frame after frame, worth a picture of its own.
    void Fill(eng::Rect r, eng::Color c, bool steady = false);
    void FillTurned(const Placement& place, float fill, eng::Color c);
    void SetClip(eng::Rect clip);
    void RecordBanner();

    SDL_Renderer* renderer_;
    TextCache cache_;
    TextPainter painter_;
    TtfTextMeasurer fit_{cache_};  // best-fit sizes, in the font they are drawn in
    ResourceRegistry resources_;
    AnimatorMotion motion_;
    PictureWarmer warmer_;
    SDL_Texture* white_ = nullptr;  // one white pixel, for plain boxes that turn
    std::uint64_t whiteId_ = 0;
    bool software_ = false;  // drawing on the CPU: smoothing costs
    SDL_Texture* target_ = nullptr;
    SDL_Surface* canvas_ = nullptr;
    DrawList list_;   // the frame being recorded
    DrawList shown_;  // the frame on the canvas
    std::vector<SDL_Rect> damage_;
    bool invalid_ = true;
    std::string banner_;
    float bannerAlpha_ = 0.0f;
    std::uint64_t frame_ = 0;
    double now_ = 0.0;
    eng::Ref<eng::InputField> focused_;
    eng::Rect clip_{};  // the clip being recorded under
};

}  // namespace app
