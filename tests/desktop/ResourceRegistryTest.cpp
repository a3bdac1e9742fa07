/*
 * Checks the sprites that ResourceRegistry hands out: painted placeholders, PNG files from an
 * assets folder, and scaled copies. Most checks compare pixels: Drawn stretches a sprite over a
 * small grey canvas and returns a copy of the result, which can then be compared or counted. One
 * renderer and surface serve the whole suite, so anything drawn must be copied out before the next
 * draw. Tests about placeholders use the shared registry, while those about scaled copies and
 * files build their own on the same renderer.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "desktop/PlaceholderArt.h"
#include "desktop/ResourceRegistry.h"
#include "things/ThingCatalog.h"
#include "things/ThingSpriteTable.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Draws sprites onto a small off-screen canvas, as the app does, and reads them back. The
// placeholders of every game sprite are painted once for the whole suite.
class DesktopResourceTest : public ::testing::Test {
protected:
    static constexpr int kSide = 96;
    static constexpr std::uint32_t kGrey = 0xff3c3c3cu;  // what sprites are drawn on

    // Each step depends on the one before, and a failure passes on as null, so SetUp has only the
    // last pointer to check.
    static void SetUpTestSuite() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        shared = renderer ? new ResourceRegistry(renderer, {}, nullptr) : nullptr;
    }
    // Taken down in reverse: the registry's textures belong to the renderer, and the renderer
    // draws into the surface.
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(shared, nullptr);
        // The process id keeps test runs at the same time out of each other's folder. The folder
        // is only cleared here; a test that needs it creates it.
        assets = fs::temp_directory_path() / ("brittle-assets-" + std::to_string(::getpid()));
        fs::remove_all(assets);
    }
    void TearDown() override { fs::remove_all(assets); }

    // The sprite's pixels as drawn over the whole canvas on grey.
    std::vector<std::uint32_t> Drawn(ResourceRegistry& registry, const std::string& name) {
        // 60 is 0x3c, so the cleared canvas equals kGrey and untouched pixels can be counted.
        SDL_SetRenderDrawColor(renderer, 60, 60, 60, 255);
        SDL_RenderClear(renderer);
        const ResourceRegistry::Sprite& s = registry.Get(name);
        // Null rectangles stretch the whole texture over the whole canvas, whatever its size. A
        // sprite without a texture leaves plain grey.
        if (s.texture) SDL_RenderCopy(renderer, s.texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
        // Copies the pixels as one run. That works because a row of 96 pixels takes 384 bytes and
        // needs no padding.
        return {p, p + kSide * kSide};
    }
    // Counts the pixels that differ; both pictures must have the same length.
    static int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    static inline SDL_Surface* surface = nullptr;
    static inline SDL_Renderer* renderer = nullptr;
    static inline ResourceRegistry* shared = nullptr;
    fs::path assets;
};

TEST_F(DesktopResourceTest, EveryGameSpriteHasItsOwnPicture) {
    ResourceRegistry& registry = *shared;
    const std::vector<std::string> names = ResourceRegistry::GameSpriteNames();
    std::vector<std::string> expected = ThingSpriteTable::AllSpriteNames();
    for (const std::string& n : ThingSpriteTable::AllPieceSlotNames()) expected.push_back(n);
    // The registry may know more names than these, but none of these may be missing.
    for (const std::string& n : expected) {
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    }

    // Every name gets a texture, and no two names look alike.
    std::map<std::vector<std::uint32_t>, std::string> seen;
    for (const std::string& name : names) {
        const ResourceRegistry::Sprite& sprite = registry.Get(name);
        ASSERT_NE(sprite.texture, nullptr) << name;
        EXPECT_FALSE(sprite.fromFile) << name;
        EXPECT_NE(PlaceholderArt::Classify(name).kind, PlaceholderArt::Kind::Generic) << name;
        // The picture itself is the key, so emplace fails when an earlier name already drew the
        // same pixels, and it then points to that name.
        auto [it, fresh] = seen.emplace(Drawn(registry, name), name);
        EXPECT_TRUE(fresh) << name << " looks like " << it->second;
    }
    EXPECT_GE(registry.size(), names.size());
    // A second look finds the same texture.
    const SDL_Texture* coin = registry.Get("coin").texture;
    // The same pointer again means that the sprite was kept and not painted anew.
    EXPECT_EQ(registry.Get("coin").texture, coin);
}

TEST_F(DesktopResourceTest, AThingBrokenLooksClearlyApartFromItWhole) {
    ResourceRegistry& registry = *shared;
    // Every thing at its first and its last level, and the gold bar.
    std::vector<SpriteNames> pairs = {ThingSpriteTable::GoldBar()};
    // Things are numbered from 1, so kCount itself is included.
    for (int k = 1; k <= ThingCatalog::kCount; ++k) {
        pairs.push_back(ThingSpriteTable::Rows(k).front());
        pairs.push_back(ThingSpriteTable::Rows(k).back());
    }
    for (const SpriteNames& row : pairs) {
        const auto intact = Drawn(registry, row.intact);
        const auto broken = Drawn(registry, row.broken);
        // A tenth of the picture at least: the split runs right through the shape.
        EXPECT_GT(Differing(intact, broken), kSide * kSide / 10) << row.intact;
        if (row.broken == "empty") {
            // A thing without a broken picture vanishes: only the grey under it shows.
            EXPECT_EQ(std::count(broken.begin(), broken.end(), kGrey), kSide * kSide) << row.intact;
        }
    }
}

TEST_F(DesktopResourceTest, WorldsAndNamesAreToldApart) {
    struct Case {
        const char* name;
        PlaceholderArt::Kind kind;
        int thing;
        int world;
        int level;
    };
    using K = PlaceholderArt::Kind;
    // In the chopstick rows the last two digits tell whole (01) from broken (02) and the digits
    // before them are the level, so chopstick1002 is level 10, broken. Case matters too:
    // Chopstick02 is a piece. Marble101 and Marble103 differ only in the last digit yet belong to
    // different things and worlds. A thing of -1 means that the name belongs to none, while the
    // gold bar has 0.
    const Case cases[] = {
        {"chopstick101", K::ThingIntact, 1, ThingCatalog::kEarth, 1},
        {"chopstick1002", K::ThingBroken, 1, ThingCatalog::kEarth, 10},
        {"thingchopstick", K::ThingIcon, 1, ThingCatalog::kEarth, 1},
        {"thingchopstick1", K::ThingIcon, 1, ThingCatalog::kEarth, 1},  // a count on the icon
        {"Chopstick02", K::Piece, 1, ThingCatalog::kEarth, 1},
        {"Marble103", K::ThingIntact, 20, ThingCatalog::kUniverse, 1},  // not the earth marble
        {"Marble101", K::ThingIntact, 6, ThingCatalog::kEarth, 1},
        {"begastone102", K::ThingBroken, 14, ThingCatalog::kUniverse, 1},
        {"goldbar102", K::ThingBroken, 0, 0, 1},
        {"empty", K::Empty, -1, 0, 0},
        {"bg11", K::Background, -1, 0, 0},
        {"bg0", K::Generic, -1, 0, 0},
        {"randombox", K::RandomBox, -1, 0, 0},
        {"fever02", K::Fever, -1, 0, 0},
        {"", K::Generic, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const PlaceholderArt::Look look = PlaceholderArt::Classify(c.name);
        EXPECT_EQ(look.kind, c.kind) << c.name;
        EXPECT_EQ(look.thing, c.thing) << c.name;
        EXPECT_EQ(look.world, c.world) << c.name;
        EXPECT_EQ(look.level, c.level) << c.name;
    }
    // One level of each world, side by side: the three worlds differ at a glance.
    ResourceRegistry& registry = *shared;
    const auto earth = Drawn(registry, ThingSpriteTable::Get(2, 1)->intact);
    const auto universe = Drawn(registry, ThingSpriteTable::Get(15, 1)->intact);
    const auto god = Drawn(registry, ThingSpriteTable::Get(28, 1)->intact);
    // More than a quarter of the canvas, 2304 pixels, must differ.
    EXPECT_GT(Differing(earth, universe), kSide * kSide / 4);
    EXPECT_GT(Differing(universe, god), kSide * kSide / 4);
}

TEST_F(DesktopResourceTest, ScaledCopiesAreMadeOnceAndKeepTheRendererAsItWas) {
    // A registry of its own, so that the copies counted at the end all come from this test.
    ResourceRegistry registry(renderer, {}, nullptr);
    const ResourceRegistry::Sprite& base = registry.Get("gem");  // painted at 64x64
    // Asking for the size it already has, or for a width of zero, gives back the base picture and
    // no copy.
    EXPECT_EQ(registry.Sized("gem", base.w, base.h).texture, base.texture);
    EXPECT_EQ(registry.Sized("gem", 0, 10).texture, base.texture);

    const SDL_Rect clip{10, 20, 30, 40};
    // Set before the copy is made, to show that painting it puts back both the render target and
    // the clip.
    SDL_RenderSetClipRect(renderer, &clip);
    const ResourceRegistry::Sprite& copy = registry.Sized("gem", kSide, kSide);
    EXPECT_NE(copy.texture, base.texture);
    EXPECT_EQ(copy.w, kSide);
    EXPECT_EQ(registry.Sized("gem", kSide, kSide).texture, copy.texture);
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);
    SDL_Rect after{};
    SDL_RenderGetClipRect(renderer, &after);
    EXPECT_TRUE(SDL_RectEquals(&after, &clip));
    // Left in place, the clip would cut the drawings compared below.
    SDL_RenderSetClipRect(renderer, nullptr);

    // The copy is the picture: drawn at its size it looks as the picture drawn scaled.
    SDL_SetRenderDrawColor(renderer, 60, 60, 60, 255);
    SDL_RenderClear(renderer);
    // Colour and alpha modulation stay with a texture, so both are set to neutral before it is
    // drawn.
    SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy.texture, 255);
    SDL_RenderCopy(renderer, copy.texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
    // Copied out now, because Drawn paints over the same surface.
    const std::vector<std::uint32_t> fromCopy(p, p + kSide * kSide);
    const std::vector<std::uint32_t> scaled = Drawn(registry, "gem");
    int far = 0;
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        // Compares blue, green and red in turn. The break counts a pixel once, however many of its
        // channels are off.
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((fromCopy[i] >> shift) & 0xff);
            const int b = static_cast<int>((scaled[i] >> shift) & 0xff);
            if (std::abs(a - b) > 48) {
                ++far;
                break;
            }
        }
    }
    // Scaling in two ways may round differently, so up to 5 percent of the pixels may be far off.
    EXPECT_LT(far, kSide * kSide / 20);
    // Enough grey must still show through, which it would not if the copy had lost its
    // transparency.
    EXPECT_GT(std::count(fromCopy.begin(), fromCopy.end(), kGrey), kSide * kSide / 10);

    // A bounded number of copies, however many sizes are asked for.
    for (int w = 1; w <= static_cast<int>(ResourceRegistry::kMaxSized) + 10; ++w) {
        // Each width is a new size, ten more than the limit allows, so old copies cannot all be
        // kept.
        registry.Sized("gem", w, 7);
    }
    EXPECT_LE(registry.sizedCount(), ResourceRegistry::kMaxSized);
}

TEST_F(DesktopResourceTest, PicturesInTheAssetsFolderComeFirst) {
    fs::create_directories(assets / "sprites");
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(art, (assets / "sprites" / "coin.png").string().c_str()), 0);
    SDL_FreeSurface(art);
    // Has the right name but no image data, so loading it must fail.
    std::ofstream(assets / "sprites" / "gem.png") << "not a picture";

    ResourceRegistry registry(renderer, assets, nullptr);
    const ResourceRegistry::Sprite& coin = registry.Get("coin");
    EXPECT_TRUE(coin.fromFile);
    EXPECT_EQ(coin.w, 8);
    EXPECT_EQ(coin.h, 4);
    // Every pixel was filled with alpha 255.
    EXPECT_TRUE(coin.opaque);
    const auto drawn = Drawn(registry, "coin");
    // Element 4608 is the start of row 48, halfway down. The mask drops alpha, and 0x0ac81e is the
    // fill colour 10, 200, 30.
    EXPECT_EQ(drawn[kSide * kSide / 2] & 0xffffffu, 0x0ac81eu);

    // A damaged file, or a name that would leave the folder, gets the placeholder.
    const ResourceRegistry::Sprite& gem = registry.Get("gem");
    EXPECT_FALSE(gem.fromFile);
    EXPECT_NE(gem.texture, nullptr);
    fs::create_directories(assets / "elsewhere");
    std::error_code ec;
    // Puts a real picture beside the sprites folder, so the placeholder below is owed to the name
    // and not to a bad image.
    fs::copy_file(assets / "sprites" / "coin.png", assets / "elsewhere" / "x.png", ec);
    EXPECT_FALSE(registry.Get("../elsewhere/x").fromFile);
    EXPECT_FALSE(registry.Get("randombox").fromFile);  // no file: placeholder
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
