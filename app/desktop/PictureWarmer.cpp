/*
 * Turns the sight of a thing's whole look into a list of pictures to make, and works that list off
 * one entry per WarmOne call. Noticed maps the sprite name back to a thing and level through an
 * index built on its first call, then queues what follows from them. Two sets that are only ever
 * added to keep repeated sightings from queueing the same work again.
 */
#include "desktop/PictureWarmer.h"

#include "desktop/ResourceRegistry.h"
#include "things/ThingSpriteTable.h"

namespace app {

namespace {

constexpr int kThings = 46;

}  // namespace

void PictureWarmer::BuildLooks() {
    built_ = true;
    for (int thing = 1; thing <= kThings; ++thing) {
        const auto rows = ThingSpriteTable::Rows(thing);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The first row to claim a look keeps it, so a sprite shared by two levels counts as
            // the lower one. Levels start at 1: rows[0] is level 1.
            looks_.try_emplace(rows[i].intact, Look{thing, static_cast<int>(i) + 1});
        }
    }
}

void PictureWarmer::Noticed(std::string_view sprite, int w, int h) {
    if (!built_) BuildLooks();
    const auto look = looks_.find(sprite);
    if (look == looks_.end()) return;
    // Only the first sighting counts, so its w and h are the ones queued even if the look is drawn
    // at another size later.
    if (!noticed_.emplace(sprite).second) return;
    if (queued_.empty()) {
        for (std::string_view name : kBreakPictures) Queue(std::string(name), 0, 0);
    }
    // This level's break, then the next level's look and break.
    for (int level : {look->second.level, look->second.level + 1}) {
        const ThingSprites* row = ThingSpriteTable::Get(look->second.thing, level);
        if (!row) continue;
        if (level != look->second.level) Queue(row->intact, w, h);
        Queue(row->broken, w, h);
        Queue(row->pieces.slot01, 0, 0);
        Queue(row->pieces.slot02, 0, 0);
    }
}

void PictureWarmer::Queue(const std::string& sprite, int w, int h) {
    if (sprite.empty()) return;
    // The size is part of the key: "coin@0x0" and "coin@40x40" are separate entries.
    if (!queued_.insert(sprite + '@' + std::to_string(w) + 'x' + std::to_string(h)).second) {
        return;
    }
    queue_.push_back({sprite, w, h});
}

void PictureWarmer::WarmOne(ResourceRegistry& resources) {
    if (queue_.empty()) return;
    // Taken out before pop_front, which destroys the element.
    const Want want = std::move(queue_.front());
    queue_.pop_front();
    if (want.w > 0 && want.h > 0) {
        resources.Sized(want.sprite, want.w, want.h);
    } else {
        resources.Get(want.sprite);
    }
}

}  // namespace app
