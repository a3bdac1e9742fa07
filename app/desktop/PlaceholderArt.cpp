/*
 * Turns a sprite name into a picture painted on the CPU. Classify looks the name up in a table
 * built once from the thing catalogue and yields a Look: kind, thing, world, level and variant.
 * Paint then takes a raster of the size SizeOf gives for that kind, hands it to the matching
 * painter and converts the result to an SDL surface. The painters lay their shapes from back to
 * front, so the order of their calls is part of the picture. Nothing is random: colours and
 * scatter come from hashes of names and thing numbers, so a name gives the same art on each run.
 */
#include "desktop/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "desktop/PixelPainter.h"
#include "platform/StringMap.h"
#include "things/ThingCatalog.h"
#include "things/ThingSpriteTable.h"

namespace app {

namespace {

using V = eng::Vec2;
using P = PixelPainter;
using Look = PlaceholderArt::Look;
using Kind = PlaceholderArt::Kind;

constexpr float kPi = std::numbers::pi_v<float>;

// ---- names -----------------------------------------------------------------------------

constexpr std::string_view kFixed[] = {
    "coin",
    "gold",
    "gem",
    "randombox",
    "player",
    "btn_base",
    "btn_selected",
    "btn_icon_expand",
    "btn_icon_reduce",
    "bug",
    "title_bg",
    "fever01",
    "fever02",
    "bg1",
    "bg2",
    "bg3",
    "bg4",
    "bg5",
    "bg6",
    "bg7",
    "bg8",
    "bg9",
    "bg10",
    "bg11",
    "empty",
};

// Built on the first call and kept for the rest of the run, so the returned reference and the
// iterators Classify takes from it stay valid. C++ guards the initialisation of a local static, so
// two threads cannot build it twice.
const eng::StringMap<Look>& Table() {
    static const eng::StringMap<Look> table = [] {
        eng::StringMap<Look> t;
        auto add = [&t](const std::string& name, Look look) {
            // A row may leave a name blank; such names get no entry.
            if (name.empty()) return;
            // The name "empty" means a blank picture wherever it turns up, even in a thing's row,
            // so the look passed in is replaced before it is stored.
            if (name == "empty") look = {Kind::Empty};
            // try_emplace keeps the first entry for a name. When several levels share a sprite,
            // the lowest level that uses it decides the look, so the order of the add calls
            // matters.
            t.try_emplace(name, look);
        };
        // Things are numbered from 1. The level is not stored in the row but counted from the
        // row's position, so the first row is level 1.
        for (int k = 1; k <= ThingCatalog::kCount; ++k) {
            const int world = ThingCatalog::At(k).world;
            int level = 0;
            for (const ThingSprites& row : ThingSpriteTable::Rows(k)) {
                ++level;
                add(row.intact, {Kind::ThingIntact, k, world, level, 0});
                add(row.broken, {Kind::ThingBroken, k, world, level, 0});
                add(row.icon, {Kind::ThingIcon, k, world, level, 0});
                add(row.pieces.slot01, {Kind::Piece, k, world, level, 1});
                add(row.pieces.slot02, {Kind::Piece, k, world, level, 2});
            }
        }
        // The gold bar goes in as thing 0, which ShapeOf turns into the ingot and ThingColour into
        // plain gold.
        const SpriteNames& bar = ThingSpriteTable::GoldBar();
        add(bar.intact, {Kind::ThingIntact, 0, 0, 1, 0});
        add(bar.broken, {Kind::ThingBroken, 0, 0, 1, 0});
        add(bar.icon, {Kind::ThingIcon, 0, 0, 1, 0});
        // The gold bar's pieces follow the world tier: earth ones, universe ones.
        for (int tier : {ThingCatalog::kEarth, ThingCatalog::kUniverse}) {
            // A tier without pieces gives a null pointer and adds nothing.
            if (const PiecePair* pair = ThingSpriteTable::GoldBarPieces(tier)) {
                add(pair->slot01, {Kind::Piece, 0, tier, 1, 1});
                add(pair->slot02, {Kind::Piece, 0, tier, 1, 2});
            }
        }
        add("coin", {Kind::Coin});
        add("gold", {Kind::GoldPile});
        add("gem", {Kind::Gem});
        add("randombox", {Kind::RandomBox});
        add("player", {Kind::Player});
        add("btn_base", {Kind::Button});
        // Thing -1 stands for no thing. The last number is the variant: here 1 asks PaintButton
        // for the gold rim, and for the fever pictures below it picks the stripe direction.
        add("btn_selected", {Kind::Button, -1, 0, 0, 1});
        add("btn_icon_expand", {Kind::ExpandIcon});
        add("btn_icon_reduce", {Kind::ReduceIcon});
        add("bug", {Kind::Bug});
        add("title_bg", {Kind::TitleBackground});
        add("fever01", {Kind::Fever, -1, 0, 0, 1});
        add("fever02", {Kind::Fever, -1, 0, 0, 2});
        add("empty", {Kind::Empty});
        add(std::string(PlaceholderArt::kGlowSprite), {Kind::Glow});
        return t;
    }();
    return table;
}

// The multiplication wraps modulo 2^32, which the hash relies on. The cast to unsigned char makes
// bytes above 127 hash alike whether or not char is signed on the platform.
std::uint32_t Fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // FNV's low bits mix poorly for short names: fold the high half in.
    return h ^ (h >> 15);
}

// A fixed scatter for specks and stars: the same picture on every run.
std::uint32_t Mix32(std::uint32_t x) {
    // The shifts with xor and the multiplications by odd numbers can each be undone, so two
    // different inputs never give the same output. Zero maps to zero.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float Unit(std::uint32_t seed) { return static_cast<float>(Mix32(seed) & 0xffffffu) / 16777216.0f; }

// ---- colours ---------------------------------------------------------------------------

eng::Color FromHsv(float hue, float sat, float val) {
    // Takes a hue of any size in degrees. fmod keeps the sign, so a negative hue needs one more
    // turn added.
    hue = std::fmod(hue, 360.0f);
    if (hue < 0.0f) hue += 360.0f;
    const float c = val * sat;
    const float hp = hue / 60.0f;
    // The second strongest channel rises and falls across each pair of 60 degree sectors. For hue
    // 210, sat 0.5, val 0.8: c is 0.4, hp 3.5 and x 0.2, so case 3 with m = 0.4 gives (0.4, 0.6,
    // 0.8).
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    // A tiny negative hue can round to exactly 360 once the turn is added, which makes hp 6; the
    // remainder brings it back to sector 0.
    switch (static_cast<int>(hp) % 6) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        default:
            r = c;
            b = x;
            break;
    }
    // Lifts the three channels together so that the strongest one equals val.
    const float m = val - c;
    return {r + m, g + m, b + m, 1.0f};
}

// Alpha is left alone. A k above 1 brightens and can take a channel past 1, since nothing is
// clamped here.
eng::Color Shade(eng::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// At t = 0 the result is a, at t = 1 it is b. Alpha is mixed too, so mixing with an opaque colour
// raises a partial alpha; callers that want a set alpha apply WithAlpha afterwards.
eng::Color Mix(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
eng::Color WithAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, a}; }

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kInk{0.12f, 0.10f, 0.10f, 1};
constexpr eng::Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr eng::Color kGoldRim{1.0f, 0.86f, 0.35f, 1};

// Each world has its colour family; its things spread over it.
eng::Color ThingColour(int thing) {
    // Covers the gold bar (0) as well as looks without a thing (-1), neither of which may be
    // looked up in the catalogue.
    if (thing <= 0) return kGold;
    const ThingInfo& info = ThingCatalog::At(thing);
    const auto n = static_cast<int>(ThingCatalog::World(info.world).size());
    const int i = info.item - 1;
    // The thing's place within its world, from 0 for the first to 1 for the last. A world of one
    // thing would divide zero by zero, hence the test.
    const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    switch (info.world) {
        case ThingCatalog::kEarth:  // browns, ochres, olives, greens
            // Saturation alternates with each thing and brightness with every second one, so
            // neighbours in hue still differ in tone. In a world of 11 things, item 4 has i = 3
            // and f = 0.3: hue 48, saturation 0.70, brightness 0.80.
            return FromHsv(18.0f + 100.0f * f, 0.50f + 0.20f * static_cast<float>(i % 2),
                           0.62f + 0.18f * static_cast<float>((i / 2) % 2));
        case ThingCatalog::kUniverse:  // teals, blues, violets
            return FromHsv(180.0f + 130.0f * f, 0.55f + 0.20f * static_cast<float>(i % 2),
                           0.80f + 0.15f * static_cast<float>((i / 2) % 2));
        default:  // golds, from pale to deep
            // Hue repeats after five things while saturation goes up a step, so each group of five
            // is deeper than the last. Item 8 has i = 7: hue 46, saturation 0.38, brightness 0.90.
            // Saturation stays within 1 for up to 25 things.
            return FromHsv(32.0f + 7.0f * static_cast<float>(i % 5),
                           0.20f + 0.18f * static_cast<float>(i / 5),
                           1.0f - 0.10f * static_cast<float>(i % 2));
    }
}

eng::Color BadgeColour(int world) {
    switch (world) {
        case ThingCatalog::kEarth: return {0.36f, 0.28f, 0.18f, 1};
        case ThingCatalog::kUniverse: return {0.10f, 0.12f, 0.32f, 1};
        case ThingCatalog::kGod: return {0.58f, 0.46f, 0.14f, 1};
        default: return {0.45f, 0.34f, 0.08f, 1};
    }
}

// ---- thing shapes ----------------------------------------------------------------------

enum class Shape {
    // ShapeOf casts a number to this type, so the order decides which thing gets which shape.
    // Inserting or moving a value changes the look of existing things.
    Rod,
    Block,
    Disc,
    Hexagon,
    Diamond,
    Triangle,
    Star,
    Capsule,
    Cross,
    Ring,
    Octagon,
    Tablet,
    Ingot
};
// Must equal the number of values before Ingot, which has to stay last; a larger count would let
// ordinary things come out as ingots.
constexpr int kThingShapes = 12;  // all but the ingot

Shape ShapeOf(int thing) {
    if (thing <= 0) return Shape::Ingot;
    // The shapes repeat after twelve things: thing 1 is a rod, thing 12 a tablet, thing 13 a rod
    // again. Colour and level dots tell repeats apart.
    return static_cast<Shape>((thing - 1) % kThingShapes);
}

// A shape centred on `c`, `s` pixels across.
class ThingShape {
public:
    // Works out the corners once for the shapes drawn as polygons; the others are computed
    // straight from c_ and s_ in operator(). A new shape needs either corners here or a case
    // there, or else it reaches Polygon with no corners.
    ThingShape(Shape shape, V c, float s) : shape_(shape), c_(c), s_(s) {
        // Turns a position given as a fraction of the size, measured from the centre, into pixels;
        // y grows downwards.
        auto at = [&](float x, float y) { return V{c.x + x * s, c.y + y * s}; };
        switch (shape) {
            case Shape::Hexagon: poly_ = P::RegularPolygon(c, 0.47f * s, 6, 0.0f); break;
            case Shape::Octagon: poly_ = P::RegularPolygon(c, 0.47f * s, 8, 22.5f); break;
            case Shape::Triangle:
                // A regular triangle's corners lie twice as far from its centre as its sides, here
                // 0.52 against 0.26 of the size, so its centre is moved off c to even out the
                // space around it.
                poly_ = P::RegularPolygon(at(0.0f, 0.07f), 0.52f * s, 3, -90.0f);
                break;
            case Shape::Star:
                poly_ = P::Star(at(0.0f, 0.03f), 0.50f * s, 0.22f * s, 5, -90.0f);
                break;
            case Shape::Diamond:
                poly_ = {at(0, -0.48f), at(0.36f, 0), at(0, 0.48f), at(-0.36f, 0)};
                break;
            case Shape::Ingot:
                poly_ = {at(-0.30f, -0.20f), at(0.30f, -0.20f), at(0.48f, 0.22f),
                         at(-0.48f, 0.22f)};
                break;
            default: break;
        }
    }

    // Signed distance in pixels, negative inside, so the object itself can be handed to the
    // painter's templates and to Field.
    float operator()(V p) const {
        const float s = s_;
        switch (shape_) {
            case Shape::Rod:
                return P::Capsule(p, {c_.x - 0.38f * s, c_.y + 0.38f * s},
                                  {c_.x + 0.38f * s, c_.y - 0.38f * s}, 0.09f * s);
            case Shape::Block: return P::Box(p, c_, {0.45f * s, 0.36f * s}, 0.06f * s);
            case Shape::Disc: return P::Circle(p, c_, 0.45f * s);
            case Shape::Capsule:
                return P::Capsule(p, {c_.x, c_.y - 0.30f * s}, {c_.x, c_.y + 0.30f * s}, 0.18f * s);
            case Shape::Cross:
                // The smaller of two signed distances is the union of the shapes: a point is
                // inside the cross when it is inside either bar.
                return std::min(P::Box(p, c_, {0.46f * s, 0.15f * s}, 0.03f * s),
                                P::Box(p, c_, {0.15f * s, 0.46f * s}, 0.03f * s));
            // The absolute distance to a circle line, less half the thickness, leaves a band
            // around it, from radius 0.22 to 0.46 of the size.
            case Shape::Ring: return std::fabs(P::Circle(p, c_, 0.34f * s)) - 0.12f * s;
            case Shape::Tablet: return P::Box(p, c_, {0.22f * s, 0.48f * s}, 0.04f * s);
            // The shapes whose corners the constructor stored.
            default: return P::Polygon(p, poly_);
        }
    }

private:
    Shape shape_;
    V c_;
    float s_;
    std::vector<V> poly_;
};

// The split of a broken thing: a zigzag line through the middle, the two halves pushed
// apart across it, so a jagged gap runs through the shape.
class Crack {
public:
    // t_ is the unit direction along the crack and n_ the same turned by 90 degrees, pointing
    // across it. The other measures scale with the thing: at size 150 the zigzag swings 5.25
    // pixels either way, repeats after 13.5, the halves move 5.25 each and the gap adds 1.8 on
    // both sides.
    Crack(V centre, float degrees, float size)
        : c_(centre),
          t_{std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f)},
          n_{-t_.y, t_.x},
          amp_(0.035f * size),
          period_(0.09f * size),
          shift_(0.035f * size),
          gap_(0.012f * size) {}

    // Across the line, zigzag taken out: positive on one side.
    float Offset(V q) const {
        const V d = q - c_;
        const float along = d.x * t_.x + d.y * t_.y;
        const float across = d.x * n_.x + d.y * n_.y;
        // Subtracting the floor, not truncating, keeps the phase in 0..1 on both sides of the
        // centre, so the zigzag runs through it without a mirror point.
        const float phase = along / period_ - std::floor(along / period_);
        // A triangle wave: phase 0 gives 1, 0.25 gives 0, 0.5 gives -1 and 0.75 gives 0 again.
        const float zig = 4.0f * std::fabs(phase - 0.5f) - 1.0f;  // -1..1
        return across - amp_ * zig;
    }
    // A point exactly on the line counts as the positive side, so the result is never 0 and Source
    // moves every point. That move runs straight across the crack and leaves the zigzag phase
    // unchanged, so FromGap equals the distance from the line less shift_ and gap_. At size 150, a
    // pixel 6 from the line gets 6 - 5.25 - 1.8 = -1.05 and lies in the gap.
    float Side(V p) const { return Offset(p) >= 0.0f ? 1.0f : -1.0f; }
    // Where the pixel's half came from, before the halves moved apart.
    V Source(V p) const { return p - n_ * (Side(p) * shift_); }
    // How far the source point lies from the gap (negative in it).
    float FromGap(V p) const { return Side(p) * Offset(Source(p)) - gap_; }

    template <class Sdf>
    float Split(const Sdf& shape, V p) const {
        // The larger of two signed distances is the overlap: the pixel must come from inside the
        // shape and also lie outside the gap. A source point that would cross the line falls in
        // the gap, so no part of the shape shows twice.
        return std::max(shape(Source(p)), -FromGap(p));
    }

private:
    // The constructor computes n_ from t_, and members are initialised in the order they are
    // declared, so t_ has to stay ahead of n_.
    V c_, t_, n_;
    float amp_, period_, shift_, gap_;
};

// The level as a row of dots.
void LevelDots(P& pp, int level, float y, float radius, float spacing) {
    if (level <= 0) return;
    // More than ten levels still show ten dots, which keeps the row within the picture.
    const int n = std::min(level, 10);
    // Centres the row: n dots have n - 1 spaces between them. With width 192, spacing 10.56 and
    // level 3, the dots sit at 85.44, 96 and 106.56.
    const float x0 =
        static_cast<float>(pp.width()) / 2.0f - spacing * static_cast<float>(n - 1) / 2.0f;
    for (int i = 0; i < n; ++i) {
        const V c{x0 + spacing * static_cast<float>(i), y};
        auto dot = [&](V p) { return P::Circle(p, c, radius); };
        const int r = static_cast<int>(radius) + 3;
        // Limits the work to a small square around the dot instead of the whole raster. The upper
        // bounds are exclusive, hence the + 1, and the three spare pixels leave room for the soft
        // edge and the truncated centre.
        const P::Bounds b{static_cast<int>(c.x) - r, static_cast<int>(c.y) - r,
                          static_cast<int>(c.x) + r + 1, static_cast<int>(c.y) + r + 1};
        pp.Fill(dot, kWhite, b);
        pp.Stroke(dot, 1.5f, kInk, b);
    }
}

// Scatters up to `count` dots whose places depend on the seed and the raster size alone. Each dot
// uses two successive seeds, one for x and one for y, so a call covers 2 x count seed values.
void Specks(P& pp, std::uint32_t seed, int count, float radius, eng::Color colour,
            const std::function<bool(V)>& where) {
    for (int i = 0; i < count; ++i) {
        const V c{
            Unit(seed + 2u * static_cast<std::uint32_t>(i)) * static_cast<float>(pp.width()),
            Unit(seed + 2u * static_cast<std::uint32_t>(i) + 1u) * static_cast<float>(pp.height())};
        // A rejected dot is dropped, not tried elsewhere. The test looks at the centre alone, so
        // callers ask for some distance from the edge to keep the whole dot inside.
        if (!where(c)) continue;
        const int r = static_cast<int>(radius) + 2;
        pp.Fill([&](V p) { return P::Circle(p, c, radius); }, colour,
                {static_cast<int>(c.x) - r, static_cast<int>(c.y) - r,
                 static_cast<int>(c.x) + r + 1, static_cast<int>(c.y) + r + 1});
    }
}

// How bright `rays` rays (an even number, at most 16) fanning out of the origin are in
// direction d: cos(rays x angle), from powers of the unit direction (no trigonometry per
// pixel: backgrounds are a million pixels).
float RayLight(V d, int rays) {
    const float r = std::sqrt(d.x * d.x + d.y * d.y);
    // The origin has no direction, so it counts as fully lit. Written as a negated comparison, the
    // test also catches a NaN.
    if (!(r > 0.0f)) return 1.0f;
    float re = d.x / r;
    float im = d.y / r;
    float outRe = 1.0f;
    float outIm = 0.0f;
    // Raises the complex number re + i im, whose angle is that of d, to the power `rays`, which
    // multiplies the angle. It squares once per binary digit: for 12 (1100 in binary) the result
    // is the 4th power times the 8th.
    for (int n = rays; n > 0; n >>= 1) {
        if (n & 1) {
            // The new real part waits in t because the line for the imaginary part still needs the
            // old one. The squaring below does the same.
            const float t = outRe * re - outIm * im;
            outIm = outRe * im + outIm * re;
            outRe = t;
        }
        const float t = re * re - im * im;
        im = 2.0f * re * im;
        re = t;
    }
    return outRe;
}

// Rays fanning out of `c` to `radius`.
void Rays(P& pp, V c, float radius, int rays, eng::Color colour) {
    pp.ForEach([&](int x, int y, eng::Color&) {
        const V d{static_cast<float>(x) + 0.5f - c.x, static_cast<float>(y) + 0.5f - c.y};
        const float r = std::sqrt(d.x * d.x + d.y * d.y);
        if (r >= radius) return;
        // Brings the cosine from -1..1 to 0..1. What lies below 0.6 is left dark, which makes the
        // rays narrower than the gaps; the rest is stretched back to 0..1 and fades towards the
        // radius. A value of 0.8 halfway out gives 0.5 x 0.5 = 0.25 coverage.
        const float ray = 0.5f + 0.5f * RayLight(d, rays);
        if (ray < 0.6f) return;
        pp.Blend(x, y, colour, (ray - 0.6f) / 0.4f * (1.0f - r / radius));
    });
}

// A shape's distances worked out once for every pixel, for the several passes that draw
// it (glow, fill, specks, rim): the shapes of things are the costly ones to evaluate.
class Field {
public:
    // Exact within `near` pixels of the edge; elsewhere each 4x4 block takes the distance
    // of its middle (off by under three pixels, where nothing looks that closely).
    template <class Sdf>
    Field(const P& pp, const Sdf& sdf, float near) : w_(pp.width()), h_(pp.height()) {
        d_.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
        constexpr int kBlock = 4;
        for (int by = 0; by < h_; by += kBlock) {
            for (int bx = 0; bx < w_; bx += kBlock) {
                // The last block in a row or column is cut at the raster's edge, and its middle is
                // that of the cut block.
                const int ex = std::min(bx + kBlock, w_);
                const int ey = std::min(by + kBlock, h_);
                const float mid = sdf(
                    V{(static_cast<float>(bx + ex)) / 2.0f, (static_cast<float>(by + ey)) / 2.0f});
                // The absolute value lets blocks deep inside skip the work as well as those far
                // outside. Pixel centres lie at most about 2.1 pixels from the block's middle, so
                // where the distance changes by no more than one per pixel, the margin of 4 keeps
                // pixels within `near` out of the coarse case.
                const bool far = std::fabs(mid) > near + kBlock;
                for (int y = by; y < ey; ++y) {
                    for (int x = bx; x < ex; ++x) {
                        // Sampled at the pixel centre, the same point the painter's passes ask
                        // for, so near the edge they read the value the shape itself would give.
                        d_[Index(x, y)] = far ? mid
                                              : sdf(V{static_cast<float>(x) + 0.5f,
                                                      static_cast<float>(y) + 0.5f});
                    }
                }
            }
        }
    }
    // At the pixel holding p.
    float operator()(V p) const {
        // Points outside the raster read the nearest border pixel. The clamp needs a raster of at
        // least one pixel each way.
        const int x = std::clamp(static_cast<int>(p.x), 0, w_ - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, h_ - 1);
        return d_[Index(x, y)];
    }

private:
    std::size_t Index(int x, int y) const {
        // Both factors are widened before the multiplication, so the product is not computed in
        // int.
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) +
               static_cast<std::size_t>(x);
    }
    int w_;
    int h_;
    std::vector<float> d_;
};

// The world's look around and on a shape: what lies behind it, its fill, its rim.
template <class Shape>
void WorldShape(P& pp, const Look& look, const Shape& shape, eng::Color base, float size,
                const Crack* crack) {
    // The glow reaches furthest from the edge; specks keep a few pixels inside it.
    const Field sdf(pp, shape, 0.10f * size + 4.0f);
    const auto w = static_cast<float>(pp.width());
    const auto h = static_cast<float>(pp.height());
    const int world = look.world;
    if (world == ThingCatalog::kUniverse) {
        // Glow touches only pixels outside the shape and comes before the fill, so the fill's soft
        // edge blends over the light rather than over bare background.
        pp.Glow(sdf, 0.10f * size, WithAlpha(Mix(base, kWhite, 0.5f), 0.8f));
    } else if (world == ThingCatalog::kGod) {
        Rays(pp, {w / 2.0f, h / 2.0f}, 0.5f * std::min(w, h), 12,
             WithAlpha({1.0f, 0.94f, 0.62f, 1}, 0.55f));
    } else {
        // Earth things stand on the ground: a shadow under them.
        const V e{w / 2.0f, 0.90f * h};
        // The ellipse is measured by scaling it to a unit circle and multiplying by the short
        // radius. That is a true pixel distance straight above and below the centre but too small
        // towards the ends, so the shadow's tips come out softer, about seven times so.
        const float rx = 0.34f * size;
        const float ry = 0.05f * size;
        pp.Fill(
            [&](V p) {
                const float ux = (p.x - e.x) / rx;
                const float uy = (p.y - e.y) / ry;
                return (std::sqrt(ux * ux + uy * uy) - 1.0f) * ry;
            },
            {0, 0, 0, 0.28f});
    }

    // The fill darkens from 1.18 at this height to 0.82 one `size` further down, and stays level
    // beyond both ends.
    const float top = h / 2.0f - size / 2.0f;
    pp.FillShaded(sdf, [&](V p, float) {
        eng::Color c = Shade(base, 1.18f - 0.36f * std::clamp((p.y - top) / size, 0.0f, 1.0f));
        // An intact thing passes no crack. For a broken one the same crack has already shaped
        // `shape`; here it is used again for the shading alone.
        if (crack) {
            // The broken edges are darker, as the inside of a thing is.
            const float edge = crack->FromGap(p);
            // Half brightness at the gap, 0.75 at 3 pixels and full at 6, so the shading ends
            // without a visible step. The max covers soft-edge pixels that lie slightly inside the
            // gap.
            if (edge < 6.0f) c = Shade(c, 0.5f + 0.5f * std::max(edge, 0.0f) / 6.0f);
        }
        return c;
    });

    if (world == ThingCatalog::kUniverse) {
        // Things are 977 seeds apart while 40 specks use 80, so no two things share a part of
        // their scatter. At size 150 a speck's radius is 2.6, which the 3 pixel margin keeps
        // inside the shape.
        Specks(pp, static_cast<std::uint32_t>(look.thing) * 977u, 40, 0.012f * size + 0.8f,
               WithAlpha(kWhite, 0.9f), [&](V p) { return sdf(p) < -3.0f; });
        pp.Stroke(sdf, 0.012f * size + 1.0f, Mix(base, kWhite, 0.65f));
    } else if (world == ThingCatalog::kGod) {
        pp.Stroke(sdf, 0.016f * size + 1.5f, kGoldRim);
    } else {
        Specks(pp, static_cast<std::uint32_t>(look.thing) * 613u + 7u, 30, 0.010f * size + 0.6f,
               Shade(base, 0.7f), [&](V p) { return sdf(p) < -3.0f; });
        pp.Stroke(sdf, 0.012f * size + 1.0f, Shade(base, 0.5f));
    }
}

void PaintThing(P& pp, const Look& look, bool broken) {
    // On the 192 pixel raster this is about 150, leaving a border for glow, rays and shadow.
    const auto size = static_cast<float>(std::min(pp.width(), pp.height())) * 0.78f;
    // Six pixels above the middle, to leave room below for the shadow and the level dots.
    const V c{static_cast<float>(pp.width()) / 2.0f, static_cast<float>(pp.height()) / 2.0f - 6.0f};
    const ThingShape shape(ShapeOf(look.thing), c, size);
    eng::Color base = ThingColour(look.thing);
    if (!broken) {
        WorldShape(pp, look, shape, base, size, nullptr);
    } else {
        // Between 62 and 111 degrees, and fixed for a thing. As 37 and 50 share no factor, fifty
        // things in a row get fifty different angles; thing 3 has 111 % 50 = 11, so 73 degrees.
        const float angle = 62.0f + static_cast<float>((std::max(look.thing, 0) * 37) % 50);
        const Crack crack(c, angle, size);
        base = Shade(base, 0.88f);
        // The lambda refers to locals of this function, which is fine because WorldShape samples
        // it into its Field before returning.
        WorldShape(
            pp, look, [&](V p) { return crack.Split(shape, p); }, base, size, &crack);
    }
    const auto h = static_cast<float>(pp.height());
    // Drawn last, so the dots stay readable on top of the shadow.
    LevelDots(pp, look.level, 0.955f * h, 0.018f * h, 0.055f * h);
}

void PaintIcon(P& pp, const Look& look) {
    // The width serves for both directions here, so SizeOf has to keep icons square; the same goes
    // for pieces, gems, boxes, signs, bugs and the glow.
    const auto s = static_cast<float>(pp.width());
    const V c{s / 2.0f, s / 2.0f};
    // `near` is 4 because the widest pass that reads this field is a 3 pixel stroke. A wider
    // stroke or a glow needs a larger value, or it would show the coarse 4x4 blocks.
    const Field badge(
        pp,
        [&](V p) {
            return P::Box(p, c, {0.46f * s, 0.46f * s}, 0.15f * s);
        },
        4.0f);
    const eng::Color back = BadgeColour(look.world);
    pp.FillShaded(badge, [&](V p, float) { return Shade(back, 1.2f - 0.4f * p.y / s); });
    pp.Stroke(badge, 3.0f, Mix(back, kWhite, 0.45f));
    // The temporary ThingShape lives until the end of this statement. That is long enough, because
    // Field copies out the distances and keeps no reference to it.
    const Field shape(pp, ThingShape(ShapeOf(look.thing), {c.x, c.y - 0.04f * s}, 0.60f * s), 4.0f);
    const eng::Color base = ThingColour(look.thing);
    pp.FillShaded(shape, [&](V p, float) { return Shade(base, 1.15f - 0.3f * p.y / s); });
    pp.Stroke(shape, 2.0f, look.world == ThingCatalog::kGod ? kGoldRim : Shade(base, 0.5f));
    // Ten dots span 67.5 pixels plus their radii, which still fits the badge, 88 pixels wide on a
    // 96 pixel icon.
    LevelDots(pp, look.level, 0.88f * s, 2.5f, 7.5f);
}

void PaintPiece(P& pp, const Look& look) {
    const auto s = static_cast<float>(pp.width());
    auto at = [s](float x, float y) { return V{x * s, y * s}; };
    // Corners go round the outline without crossing, as Polygon requires. The facet below runs
    // from shard[1] to shard[4], so either outline needs at least five corners.
    std::vector<V> shard;
    // Variant 2 is the second piece of the pair; other values get the first outline.
    if (look.variant == 2) {
        shard = {at(0.50f, 0.08f), at(0.92f, 0.78f), at(0.62f, 0.68f),
                 at(0.42f, 0.92f), at(0.10f, 0.60f), at(0.30f, 0.40f)};
    } else {
        shard = {at(0.12f, 0.35f), at(0.45f, 0.10f), at(0.60f, 0.28f),
                 at(0.90f, 0.20f), at(0.80f, 0.72f), at(0.34f, 0.90f)};
    }
    const Field sdf(
        pp, [&](V p) { return P::Polygon(p, shard); }, 12.0f);  // the glow's reach
    const eng::Color base = ThingColour(look.thing);
    if (look.world == ThingCatalog::kUniverse) {
        pp.Glow(sdf, 8.0f, WithAlpha(Mix(base, kWhite, 0.5f), 0.8f));
    }
    pp.FillShaded(sdf, [&](V p, float) { return Shade(base, 1.2f - 0.4f * p.y / s); });
    // The broken face: a darker facet along one edge.
    pp.Fill([&](V p) { return std::max(sdf(p), P::Capsule(p, shard[1], shard[4], 0.12f * s)); },
            WithAlpha(Shade(base, 0.6f), 0.7f));
    const eng::Color rim = look.world == ThingCatalog::kGod        ? kGoldRim
                           : look.world == ThingCatalog::kUniverse ? Mix(base, kWhite, 0.65f)
                                                                   : Shade(base, 0.45f);
    pp.Stroke(sdf, 2.5f, rim);
    // Across the middle of the shard, since a piece has no free strip below it.
    LevelDots(pp, look.level, 0.5f * s, 2.0f, 6.0f);
}

// Draws one coin over what is already there, scaled by r. The line widths have a fixed pixel added
// so that small coins keep a visible rim: 4.8 pixels at r = 29 and 4.1 at r = 24.
void Coin(P& pp, V c, float r) {
    auto disc = [&](V p) { return P::Circle(p, c, r); };
    pp.FillShaded(disc, [&](V p, float) {
        return Shade(kGold, 1.15f - 0.3f * std::clamp((p.y - c.y + r) / (2 * r), 0.0f, 1.0f));
    });
    pp.Stroke(disc, 0.13f * r + 1.0f, {0.78f, 0.52f, 0.05f, 1});
    // Stroke works inwards from the edge, so this ring lies just within 0.62 r.
    pp.Stroke([&](V p) { return P::Circle(p, c, 0.62f * r); }, 0.07f * r + 1.0f,
              {0.85f, 0.60f, 0.08f, 1});
    pp.Fill(
        [&](V p) {
            return P::Circle(p, {c.x - 0.3f * r, c.y - 0.35f * r}, 0.2f * r);
        },
        WithAlpha(kWhite, 0.65f));
}

void PaintGem(P& pp) {
    const auto s = static_cast<float>(pp.width());
    auto at = [s](float x, float y) { return V{x * s, y * s}; };
    const std::vector<V> gem = {at(0.25f, 0.26f), at(0.75f, 0.26f), at(0.94f, 0.43f),
                                at(0.50f, 0.92f), at(0.06f, 0.43f)};
    // The table and the two side facets reuse corners of the gem's outline, so their edges meet it
    // exactly. Moving a corner means changing it in each list that holds it.
    const std::vector<V> table = {at(0.25f, 0.26f), at(0.75f, 0.26f), at(0.94f, 0.43f),
                                  at(0.06f, 0.43f)};
    const std::vector<V> facet = {at(0.06f, 0.43f), at(0.36f, 0.43f), at(0.50f, 0.92f)};
    const std::vector<V> facet2 = {at(0.64f, 0.43f), at(0.94f, 0.43f), at(0.50f, 0.92f)};
    pp.Fill([&](V p) { return P::Polygon(p, gem); }, {0.20f, 0.85f, 1.0f, 1});
    pp.Fill([&](V p) { return P::Polygon(p, table); }, {0.70f, 0.97f, 1.0f, 1});
    pp.Fill([&](V p) { return P::Polygon(p, facet); }, {0.08f, 0.58f, 0.86f, 1});
    pp.Fill([&](V p) { return P::Polygon(p, facet2); }, {0.12f, 0.70f, 0.95f, 1});
    // After the facets, so that the outline covers the places where their soft edges meet the rim.
    pp.Stroke([&](V p) { return P::Polygon(p, gem); }, 2.0f, {0.04f, 0.40f, 0.65f, 1});
    const std::vector<V> spark = P::Star(at(0.70f, 0.34f), 0.09f * s, 0.025f * s, 4, 0.0f);
    pp.Fill([&](V p) { return P::Polygon(p, spark); }, kWhite);
}

// A question mark drawn as a chain of round strokes.
template <class F>
void QuestionMark(V c, float r, float thick, const F& draw) {
    std::vector<V> line;
    for (int i = 0; i <= 8; ++i) {
        // Nine points from 160 to 405 degrees. With y growing downwards the angles run clockwise:
        // the hook starts at the left, passes the top at 270 and ends at the lower right, from
        // where the next two points lead into the stem.
        const float a = (160.0f + 245.0f * static_cast<float>(i) / 8.0f) * kPi / 180.0f;
        line.push_back({c.x + r * std::cos(a), c.y - 0.35f * r + r * std::sin(a)});
    }
    line.push_back({c.x, c.y + 0.75f * r});
    line.push_back({c.x, c.y + 1.05f * r});
    auto mark = [&, thick](V p, float grow) {
        // Starts above any distance in the picture; the smallest over the strokes then gives their
        // union, and the round ends close the joints.
        float d = 1e9f;
        for (std::size_t i = 1; i < line.size(); ++i) {
            d = std::min(d, P::Capsule(p, line[i - 1], line[i], thick + grow));
        }
        return std::min(d, P::Circle(p, {c.x, c.y + 1.75f * r}, thick * 1.15f + grow));
    };
    // `mark` refers to the local `line`, so `draw` must use it during the call and not keep it.
    // `grow` thickens the strokes, which lets a caller paint an outline first and the mark over
    // it.
    draw(mark);
}

void PaintRandomBox(P& pp) {
    const auto s = static_cast<float>(pp.width());
    const V c{s / 2.0f, s / 2.0f};
    const V bodyC{c.x, c.y + 0.08f * s};
    auto body = [&](V p) { return P::Box(p, bodyC, {0.42f * s, 0.36f * s}, 0.06f * s); };
    auto lid = [&](V p) { return P::Box(p, {c.x, 0.2f * s}, {0.47f * s, 0.11f * s}, 0.04f * s); };
    const eng::Color wood{0.82f, 0.52f, 0.20f, 1};
    pp.FillShaded(body, [&](V p, float) { return Shade(wood, 1.15f - 0.3f * p.y / s); });
    // The overlap of the body with an upright strip gives a ribbon that stops at the body's
    // rounded edge; it reaches 0.08 of the width to either side of the middle.
    pp.Fill([&](V p) { return std::max(body(p), std::fabs(p.x - c.x) - 0.08f * s); },
            {0.85f, 0.15f, 0.20f, 1});
    pp.Stroke(body, 2.5f, {0.40f, 0.22f, 0.06f, 1});
    // The lid reaches down to 0.31 of the height and the body starts at 0.22, so the lid has to
    // come after the body to cover its upper rim.
    pp.Fill(lid, Shade(wood, 0.8f));
    pp.Fill([&](V p) { return std::max(lid(p), std::fabs(p.x - c.x) - 0.08f * s); },
            {0.75f, 0.10f, 0.15f, 1});
    pp.Stroke(lid, 2.5f, {0.40f, 0.22f, 0.06f, 1});
    QuestionMark({c.x, c.y + 0.08f * s}, 0.13f * s, 0.045f * s, [&](const auto& mark) {
        // The ink pass is 2 pixels wider all round and goes first; the white pass on top leaves it
        // showing as an outline.
        pp.Fill([&](V p) { return mark(p, 2.0f); }, kInk);
        pp.Fill([&](V p) { return mark(p, 0.0f); }, kWhite);
    });
}

struct Gradient {
    eng::Color top;
    eng::Color bottom;
};

// One per background; they share nothing, so no two look alike.
constexpr Gradient kBackgrounds[] = {
    {{0.45f, 0.75f, 0.95f, 1}, {0.75f, 0.90f, 0.70f, 1}},  // sky over a meadow
    {{0.95f, 0.70f, 0.45f, 1}, {0.60f, 0.35f, 0.30f, 1}},  // sunset
    {{0.25f, 0.55f, 0.35f, 1}, {0.10f, 0.25f, 0.15f, 1}},  // forest
    {{0.90f, 0.84f, 0.62f, 1}, {0.68f, 0.55f, 0.33f, 1}},  // desert
    {{0.58f, 0.62f, 0.72f, 1}, {0.30f, 0.32f, 0.40f, 1}},  // stone
    {{0.05f, 0.05f, 0.22f, 1}, {0.22f, 0.05f, 0.36f, 1}},  // night
    {{0.10f, 0.22f, 0.48f, 1}, {0.00f, 0.04f, 0.14f, 1}},  // deep space
    {{0.38f, 0.10f, 0.42f, 1}, {0.85f, 0.32f, 0.52f, 1}},  // nebula
    {{1.00f, 0.96f, 0.78f, 1}, {0.92f, 0.74f, 0.34f, 1}},  // golden heaven
    {{0.86f, 0.91f, 1.00f, 1}, {0.58f, 0.68f, 0.95f, 1}},  // clouds
    {{0.34f, 0.02f, 0.06f, 1}, {0.06f, 0.00f, 0.00f, 1}},  // crimson
};
constexpr int kBackgroundCount = static_cast<int>(std::size(kBackgrounds));

void PaintBackground(P& pp, int number) {
    // Background numbers start at 1 and wrap after the last gradient: 1 and 12 both give index 0,
    // and numbers below 1 count as 1. The index also picks the style: 0 to 4 get a ground, 5 to 7
    // stars, 8 and up rays.
    const int i = (std::max(number, 1) - 1) % kBackgroundCount;
    const Gradient g = kBackgrounds[i];
    const auto w = static_cast<float>(pp.width());
    const auto h = static_cast<float>(pp.height());
    // A third each: grounds, skies with stars, skies with light from above.
    const int style = i < 5 ? 0 : (i < 8 ? 1 : 2);
    pp.ForEach([&](int x, int y, eng::Color& px) {
        const float fy = (static_cast<float>(y) + 0.5f) / h;
        eng::Color c = Mix(g.top, g.bottom, fy);
        if (style == 0 && fy > 0.80f) {
            // The lowest fifth of the picture is the ground, from 0.75 of the bottom colour at the
            // horizon to 0.5 at the lower edge.
            c = Shade(g.bottom, 0.75f - 0.25f * (fy - 0.80f) / 0.20f);
            // A thin light line along the horizon, six rows on a picture 1280 high.
            if (fy < 0.805f) c = Mix(c, kWhite, 0.25f);
        } else if (style == 1) {
            // Numbers the 4x4 cells. The factor 4096 exceeds the 180 cells in a row of 720 pixels,
            // so no two cells share a number; the second term gives each background its own sky.
            const auto cell = static_cast<std::uint32_t>((y / 4) * 4096 + x / 4) +
                              static_cast<std::uint32_t>(i) * 7919u;
            // About one cell in 211 holds a star, and just the pixel at (1, 1) of the cell is
            // painted. Stars are therefore single pixels that never touch.
            if (Mix32(cell) % 211u == 0u && x % 4 == 1 && y % 4 == 1) c = Mix(c, kWhite, 0.85f);
        } else if (style == 2) {
            const float dx = static_cast<float>(x) - w / 2.0f;
            // The rays start 0.3 of the height above the top edge, out of sight, so they all come
            // down into the picture. The factor 1 - fy below fades them out towards the bottom.
            const float dy = static_cast<float>(y) + 0.3f * h;
            const float ray = RayLight({dx, dy}, 14);
            if (ray > 0.6f) c = Mix(c, kWhite, 0.18f * (ray - 0.6f) / 0.4f * (1.0f - fy));
        }
        px = {c.r, c.g, c.b, 1.0f};
    });
}

void PaintTitleBackground(P& pp) {
    const auto w = static_cast<float>(pp.width());
    const auto h = static_cast<float>(pp.height());
    pp.ForEach([&](int x, int y, eng::Color& px) {
        const float dx = (static_cast<float>(x) - w / 2.0f) / w;
        const float dy = (static_cast<float>(y) - 0.4f * h) / h;
        // A grey light measured in fractions of width and height, so it forms an ellipse: 1.4
        // within 0.125 of the centre, 1.0 at 0.375 and 0.6 from 0.625 outwards.
        const float v = std::clamp(1.6f - 1.6f * std::sqrt(dx * dx + dy * dy), 0.6f, 1.4f);
        px = {v, v, v, 1.0f};
    });
}

void PaintFever(P& pp, int variant) {
    // The two variants differ in the slope of the stripes and, through `offset`, by half a period
    // and by the phase of the waves.
    const float angle = (variant == 2 ? 120.0f : 60.0f) * kPi / 180.0f;
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    constexpr float kPeriod = 90.0f;
    constexpr float kBand = 0.38f;
    const float offset = variant == 2 ? 0.5f : 0.0f;
    pp.ForEach([&](int x, int y, eng::Color& px) {
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        // Flames lick: the stripes wave along their length.
        const float u =
            fx * ca + fy * sa + 14.0f * std::sin(fy / 37.0f + fx / 53.0f + offset * kPi);
        // The place within a 90 pixel period, 0..1; the floor keeps it so where u is negative.
        const float phase = u / kPeriod + offset - std::floor(u / kPeriod + offset);
        // 38 percent of a period is flame, about 34 pixels; the rest is written as fully
        // transparent.
        if (phase >= kBand) {
            px = {0, 0, 0, 0};
            return;
        }
        const float mid = std::fabs(phase - kBand / 2.0f) / (kBand / 2.0f);  // 0 centre, 1 edge
        // Turns the place in the band into pixels from its nearer side, at most 17.1, and clamps
        // to 1, so the alpha fades over about one pixel at each side.
        const float edge = std::clamp((1.0f - mid) * kBand * kPeriod / 2.0f, 0.0f, 1.0f);
        const eng::Color c = Mix({1.0f, 0.97f, 0.75f, 1}, {1.0f, 0.62f, 0.28f, 1}, mid);
        px = {c.r, c.g, c.b, edge};
    });
}

void PaintPlayer(P& pp) {
    // The figure is laid out in fixed pixels for the 220 x 340 raster from SizeOf. Another size
    // would crop it or leave it off centre, not scale it.
    const eng::Color skin{0.96f, 0.80f, 0.64f, 1};
    const eng::Color shirt{0.20f, 0.55f, 0.85f, 1};
    const eng::Color trousers{0.20f, 0.24f, 0.45f, 1};
    const eng::Color hair{0.30f, 0.18f, 0.10f, 1};
    auto part = [&](const auto& sdf, eng::Color c, P::Bounds b) {
        // The bounds passed in fit the part tightly. The outline reaches 2.5 pixels further and
        // its soft edge half a pixel more, so 4 are added; without them the outline would be cut
        // off.
        b = {b.x0 - 4, b.y0 - 4, b.x1 + 4, b.y1 + 4};
        // The ink goes under the part's own colour but over the parts drawn before, which is what
        // sets an arm off from the body. The calls below therefore run from back to front.
        pp.Fill([&](V p) { return sdf(p) - 2.5f; }, kInk, b);  // outline
        pp.FillShaded(
            sdf, [&](V p, float) { return Shade(c, 1.12f - 0.25f * p.y / 340.0f); }, b);
    };
    part(
        [](V p) {
            return P::Capsule(p, {92, 250}, {84, 322}, 15);
        },
        trousers, {69, 235, 107, 337});
    part(
        [](V p) {
            return P::Capsule(p, {128, 250}, {140, 322}, 15);
        },
        trousers, {113, 235, 155, 337});
    // After the legs, so the shirt covers their upper ends.
    part([](V p) { return P::Box(p, {110, 200}, {42, 62}, 20); }, shirt, {68, 138, 152, 262});
    part(
        [](V p) {
            return P::Capsule(p, {92, 160}, {70, 232}, 12);
        },
        shirt,  // the back arm
        {58, 148, 104, 244});
    part([](V p) { return P::Circle(p, {108, 88}, 44); }, skin, {64, 44, 152, 132});
    pp.Fill(
        [](V p) {
            // A circle slightly larger than the head, cut off below y = 66, which leaves a cap of
            // hair over the forehead.
            return std::max(P::Circle(p, {104, 80}, 45), p.y - 66.0f);
        },
        hair, {58, 34, 150, 70});
    pp.Fill([](V p) { return P::Circle(p, {132, 92}, 5); }, kInk, {126, 86, 138, 98});
    // The striking arm reaches out towards the thing, ending in a big fist.
    part(
        [](V p) {
            return P::Capsule(p, {128, 158}, {178, 170}, 13);
        },
        shirt, {115, 145, 191, 183});
    part([](V p) { return P::Box(p, {194, 170}, {22, 21}, 9); }, skin, {172, 149, 216, 191});
    for (float y : {160.0f, 170.0f, 180.0f}) {
        pp.Fill([y](V p) { return P::Capsule(p, {200, y}, {214, y}, 1.2f); }, Shade(skin, 0.6f));
    }
}

// Variant 1 is the chosen one of a group: a gold rim.
void PaintButton(P& pp, bool selected) {
    const auto w = static_cast<float>(pp.width());
    const auto h = static_cast<float>(pp.height());
    const V c{w / 2.0f, h / 2.0f};
    // Inset by 3 pixels, which leaves the soft edge clear of the raster's border.
    auto body = [&](V p) { return P::Box(p, c, {w / 2.0f - 3, h / 2.0f - 3}, 0.2f * h); };
    pp.FillShaded(body, [&](V p, float) {
        const float v = 1.0f - 0.28f * p.y / h;
        return eng::Color{v, v, v, 1};
    });
    pp.Fill(
        [&](V p) {
            return P::Box(p, {c.x, 0.28f * h}, {w / 2.0f - 18, 0.09f * h}, 0.09f * h);
        },
        WithAlpha(kWhite, 0.45f));
    if (selected) {
        // Strokes run inwards, so the wider rim of a selected button leaves its outline and size
        // as they were.
        pp.Stroke(body, 7.0f, {1.0f, 0.78f, 0.15f, 1});
    } else {
        pp.Stroke(body, 3.0f, {0.35f, 0.35f, 0.38f, 1});
    }
}

void PaintSign(P& pp, bool plus) {
    const auto s = static_cast<float>(pp.width());
    const V c{s / 2.0f, s / 2.0f};
    auto disc = [&](V p) { return P::Circle(p, c, 0.44f * s); };
    pp.Fill(disc, {0.93f, 0.93f, 0.95f, 1});
    pp.Stroke(disc, 3.0f, {0.30f, 0.30f, 0.34f, 1});
    const eng::Color ink{0.20f, 0.20f, 0.24f, 1};
    pp.Fill([&](V p) { return P::Box(p, c, {0.25f * s, 0.06f * s}, 0.03f * s); }, ink);
    // Plus and minus share the horizontal bar. Both bars have the same opaque colour, so their
    // crossing does not show.
    if (plus) pp.Fill([&](V p) { return P::Box(p, c, {0.06f * s, 0.25f * s}, 0.03f * s); }, ink);
}

void PaintBug(P& pp) {
    const auto s = static_cast<float>(pp.width());
    const V c{s / 2.0f, s / 2.0f + 6.0f};
    // Three pairs of legs, drawn first. They reach 34 pixels to the side and the body 23, so about
    // 11 stay visible.
    for (float dy : {-10.0f, 4.0f, 18.0f}) {
        pp.Fill(
            [&](V p) {
                return std::min(P::Capsule(p, {c.x, c.y + dy}, {c.x - 34, c.y + dy - 8}, 2.2f),
                                P::Capsule(p, {c.x, c.y + dy}, {c.x + 34, c.y + dy - 8}, 2.2f));
            },
            kInk);
    }
    pp.Fill([&](V p) { return P::Circle(p, {c.x, c.y - 28}, 13); }, kInk);
    auto body = [&](V p) { return P::Capsule(p, {c.x, c.y - 8}, {c.x, c.y + 14}, 23); };
    pp.Fill(body, {0.82f, 0.16f, 0.10f, 1});
    pp.Fill([&](V p) { return P::Box(p, {c.x, c.y + 3}, {1.5f, 36}); }, kInk);
    for (V d : {V{-11, -6}, V{12, 2}, V{-9, 16}, V{10, 20}}) {
        pp.Fill([&](V p) { return P::Circle(p, c + d, 5); }, kInk);
    }
    // The rim goes on last, over the spots and the line down the back.
    pp.Stroke(body, 2.0f, kInk);
}

void PaintGlow(P& pp) {
    const auto s = static_cast<float>(pp.width());
    pp.ForEach([&](int x, int y, eng::Color& px) {
        const float dx = (static_cast<float>(x) + 0.5f) / s * 2.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / s * 2.0f - 1.0f;
        // Positions run from -1 to 1 across the raster, so the light reaches zero at the circle
        // touching its sides and the corners are clear. Squaring gives a soft fall: halfway out
        // the alpha is 0.25.
        const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        // The colour stays white even where alpha is 0, so smoothing during scaling mixes no dark
        // fringe into the edge.
        px = {1, 1, 1, t * t};
    });
}

void PaintGeneric(P& pp, std::string_view name) {
    // The same colour Paint hands to Label, which chooses its ink by it.
    const eng::Color body = PlaceholderArt::ColorFor(name);
    pp.ForEach([&](int x, int y, eng::Color& px) {
        // A darker frame shows where one sprite ends and the next begins.
        const bool frame = x < 3 || y < 3 || x >= pp.width() - 3 || y >= pp.height() - 3;
        px = frame ? Shade(body, 0.6f) : body;
    });
}

// Writes the name onto the finished surface. It is optional: without a font, or when the text
// cannot be rendered, the picture stays as it is.
void Label(SDL_Surface* surface, std::string_view name, eng::Color body, TTF_Font* font) {
    if (!font || name.empty()) return;
    // Weighted brightness as the eye sees it, green counting most; above 0.55 the ink is black,
    // otherwise white.
    const float lum = 0.299f * body.r + 0.587f * body.g + 0.114f * body.b;
    const SDL_Color ink = lum > 0.55f ? SDL_Color{0, 0, 0, 200} : SDL_Color{255, 255, 255, 200};
    // SDL_ttf wants a string ending in a zero byte, which a string_view does not promise.
    const std::string text(name);
    // Wraps so that 6 pixels stay free on either side. The surface must be wider than 12 pixels,
    // or the unsigned cast would give a huge width; the generic size is 160.
    SDL_Surface* label = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ink,
                                                        static_cast<Uint32>(surface->w - 12));
    if (!label) return;
    SDL_Rect at{6, 6, label->w, label->h};
    SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
    // SDL clips what runs past the surface, so a long name loses its last lines.
    SDL_BlitSurface(label, nullptr, surface, &at);
    SDL_FreeSurface(label);
}

std::optional<int> BackgroundNumber(std::string_view name) {
    // Accepts "bg" and one to three digits. The length limit also keeps n below 1000, so the sum
    // cannot overflow.
    if (!name.starts_with("bg") || name.size() < 3 || name.size() > 5) return std::nullopt;
    int n = 0;
    for (char c : name.substr(2)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Rejects zero and leading zeros, so a number has one spelling: "bg7" gives 7, while "bg0" and
    // "bg07" give nothing.
    if (n < 1 || name[2] == '0') return std::nullopt;
    return n;
}

}  // namespace

// The span points at a constant array that lives as long as the program. A name added there also
// needs an entry in Table, unless it is a numbered background.
std::span<const std::string_view> PlaceholderArt::FixedNames() { return kFixed; }

PlaceholderArt::Look PlaceholderArt::Classify(std::string_view sprite) {
    // Backgrounds are recognised by pattern and have no table entries; the number travels in the
    // variant.
    if (auto n = BackgroundNumber(sprite)) return {Kind::Background, -1, 0, 0, *n};
    const auto& table = Table();
    // The full name is tried before its digits are cut off, so names such as "fever01" that end in
    // digits of their own keep their entry.
    if (auto it = table.find(sprite); it != table.end()) return it->second;
    // "thingchopstick1" is the icon "thingchopstick" with a count on it.
    std::string_view stem = sprite;
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.remove_suffix(1);
    // The stem is empty for a name of digits alone, and as long as the name when no digit was cut;
    // in both cases a second search has no use.
    if (!stem.empty() && stem.size() < sprite.size()) {
        if (auto it = table.find(stem); it != table.end()) return it->second;
    }
    return {};
}

eng::Color PlaceholderArt::ColorFor(std::string_view sprite) {
    // Hue, saturation and brightness read the hash at different bit positions, so names with a
    // similar hue usually still differ in the other two.
    const std::uint32_t h = Fnv1a(sprite);
    const float hue = static_cast<float>(h % 360u);
    const float sat = 0.35f + static_cast<float>((h >> 9) % 40u) / 100.0f;   // 0.35..0.74
    const float val = 0.55f + static_cast<float>((h >> 17) % 40u) / 100.0f;  // 0.55..0.94
    return FromHsv(hue, sat, val);
}

// The painters count on these sizes: the player and the coins use fixed pixel positions, and many
// others take the width for the height too. Change a size together with its painter.
SDL_Point PlaceholderArt::SizeOf(const Look& look) {
    switch (look.kind) {
        // Shown at 300 canvas pixels, which a window scaled to fit rarely shows whole.
        case Kind::ThingIntact:
        case Kind::ThingBroken: return {192, 192};
        case Kind::ThingIcon:
        case Kind::Piece:
        case Kind::GoldPile:
        case Kind::ExpandIcon:
        case Kind::ReduceIcon:
        case Kind::Bug: return {96, 96};
        case Kind::Coin:
        case Kind::Gem: return {64, 64};
        case Kind::RandomBox: return {80, 80};
        // Full-screen pictures are painted at canvas size: copied 1:1, they cost least.
        case Kind::Background:
        case Kind::TitleBackground: return {720, 1280};
        case Kind::Fever: return {720, 770};
        case Kind::Player: return {220, 340};
        case Kind::Button: return {200, 90};
        // Nothing is painted for this kind, so a tiny raster will do.
        case Kind::Empty: return {4, 4};
        case Kind::Glow: return {128, 128};
        case Kind::Generic: return {160, 160};
    }
    // Reached only if `kind` holds a value outside the enum; it matches the generic size.
    return {160, 160};
}

// The caller owns the returned surface and frees it. The result is nullptr when the surface could
// not be made; the font may be null, which leaves out the label.
SDL_Surface* PlaceholderArt::Paint(std::string_view sprite, TTF_Font* font) {
    const Look look = Classify(sprite);
    const SDL_Point size = SizeOf(look);
    P pp(size.x, size.y);
    switch (look.kind) {
        case Kind::ThingIntact: PaintThing(pp, look, false); break;
        case Kind::ThingBroken: PaintThing(pp, look, true); break;
        case Kind::ThingIcon: PaintIcon(pp, look); break;
        case Kind::Piece: PaintPiece(pp, look); break;
        case Kind::Coin: Coin(pp, {32, 32}, 29); break;
        case Kind::GoldPile:
            // Two coins side by side, then a third between and above them; drawn last, it overlaps
            // both.
            Coin(pp, {32, 62}, 24);
            Coin(pp, {64, 62}, 24);
            Coin(pp, {48, 38}, 24);
            break;
        case Kind::Gem: PaintGem(pp); break;
        case Kind::RandomBox: PaintRandomBox(pp); break;
        case Kind::Background: PaintBackground(pp, look.variant); break;
        case Kind::TitleBackground: PaintTitleBackground(pp); break;
        case Kind::Fever: PaintFever(pp, look.variant); break;
        case Kind::Player: PaintPlayer(pp); break;
        case Kind::Button: PaintButton(pp, look.variant == 1); break;
        case Kind::ExpandIcon: PaintSign(pp, true); break;
        case Kind::ReduceIcon: PaintSign(pp, false); break;
        case Kind::Bug: PaintBug(pp); break;
        case Kind::Empty: break;
        case Kind::Glow: PaintGlow(pp); break;
        case Kind::Generic: PaintGeneric(pp, sprite); break;
    }
    SDL_Surface* surface = pp.ToSurface();
    // The label goes on after the conversion because SDL_ttf renders to a surface, which is then
    // blitted. Known sprites show no name.
    if (surface && look.kind == Kind::Generic) Label(surface, sprite, ColorFor(sprite), font);
    return surface;
}

}  // namespace app
