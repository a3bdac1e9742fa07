#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace eng {

// A clipped viewport over a content object that scrolls vertically and/or horizontally.
class ScrollView final : public Component {
    ENG_COMPONENT(ScrollView)
public:
    ScrollView() { SkipUpdates(); }
    Ref<GameObject> content;
    bool vertical = true;
    bool horizontal = false;
    // Scroll position of the content in canvas pixels (0,0: top-left shown).
    Vec2 scroll;

    // 0 at the top (or left), 1 at the far end; the front end keeps it in range.
    Vec2 normalizedPosition;

    bool ReceivesPointer(PointerKind) const override { return true; }
    void OnCloned(const CloneMap& map) override { content = map.Map(content); }
};

}  // namespace eng
