#ifdef BRITTLE_HAVE_DESKTOP

#include "desktop/WidgetRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "desktop/DesktopTestScene.h"
#include "desktop/PlaceholderArt.h"

namespace app {
namespace {

using test::Node;
using test::Picture;

struct Rgba {
    int r, g, b, a;
};

// Draws a hand-built scene onto an off-screen canvas with SDL's software renderer, as the
// app does, and reads the pixels back. No window and no video driver are needed.
class DesktopRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        widgets = std::make_unique<WidgetRenderer>(renderer, BRITTLE_FONT_FILE);
        engine = std::make_unique<eng::Engine>();
        canvas = &Node(*engine, nullptr, "Canvas", {0, 0, 720, 1280});
    }
    void TearDown() override {
        engine.reset();
        widgets.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        TTF_Quit();
    }
    void Draw() {
        widgets->Draw(*engine, engine->frameCount());
        SDL_RenderFlush(renderer);
    }
    Rgba At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, surface->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    // Pixels in a rectangle that are not the black background.
    int Ink(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgba p = At(x, y);
                n += (p.r | p.g | p.b) != 0 ? 1 : 0;
            }
        }
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<WidgetRenderer> widgets;
    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* canvas = nullptr;
};

#define EXPECT_RGB(p, R, G, B)         \
    do {                               \
        const Rgba q_ = (p);           \
        EXPECT_NEAR(q_.r, (R), 1);     \
        EXPECT_NEAR(q_.g, (G), 1);     \
        EXPECT_NEAR(q_.b, (B), 1);     \
    } while (0)

TEST_F(DesktopRendererTest, ImagesFillTheirRectanglesInSceneOrderWithAlpha) {
    auto& back = Node(*engine, canvas, "Back", {100, 100, 200, 200});
    Picture(back, {1, 1, 1, 1});
    auto& child = Node(*engine, &back, "Child", {50, 50, 50, 50});  // 150..200
    Picture(child, {0, 0, 1, 1});
    auto& glass = Node(*engine, canvas, "Glass", {200, 100, 200, 50});
    Picture(glass, {1, 0, 0, 0.5f});
    auto& loud = Node(*engine, canvas, "Loud", {0, 0, 10, 10});
    Picture(loud, {4.0f, -1.0f, 0.5f, 1.0f});  // colours are never clamped in the game
    Draw();

    EXPECT_RGB(At(99, 120), 0, 0, 0);
    EXPECT_RGB(At(100, 120), 255, 255, 255);
    EXPECT_RGB(At(299, 299), 255, 255, 255);
    EXPECT_RGB(At(300, 299), 0, 0, 0);
    EXPECT_RGB(At(160, 160), 0, 0, 255);      // a child over its parent
    EXPECT_RGB(At(250, 120), 255, 128, 128);  // half red over white
    EXPECT_RGB(At(350, 120), 128, 0, 0);      // half red over the black background
    EXPECT_RGB(At(5, 5), 255, 0, 128);
}

TEST_F(DesktopRendererTest, HiddenObjectsAndDisabledWidgetsAreNotDrawn) {
    auto& off = Node(*engine, canvas, "Off", {0, 0, 100, 100});
    Picture(off);
    auto& below = Node(*engine, &off, "Below", {0, 0, 50, 50});
    Picture(below);
    off.SetActive(false);
    auto& disabled = Node(*engine, canvas, "Disabled", {200, 0, 100, 100});
    Picture(disabled).SetEnabled(false);
    auto& transparent = Node(*engine, canvas, "Clear", {400, 0, 100, 100});
    Picture(transparent, {1, 1, 1, 0});
    Draw();
    EXPECT_EQ(Ink(0, 0, 720, 200), 0);
}

TEST_F(DesktopRendererTest, FilledImagesShowTheirFillFromTheLeft) {
    auto& bar = Node(*engine, canvas, "Bar", {100, 100, 400, 20});
    auto& image = Picture(bar, {0, 1, 0, 1});
    image.type = eng::ImageType::Filled;
    image.fillAmount = 0.25f;
    Draw();
    EXPECT_EQ(Ink(100, 100, 500, 120), 100 * 20);
    EXPECT_RGB(At(199, 110), 0, 255, 0);
    EXPECT_RGB(At(200, 110), 0, 0, 0);

    image.fillAmount = 7.0f;  // beyond full: full
    Draw();
    EXPECT_EQ(Ink(0, 100, 720, 120), 400 * 20);
    image.fillAmount = -1.0f;
    Draw();
    EXPECT_EQ(Ink(0, 100, 720, 120), 0);
}

TEST_F(DesktopRendererTest, AScrollViewClipsItsChildren) {
    auto& view = Node(*engine, canvas, "View", {100, 100, 200, 200});
    auto& sv = view.AddComponent<eng::ScrollView>();
    auto& content = Node(*engine, &view, "Content", {0, -50, 200, 600});
    sv.content = eng::Ref<eng::GameObject>(&content);
    Picture(content, {1, 1, 1, 1});
    auto& after = Node(*engine, canvas, "After", {400, 400, 10, 10});  // clip is restored
    Picture(after, {1, 1, 1, 1});
    Draw();
    EXPECT_EQ(Ink(0, 0, 720, 720), 200 * 200 + 10 * 10);
    EXPECT_RGB(At(100, 100), 255, 255, 255);
    EXPECT_RGB(At(150, 99), 0, 0, 0);
    EXPECT_RGB(At(150, 300), 0, 0, 0);
}

TEST_F(DesktopRendererTest, ButtonsLookPressedAndDimmed) {
    auto& go = Node(*engine, canvas, "Button", {0, 0, 100, 100});
    Picture(go, {1, 1, 1, 1});
    auto& button = go.AddComponent<eng::Button>();
    // A bare button shows its state on its children.
    auto& bare = Node(*engine, canvas, "Bare", {200, 0, 100, 100});
    auto& bareButton = bare.AddComponent<eng::Button>();
    Picture(Node(*engine, &bare, "Face", {0, 0, 100, 100}), {1, 1, 1, 1});

    Draw();
    EXPECT_RGB(At(50, 50), 255, 255, 255);
    EXPECT_RGB(At(250, 50), 255, 255, 255);
    button.pressed = true;
    bareButton.pressed = true;
    Draw();
    EXPECT_RGB(At(50, 50), 199, 199, 199);
    EXPECT_RGB(At(250, 50), 199, 199, 199);
    button.pressed = false;
    button.interactable = false;
    Draw();
    EXPECT_RGB(At(50, 50), 100, 100, 100);  // 0.78 at half alpha over black
}

TEST_F(DesktopRendererTest, TextIsDrawnInItsColoursAlignedInItsRectangle) {
    auto& go = Node(*engine, canvas, "Label", {100, 100, 500, 100});
    auto& text = go.AddComponent<eng::Text>();
    text.text = "<color=#ff0000>RED</color> <b>white</b>";
    text.fontSize = 40;
    text.align = eng::TextAlign::Left;
    Draw();
    int red = 0;
    int white = 0;
    int leftmost = 720;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 720; ++x) {
            const Rgba p = At(x, y);
            if ((p.r | p.g | p.b) == 0) continue;
            EXPECT_TRUE(x >= 100 && x < 600 && y >= 100 && y < 200) << x << "," << y;
            if (p.r > 200 && p.g < 40 && p.b < 40) ++red;
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
            leftmost = std::min(leftmost, x);
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
    EXPECT_LT(leftmost, 110);

    text.align = eng::TextAlign::Right;
    Draw();
    EXPECT_EQ(Ink(100, 100, 300, 200), 0);
    EXPECT_GT(Ink(500, 100, 600, 200), 50);
}

TEST_F(DesktopRendererTest, SpritesGetAColourOfTheirOwn) {
    const eng::Color a = PlaceholderArt::ColorFor("coin");
    EXPECT_EQ(a, PlaceholderArt::ColorFor("coin"));
    EXPECT_NE(a, PlaceholderArt::ColorFor("coin2"));
    EXPECT_NE(PlaceholderArt::ColorFor("bg1"), PlaceholderArt::ColorFor("bg2"));

    auto& go = Node(*engine, canvas, "Coin", {100, 100, 200, 200});
    Picture(go).sprite = "coin";
    Draw();
    const SDL_Color expected = ToSdlColor(a);
    EXPECT_RGB(At(250, 250), expected.r, expected.g, expected.b);  // away from frame and label
    EXPECT_RGB(At(99, 150), 0, 0, 0);
}

TEST_F(DesktopRendererTest, ASliderShowsItsValue) {
    auto& go = Node(*engine, canvas, "Hp", {100, 100, 400, 20});
    auto& slider = go.AddComponent<eng::Slider>();
    slider.SetMaxValue(4.0f);
    slider.SetValue(1.0f);
    Draw();
    const Rgba filled = At(150, 110);
    const Rgba track = At(450, 110);
    EXPECT_GT(filled.g, track.g + 50);
    EXPECT_NE(track.r | track.g | track.b, 0);  // the empty part is drawn too
}

TEST_F(DesktopRendererTest, AFocusedFieldIsWhereTypingGoes) {
    auto& go = Node(*engine, canvas, "Name", {100, 100, 400, 60});
    auto& field = go.AddComponent<eng::InputField>();
    field.placeholder = "Your name";
    Draw();
    EXPECT_EQ(widgets->focusedField(), nullptr);
    field.focused = true;
    Draw();
    EXPECT_EQ(widgets->focusedField(), &field);
    go.SetActive(false);  // hidden fields lose focus and are not drawn
    Draw();
    EXPECT_EQ(widgets->focusedField(), nullptr);
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
