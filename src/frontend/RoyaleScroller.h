#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ScrollView.h"

// Horizontal paging of the home columns: while a drag goes more sideways than up or down,
// the columns' own vertical scroll views are switched off so the page turns instead.
class RoyaleScroller : public eng::Component {
    ENG_COMPONENT(RoyaleScroller)
public:
    // Movement of one frame, in the pointer axes' units, by which a drag counts as
    // sideways: more sideways than upright by this much.
    static constexpr float kHorizontalMargin = 1.0f;

    eng::Ref<eng::ScrollView> mainScrollRect;
    std::vector<eng::Ref<eng::GameObject>> columns;
    std::vector<eng::Ref<eng::ScrollView>> columnRects;
    float x = 0.0f;
    float y = 0.0f;
    bool isDragingHorizontally = false;

    void Start() override;
    void Update() override;

    void DisableScrollRects();
    void EnableScrollRects();
    void HandleScrollRectsState(bool state);

    static void BindMethods(eng::MethodBinder<RoyaleScroller>& b);
};
