#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/PlaceholderArt.h"
#include "desktop/TextCache.h"
#include "desktop/TextPainter.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace app {

// Draws the loaded scene's widget tree onto a renderer whose output is the 720x1280
// canvas: objects in scene order (parents under their children, later siblings on top),
// only those active in the scene and only enabled widgets.
class WidgetRenderer {
public:
    static constexpr int kCanvasWidth = 720;
    static constexpr int kCanvasHeight = 1280;

    WidgetRenderer(SDL_Renderer* renderer, std::string fontFile);

    // Clears the canvas and draws every scene object. `frame` drives the caret's blink.
    void Draw(const eng::Engine& engine, std::uint64_t frame);
    // A message band across the top of the canvas, over everything; `alpha` fades it.
    void DrawBanner(std::string_view text, float alpha);

    // The input field that was drawn focused by the last Draw (nullptr: none), which is
    // where typed text goes.
    eng::InputField* focusedField() const { return focused_.get(); }

    TextCache& textCache() { return cache_; }
    TextPainter& textPainter() { return painter_; }

private:
    void DrawObject(const eng::GameObject& go, eng::Rect parentWorld, eng::Rect clip,
                    eng::Color inherited);
    void DrawImage(const eng::Image& image, eng::Rect world, eng::Color tint);
    void DrawText(const eng::Text& text, eng::Rect world, eng::Color tint);
    void DrawSlider(const eng::Slider& slider, eng::Rect world, eng::Color tint);
    void DrawInputField(const eng::InputField& field, eng::Rect world, eng::Rect clip,
                        eng::Color tint);
    void Fill(eng::Rect r, eng::Color c);
    void SetClip(eng::Rect clip);

    SDL_Renderer* renderer_;
    TextCache cache_;
    TextPainter painter_;
    PlaceholderArt art_;
    std::uint64_t frame_ = 0;
    eng::Ref<eng::InputField> focused_;
};

}  // namespace app
