#include "desktop/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace app {

namespace {

// Rectangles closer than this many pixels of waste are redrawn as one.
constexpr long long kMergeSlack = 64 * 64;
constexpr std::size_t kMaxRects = 12;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return !Empty(Intersect(a, b)); }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Whole pixels around a float box, one more on each side for smoothing that spills.
// Far off the canvas, NaN too: keeps the ints in range.
float Tame(float v) {
    constexpr float kFar = 1e7f;
    if (!(v > -kFar)) return -kFar;
    return v < kFar ? v : kFar;
}

SDL_Rect Around(float x0, float y0, float x1, float y1) {
    auto lo = [](float v) { return static_cast<int>(std::floor(Tame(v))) - 1; };
    auto hi = [](float v) { return static_cast<int>(std::ceil(Tame(v))) + 1; };
    const int l = lo(x0);
    const int t = lo(y0);
    return {l, t, hi(x1) - l, hi(y1) - t};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::size_t HashOf(const DrawList::Op& op) {
    std::size_t h = static_cast<std::size_t>(op.textureId) * 0x9E3779B97F4A7C15ull;
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    std::uint32_t bits[4];
    std::memcpy(bits, &op.dst, sizeof bits);
    for (std::uint32_t b : bits) mix(b);
    mix(static_cast<std::uint64_t>(op.kind) | (std::uint64_t{op.color.r} << 8) |
        (std::uint64_t{op.color.g} << 16) | (std::uint64_t{op.color.b} << 24) |
        (std::uint64_t{op.color.a} << 32));
    return h;
}

// Two rectangles redrawn as one: they overlap, or their union wastes little.
bool Close(const SDL_Rect& a, const SDL_Rect& b) {
    return Overlap(a, b) || Area(Union(a, b)) <= Area(a) + Area(b) + kMergeSlack;
}

// Ops in a row are often the parts of one picture (its spans): each joins the last
// rectangle when close to it, so few reach the merging below.
void AddDamage(std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
    if (!rects.empty() && Close(rects.back(), r)) {
        rects.back() = Union(rects.back(), r);
    } else {
        rects.push_back(r);
    }
}

void MergeClose(std::vector<SDL_Rect>& rects) {
    // What lies inside another goes first: when much changed (a shake moves what covers
    // the screen), one rectangle holds nearly all the others.
    std::sort(rects.begin(), rects.end(),
              [](const SDL_Rect& a, const SDL_Rect& b) { return Area(a) > Area(b); });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        bool inside = false;
        for (std::size_t j = 0; j < kept && !inside; ++j) inside = Contains(rects[j], rects[i]);
        if (!inside) rects[kept++] = rects[i];
    }
    rects.resize(kept);
    // A rectangle takes in every later one close to it, looking again from the start of
    // the later ones each time it grows; passes go on until one merges nothing.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size();) {
                if (Close(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects[j] = rects.back();
                    rects.pop_back();
                    merged = true;
                    j = i + 1;
                } else {
                    ++j;
                }
            }
        }
    }
    // Past a handful, the pair that wastes least becomes one.
    while (rects.size() > kMaxRects) {
        std::size_t bi = 0;
        std::size_t bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long waste =
                    Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

}  // namespace

bool operator==(const DrawList::Op& a, const DrawList::Op& b) {
    return a.kind == b.kind && a.blend == b.blend && a.scale == b.scale && a.flip == b.flip &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.texture == b.texture && a.textureId == b.textureId &&
           SameRect(a.src, b.src) && a.dst.x == b.dst.x && a.dst.y == b.dst.y &&
           a.dst.w == b.dst.w && a.dst.h == b.dst.h && a.angle == b.angle &&
           a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y && SameRect(a.clip, b.clip);
}

std::uint64_t DrawList::NewTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void DrawList::Clear() {
    ops_.clear();
    clip_ = {0, 0, -1, -1};
}

void DrawList::SetClip(const SDL_Rect* clip) { clip_ = clip ? *clip : SDL_Rect{0, 0, -1, -1}; }

void DrawList::Add(Op op) {
    op.clip = clip_;
    if (clip_.w >= 0) op.bounds = Intersect(op.bounds, clip_);
    if (Empty(op.bounds)) return;
    ops_.push_back(op);
}

void DrawList::Fill(SDL_FRect rect, SDL_Color color) {
    if (!(rect.w > 0.0f) || !(rect.h > 0.0f) || color.a == 0) return;
    Op op;
    op.kind = Op::Kind::Fill;
    op.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.color = color;
    op.dst = rect;
    op.bounds = Around(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
    Add(op);
}

void DrawList::Copy(SDL_Texture* texture, std::uint64_t id, const SDL_Rect* src, SDL_FRect dst,
                    SDL_Color mod, SDL_BlendMode blend, SDL_ScaleMode scale, const Pixels* pixels) {
    if (!texture || !(dst.w > 0.0f) || !(dst.h > 0.0f)) return;
    Op op;
    op.kind = Op::Kind::Copy;
    op.scale = scale;
    op.texture = texture;
    op.textureId = id;
    op.blend = blend;
    op.color = mod;
    op.dst = dst;
    int w = 0;
    int h = 0;
    if (src) {
        op.src = *src;
        w = src->w;
        h = src->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    op.wholeOnly = std::lround(dst.w) != w || std::lround(dst.h) != h;
    if (pixels) op.pixels = *pixels;
    op.bounds = Around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    Add(op);
}

void DrawList::CopySpans(SDL_Texture* texture, std::uint64_t id,
                         const std::vector<SpriteSpans::Span>& spans, const SDL_Rect& src,
                         SDL_FRect dst, SDL_Color mod, SDL_BlendMode blend, SDL_ScaleMode scale,
                         const Pixels* pixels) {
    const bool unscaled = static_cast<float>(src.w) == dst.w && static_cast<float>(src.h) == dst.h;
    if (spans.empty() || !unscaled) {
        Copy(texture, id, &src, dst, mod, blend, scale, pixels);
        return;
    }
    for (const SpriteSpans::Span& span : spans) {
        const SDL_Rect part = Intersect(span.rect, src);
        if (Empty(part)) continue;
        const SDL_BlendMode mode =
            span.opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        Copy(
            texture, id, &part,
            {dst.x + static_cast<float>(part.x - src.x), dst.y + static_cast<float>(part.y - src.y),
             static_cast<float>(part.w), static_cast<float>(part.h)},
            mod, mode, scale, pixels);
    }
}

void DrawList::CopyEx(SDL_Texture* texture, std::uint64_t id, const SDL_Rect* src, SDL_FRect dst,
                      SDL_Color mod, SDL_BlendMode blend, double angle, SDL_FPoint pivot,
                      SDL_RendererFlip flip, SDL_ScaleMode scale) {
    if (!texture || !(dst.w > 0.0f) || !(dst.h > 0.0f) || !std::isfinite(angle)) return;
    Op op;
    op.kind = Op::Kind::CopyEx;
    op.texture = texture;
    op.textureId = id;
    if (src) op.src = *src;
    op.dst = dst;
    op.color = mod;
    op.blend = blend;
    op.angle = angle;
    op.pivot = pivot;
    op.flip = flip;
    op.scale = scale;
    // The turned corners' box, and a pixel more for the rounding of the turned copy.
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(rad));
    const float s = static_cast<float>(std::sin(rad));
    const float px = dst.x + pivot.x;
    const float py = dst.y + pivot.y;
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    for (const SDL_FPoint corner :
         {SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y},
          SDL_FPoint{dst.x, dst.y + dst.h}, SDL_FPoint{dst.x + dst.w, dst.y + dst.h}}) {
        const float dx = corner.x - px;
        const float dy = corner.y - py;
        const float x = px + dx * c - dy * s;
        const float y = py + dx * s + dy * c;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    op.bounds = Around(x0 - 1.0f, y0 - 1.0f, x1 + 1.0f, y1 + 1.0f);
    Add(op);
}

std::vector<SDL_Rect> DrawList::Damage(const DrawList& before, const DrawList& after, int w,
                                       int h) {
    const std::vector<Op>& was = before.ops_;
    const std::vector<Op>& now = after.ops_;
    if (was.size() == now.size() && std::equal(was.begin(), was.end(), now.begin())) return {};

    // Ops of both frames matched in order: a pixel that only matched ops reach is drawn
    // by the same ops in the same order, so it is as it was. The rest is redrawn.
    // The old ops sorted by hash (then by place): an op's candidates are one run of it,
    // scanned from the run's first that can still match.
    std::vector<std::pair<std::size_t, std::size_t>> byHash(was.size());
    for (std::size_t i = 0; i < was.size(); ++i) byHash[i] = {HashOf(was[i]), i};
    std::sort(byHash.begin(), byHash.end());
    std::vector<std::size_t> runFrom(byHash.size());  // by a run's first entry
    for (std::size_t k = 0; k < byHash.size(); ++k) runFrom[k] = k;
    std::vector<bool> matched(was.size(), false);
    std::vector<SDL_Rect> rects;
    std::size_t next = 0;  // old ops before this can no longer match
    for (const Op& op : now) {
        const std::size_t hash = HashOf(op);
        const auto run = std::lower_bound(byHash.begin(), byHash.end(),
                                          std::pair<std::size_t, std::size_t>{hash, 0});
        bool found = false;
        if (run != byHash.end() && run->first == hash) {
            const auto first = static_cast<std::size_t>(run - byHash.begin());
            std::size_t k = runFrom[first];
            // Entries behind `next` are gone for good.
            while (k < byHash.size() && byHash[k].first == hash && byHash[k].second < next) ++k;
            runFrom[first] = k;
            for (; k < byHash.size() && byHash[k].first == hash; ++k) {
                const std::size_t q = byHash[k].second;
                if (!matched[q] && was[q] == op) {
                    matched[q] = true;
                    next = q + 1;
                    found = true;
                    break;
                }
            }
        }
        if (!found) AddDamage(rects, op.bounds);
    }
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (!matched[i]) AddDamage(rects, was[i].bounds);
    }

    const SDL_Rect canvas{0, 0, w, h};
    auto onCanvas = [&](std::vector<SDL_Rect>& list) {
        for (SDL_Rect& r : list) r = Intersect(r, canvas);
        list.erase(std::remove_if(list.begin(), list.end(), Empty), list.end());
    };
    onCanvas(rects);
    MergeClose(rects);
    // Grown until no whole-only op is cut by an edge.
    for (bool grew = true; grew;) {
        grew = false;
        for (SDL_Rect& r : rects) {
            for (const Op& op : now) {
                if (op.wholeOnly && Overlap(op.bounds, r) &&
                    !Contains(r, Intersect(op.bounds, canvas))) {
                    r = Intersect(Union(r, op.bounds), canvas);
                    grew = true;
                }
            }
        }
        if (grew) MergeClose(rects);
    }
    return rects;
}

bool DrawList::CoveredByFirst(const SDL_Rect& area) const {
    for (const Op& op : ops_) {
        if (!Overlap(op.bounds, area)) continue;
        // The first op there: an unblended, unclipped copy whose whole pixels hold the area.
        const bool covers =
            op.kind == Op::Kind::Copy && op.blend == SDL_BLENDMODE_NONE && op.clip.w < 0 &&
            op.color.a == 255 && std::ceil(op.dst.x) <= static_cast<float>(area.x) &&
            std::ceil(op.dst.y) <= static_cast<float>(area.y) &&
            std::floor(op.dst.x + op.dst.w) >= static_cast<float>(area.x + area.w) &&
            std::floor(op.dst.y + op.dst.h) >= static_cast<float>(area.y + area.h);
        return covers;
    }
    return false;
}

void DrawList::Replay(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color background,
                      SDL_Surface* canvas) const {
    if (Empty(area)) return;
    // The CPU draws on the canvas only between the renderer's own calls, once those are
    // done: a flush before each of its runs.
    const bool cpu =
        canvas && canvas->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(canvas);
    const PixelBlit::Pixels target{cpu ? static_cast<std::uint32_t*>(canvas->pixels) : nullptr,
                                   cpu ? canvas->w : 0, cpu ? canvas->h : 0,
                                   cpu ? canvas->pitch / 4 : 0};
    bool queued = true;  // what an earlier area left
    // A screen's background picture covers the area anyway: clearing first would double
    // the cost of every redrawn pixel.
    if (!CoveredByFirst(area)) {
        SDL_RenderSetClipRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
        SDL_RenderFillRect(renderer, &area);
        queued = true;
    }
    for (const Op& op : ops_) {
        if (!Overlap(op.bounds, area)) continue;
        const SDL_Rect clip = op.clip.w < 0 ? area : Intersect(op.clip, area);
        if (Empty(clip)) continue;
        if (cpu && op.kind == Op::Kind::Fill) {
            if (queued) SDL_RenderFlush(renderer);
            queued = false;
            // Cut to whole pixels as the software renderer cuts them.
            const SDL_Rect box{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y),
                               std::max(1, static_cast<int>(op.dst.w)),
                               std::max(1, static_cast<int>(op.dst.h))};
            PixelBlit::Fill(target, Intersect(box, Intersect(clip, {0, 0, target.w, target.h})),
                            op.color, op.blend);
            continue;
        }
        if (cpu && op.kind == Op::Kind::Copy && !op.wholeOnly && op.pixels.data &&
            (op.blend == SDL_BLENDMODE_NONE || op.blend == SDL_BLENDMODE_BLEND)) {
            if (queued) SDL_RenderFlush(renderer);
            queued = false;
            const SDL_Rect src = op.src.w > 0 ? op.src : SDL_Rect{0, 0, op.pixels.w, op.pixels.h};
            // Placed on whole pixels as the software renderer places them: cut toward zero.
            PixelBlit::Copy(target, static_cast<int>(op.dst.x), static_cast<int>(op.dst.y),
                            op.pixels, src, op.color, op.blend,
                            Intersect(clip, {0, 0, target.w, target.h}));
            continue;
        }
        queued = true;
        SDL_RenderSetClipRect(renderer, &clip);
        const SDL_Rect* src = op.src.w > 0 ? &op.src : nullptr;
        switch (op.kind) {
            case Op::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer, op.blend);
                SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRectF(renderer, &op.dst);
                break;
            case Op::Kind::Copy:
            case Op::Kind::CopyEx:
                SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                SDL_SetTextureAlphaMod(op.texture, op.color.a);
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureScaleMode(op.texture, op.scale);
                if (op.kind == Op::Kind::Copy) {
                    SDL_RenderCopyF(renderer, op.texture, src, &op.dst);
                } else {
                    SDL_RenderCopyExF(renderer, op.texture, src, &op.dst, op.angle, &op.pivot,
                                      op.flip);
                }
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace app
