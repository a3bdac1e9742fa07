#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/StringMap.h"

namespace app {

class ResourceRegistry;

// Makes ahead, in frames with time to spare, the pictures a thing's break is about to
// show: its broken look, its pieces, the box and the coin, and the looks of its next
// level. Made on first use instead, they all fall due in the frame of the break, which
// on the software renderer then takes several frames' time.
class PictureWarmer {
public:
    // A picture drawn at w x h on a canvas this frame. When it is a thing's whole look,
    // what its break and its next level show is queued, once.
    void Noticed(std::string_view sprite, int w, int h);
    // Makes the next queued picture, if any: one a call.
    void WarmOne(ResourceRegistry& resources);
    std::size_t pending() const { return queue_.size(); }

    // What every break shows besides the thing's own pictures.
    static constexpr std::string_view kBreakPictures[] = {"coin", "gem", "randombox"};

private:
    struct Want {
        std::string sprite;
        int w = 0;  // 0: at its own size
        int h = 0;
    };
    struct Look {
        int thing = 0;
        int level = 0;
    };

    void Queue(const std::string& sprite, int w, int h);
    void BuildLooks();

    eng::StringMap<Look> looks_;               // a whole look's thing and level
    std::unordered_set<std::string> noticed_;  // looks already seen
    std::unordered_set<std::string> queued_;   // pictures ever queued, with their size
    std::deque<Want> queue_;
    bool built_ = false;
};

}  // namespace app
