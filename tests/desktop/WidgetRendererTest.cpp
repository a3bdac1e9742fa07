#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "desktop/DesktopTestScene.h"
#include "desktop/PlaceholderArt.h"
#include "desktop/WidgetRenderer.h"
#include "things/ThingSpriteTable.h"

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
        widgets->DrawOnto(surface);
        engine = std::make_unique<eng::Engine>();
        canvas = &test::CanvasRoot(*engine);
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

#define EXPECT_RGB_WITHIN(p, R, G, B, levels) \
    do {                                      \
        const Rgba q_ = (p);                  \
        EXPECT_NEAR(q_.r, (R), (levels));     \
        EXPECT_NEAR(q_.g, (G), (levels));     \
        EXPECT_NEAR(q_.b, (B), (levels));     \
    } while (0)
#define EXPECT_RGB(p, R, G, B) EXPECT_RGB_WITHIN(p, R, G, B, 1)
// See-through colours on the canvas are blended by the blitter, whose rounding is
// within two levels.
#define EXPECT_BLENDED_RGB(p, R, G, B) EXPECT_RGB_WITHIN(p, R, G, B, 2)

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
    EXPECT_RGB(At(160, 160), 0, 0, 255);              // a child over its parent
    EXPECT_BLENDED_RGB(At(250, 120), 255, 128, 128);  // half red over white
    EXPECT_BLENDED_RGB(At(350, 120), 128, 0, 0);      // half red over the black background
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

TEST_F(DesktopRendererTest, SpritesShowTheirArtTintedByTheImageColour) {
    // A name the game does not know: a colour of its own, stable, apart from its neighbours.
    const eng::Color a = PlaceholderArt::ColorFor("not_a_sprite");
    EXPECT_EQ(a, PlaceholderArt::ColorFor("not_a_sprite"));
    EXPECT_NE(a, PlaceholderArt::ColorFor("not_a_sprite2"));
    auto& unknown = Node(*engine, canvas, "Unknown", {100, 100, 200, 200});
    Picture(unknown).sprite = "not_a_sprite";
    // The coin is a gold disc: gold in its middle, nothing in its corner.
    auto& coin = Node(*engine, canvas, "Coin", {400, 100, 200, 200});
    auto& coinImage = Picture(coin);
    coinImage.sprite = "coin";
    Draw();
    const SDL_Color expected = ToSdlColor(a);
    EXPECT_RGB(At(200, 250), expected.r, expected.g, expected.b);  // away from frame and name
    EXPECT_RGB(At(99, 150), 0, 0, 0);
    const Rgba gold = At(500, 215);
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 140);
    EXPECT_LT(gold.b, 90);
    EXPECT_RGB(At(403, 103), 0, 0, 0);

    coinImage.color = {0.0f, 1.0f, 1.0f, 1.0f};  // multiplied: the red goes
    Draw();
    EXPECT_EQ(At(500, 215).r, 0);
    EXPECT_GT(At(500, 215).g, 140);
}

TEST_F(DesktopRendererTest, AThingsBreakPicturesAreMadeAheadInQuietFrames) {
    // A thing at level 2 of 3 or more: its break, its pieces, the box and the coin, and
    // its next level's looks are made while frames have time to spare, one a frame.
    const ThingSprites* now = ThingSpriteTable::Get(1, 2);
    const ThingSprites* next = ThingSpriteTable::Get(1, 3);
    ASSERT_NE(now, nullptr);
    ASSERT_NE(next, nullptr);
    auto& thing = Node(*engine, canvas, "Thing", {200, 400, 300, 300});
    Picture(thing, {1, 1, 1, 1}).sprite = now->intact;
    Draw();  // the first frame draws all of the canvas: no time for more
    ResourceRegistry& pictures = widgets->resources();
    const std::size_t queued = widgets->warmer().pending();
    EXPECT_GE(queued, 7u);
    EXPECT_FALSE(pictures.Has(now->broken));
    EXPECT_FALSE(pictures.Has(now->pieces.slot01));
    for (std::size_t frame = 1; frame <= queued; ++frame) {
        Draw();
        EXPECT_EQ(widgets->warmer().pending(), queued - frame);
    }
    for (const std::string& name : {now->broken, now->pieces.slot01, now->pieces.slot02,
                                    next->intact, next->broken, std::string("randombox")}) {
        EXPECT_TRUE(pictures.Has(name)) << name;
    }
    // Shown on, it queues nothing more.
    thing.transform.localPosition = {0.01f, 0.0f, 0.0f};
    Draw();
    EXPECT_EQ(widgets->warmer().pending(), 0u);
}

TEST_F(DesktopRendererTest, AShakeMovesCanvasObjectsWithoutBaringTheScreensEdge) {
    auto& back = Node(*engine, canvas, "Back", {0, 0, 720, 1280});
    Picture(back, {0, 0, 1, 1});
    auto& box = Node(*engine, canvas, "Box", {100, 100, 50, 50});
    Picture(box, {1, 0, 0, 1});
    // A tenth of a unit right and down: 12.8 canvas pixels.
    back.transform.localPosition = {0.1f, -0.1f, 0.0f};
    box.transform.localPosition = {0.1f, -0.1f, 0.0f};
    Draw();
    EXPECT_RGB(At(105, 105), 0, 0, 255);  // the box moved off its place
    EXPECT_RGB(At(120, 120), 255, 0, 0);
    for (int x : {0, 719}) {
        for (int y : {0, 1279}) EXPECT_RGB(At(x, y), 0, 0, 255);  // still covered
    }
}

// A root without a Canvas is a world object tree, placed by its transforms.
class DesktopWorldRenderTest : public DesktopRendererTest {
protected:
    eng::GameObject& World(const char* name, eng::GameObject* parent, eng::Vec3 at, float w,
                           float h, eng::Color colour) {
        eng::GameObject& go = engine->CreateObject(name, parent);
        go.transform.localPosition = at;
        go.rect = {300, 300, w, h};  // the rectangle's place means nothing in the world
        Picture(go, colour);
        return go;
    }
    // The box of pixels of one colour.
    SDL_Rect BoxOf(Rgba colour) const {
        int x0 = 720, y0 = 1280, x1 = -1, y1 = -1;
        for (int y = 0; y < 1280; ++y) {
            for (int x = 0; x < 720; ++x) {
                const Rgba p = At(x, y);
                if (p.r != colour.r || p.g != colour.g || p.b != colour.b) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    static void ExpectBox(SDL_Rect got, SDL_Rect want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1) << what;
        EXPECT_NEAR(got.y, want.y, 1) << what;
        EXPECT_NEAR(got.w, want.w, 1) << what;
        EXPECT_NEAR(got.h, want.h, 1) << what;
    }
};

TEST_F(DesktopWorldRenderTest, WorldObjectsDrawAtTheirWorldPlaceScaledAndTurned) {
    engine->DestroyImmediate(*canvas);
    // One unit right and half a unit down: canvas (488, 704); 40x20 pixels around it.
    auto& red = World("Red", nullptr, {1.0f, -0.5f, 0.0f}, 40, 20, {1, 0, 0, 1});
    // A child a unit above its parent, scaled 2 under a parent scaled 1.5: three times.
    red.transform.localScale = {1.5f, 1.5f, 1.0f};
    auto& green = World("Green", &red, {0.0f, 1.0f / 1.5f, 0.0f}, 10, 10, {0, 1, 0, 1});
    green.transform.localScale = {2.0f, 2.0f, 1.0f};
    // A quarter turn makes a lying bar stand.
    auto& blue = World("Blue", nullptr, {-1.0f, 0.0f, 0.0f}, 60, 10, {0, 0, 1, 1});
    blue.transform.localEulerZ = 90.0f;
    // Faded past clear, as the floating numbers do: nothing.
    World("Gone", nullptr, {0.0f, 3.0f, 0.0f}, 50, 50, {1, 1, 1, -0.5f});
    Draw();

    ExpectBox(BoxOf({255, 0, 0, 255}), {488 - 30, 704 - 15, 60, 30}, "scaled by its own scale");
    ExpectBox(BoxOf({0, 255, 0, 255}), {488 - 15, 576 - 15, 30, 30}, "scales multiply");
    ExpectBox(BoxOf({0, 0, 255, 255}), {232 - 5, 640 - 30, 10, 60}, "turned");
    EXPECT_EQ(Ink(0, 0, 720, 300), 0);
}

TEST_F(DesktopWorldRenderTest, CanvasesAndWorldObjectsDrawInSceneOrder) {
    Picture(*canvas, {0, 0, 1, 1});                                     // under the world
    World("Box", nullptr, {0.0f, 0.0f, 0.0f}, 100, 100, {1, 0, 0, 1});  // 310..410 at 640
    auto& overlay = test::CanvasRoot(*engine, "Overlay");               // over it
    Picture(Node(*engine, &overlay, "Panel", {360, 0, 360, 1280}), {1, 1, 1, 1});
    Draw();
    EXPECT_RGB(At(100, 640), 0, 0, 255);
    EXPECT_RGB(At(330, 640), 255, 0, 0);
    EXPECT_RGB(At(380, 640), 255, 255, 255);
}

TEST_F(DesktopWorldRenderTest, TurningFollowsTheGamesCounterClockwiseSense) {
    // A picture whose right half is green and left half red, from the assets folder.
    const auto assets =
        std::filesystem::temp_directory_path() / ("brittle-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "sprites");
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 20, 20};
    SDL_Rect right{20, 0, 20, 20};
    SDL_FillRect(art, &left, SDL_MapRGBA(art->format, 255, 0, 0, 255));
    SDL_FillRect(art, &right, SDL_MapRGBA(art->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(art, (assets / "sprites" / "halves.png").string().c_str()), 0);
    SDL_FreeSurface(art);
    widgets = std::make_unique<WidgetRenderer>(renderer, BRITTLE_FONT_FILE, assets);
    widgets->DrawOnto(surface);

    auto& go = World("Turned", nullptr, {}, 80, 40, {1, 1, 1, 1});
    go.GetComponent<eng::Image>()->sprite = "halves";
    go.transform.localEulerZ = 90.0f;  // counter-clockwise: the right half goes up
    Draw();
    EXPECT_TRUE(widgets->resources().Get("halves").fromFile);
    EXPECT_RGB(At(360, 620), 0, 255, 0);
    EXPECT_RGB(At(360, 660), 255, 0, 0);

    // A turn drawn again (a swing's pose) is copied from a turned picture made once, and
    // looks as the turned copy did, but for a few edge pixels; one that turns on all the
    // time (a spinning piece) never makes one.
    auto pixels = [&] {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return std::vector<Uint32>(p, p + surface->w * surface->h);
    };
    go.transform.localEulerZ = 30.0f;
    Draw();
    const std::vector<Uint32> turned = pixels();
    const std::size_t kept = widgets->resources().sizedCount();
    widgets->Invalidate();
    Draw();
    EXPECT_EQ(widgets->resources().sizedCount(), kept + 1);
    const std::vector<Uint32> copied = pixels();
    int differing = 0;
    for (std::size_t i = 0; i < turned.size(); ++i) differing += turned[i] != copied[i] ? 1 : 0;
    EXPECT_LT(differing, 80 * 40 / 20);
    go.transform.localPosition = {1.0f, 0.0f, 0.0f};  // moved, the same pose
    Draw();
    EXPECT_EQ(widgets->resources().sizedCount(), kept + 1);
    EXPECT_RGB(At(488 + 8, 640 - 5), 0, 255, 0);
    EXPECT_RGB(At(488 - 8, 640 + 5), 255, 0, 0);
    for (int frame = 0; frame < 5; ++frame) {
        go.transform.localEulerZ = 40.0f + 7.0f * frame;
        Draw();
    }
    EXPECT_EQ(widgets->resources().sizedCount(), kept + 1);
    std::filesystem::remove_all(assets);
}

TEST_F(DesktopWorldRenderTest, ASpinningPieceComesBackToThePosesItHasShown) {
    // Seven degrees a frame: every 360 frames the same poses come round again, so once
    // they have all shown twice the turned pictures of the next round are all made
    // already, and there are no more of them than whole steps in a round.
    auto& piece = World("Piece", nullptr, {}, 48, 48, {1, 1, 1, 1});
    piece.GetComponent<eng::Image>()->sprite = "coin";
    Draw();
    const std::size_t before = widgets->resources().sizedCount();
    auto spin = [&](int from, int to) {
        for (int frame = from; frame < to; ++frame) {
            piece.transform.localEulerZ = 7.0f * static_cast<float>(frame);
            Draw();
        }
    };
    spin(0, 720);
    const std::size_t made = widgets->resources().sizedCount() - before;
    EXPECT_GT(made, 0u);
    EXPECT_LE(made, static_cast<std::size_t>(360.0 / ResourceRegistry::kTurnStep));
    spin(720, 1080);
    EXPECT_EQ(widgets->resources().sizedCount() - before, made);
}

// The player's triggers as short motions of its drawing.
TEST_F(DesktopRendererTest, AnimatorTriggersMoveTheDrawingForAMoment) {
    auto& player = Node(*engine, canvas, "Player", {300, 600, 100, 100});
    Picture(player, {1, 1, 1, 1});
    auto& animator = player.AddComponent<eng::Animator>();
    auto leftEdge = [&] {
        for (int x = 0; x < 720; ++x) {
            if (At(x, 650).r == 255) return x;
        }
        return -1;
    };
    Draw();
    EXPECT_EQ(leftEdge(), 300);

    animator.SetTrigger("Hit_t");
    engine->RunFrames(4);  // about halfway through the jab
    Draw();
    EXPECT_GT(leftEdge(), 305);  // towards the thing, to the right
    engine->RunFrames(6);        // over
    Draw();
    EXPECT_EQ(leftEdge(), 300);

    animator.SetTrigger("HurtHit_t");
    engine->RunFrames(1);
    Draw();
    const Rgba flash = At(350, 650);
    EXPECT_EQ(flash.r, 255);
    EXPECT_LT(flash.g, 150);     // red
    EXPECT_LT(leftEdge(), 300);  // and thrown back
    engine->RunFrames(10);

    animator.SetTrigger("FeverIdleOn_t");
    Draw();
    EXPECT_GT(Ink(240, 540, 300, 760), 200);  // a glow around it
    animator.SetTrigger("FeverIdleOff_t");
    Draw();
    EXPECT_EQ(Ink(240, 540, 300, 760), 0);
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
