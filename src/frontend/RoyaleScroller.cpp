/*
 * Decides once per frame whether the pointer is moving sideways and switches the columns' scroll
 * views to match. Start gives each column the size of the screen; Update then holds one flag, set
 * by a sideways movement and cleared when the button is released.
 */
#include "frontend/RoyaleScroller.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

void RoyaleScroller::BindMethods(eng::MethodBinder<RoyaleScroller>& b) {
    b.Method("DisableScrollRects", &RoyaleScroller::DisableScrollRects);
    b.Method("EnableScrollRects", &RoyaleScroller::EnableScrollRects);
    b.Method("HandleScrollRectsState", &RoyaleScroller::HandleScrollRectsState);
}

void RoyaleScroller::Start() {
    const float mainWidth = mainScrollRect ? mainScrollRect->gameObject().rect.w : 0.0f;
    eng::Log::Debug("mainScrollRect : " + eng::NumberText::Shortest(mainWidth));
    const eng::Screen& screen = engine().screen();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        eng::Log::Debug("Setting..." + std::to_string(i) +
                        "  width:  " + eng::NumberText::Shortest(screen.width()) +
                        "   height : " + eng::NumberText::Shortest(screen.height()));
        if (eng::GameObject* column = columns[i].get()) {
            column->rect.w = screen.width();
            column->rect.h = screen.height();
        }
    }
}

void RoyaleScroller::Update() {
    const eng::Input& input = engine().input();
    if (!isDragingHorizontally) {
        // Sampled only while no sideways drag runs, so during one x and y keep the movement that
        // started it.
        x = input.GetAxis("Mouse X");
        y = input.GetAxis("Mouse Y");
        // With x = 3 and y = 1.5 this holds (3 > 2.5); with x = 2 it does not.
        if (std::fabs(x) > std::fabs(y) + kHorizontalMargin) {
            isDragingHorizontally = true;
            DisableScrollRects();
        } else {
            // Runs on each frame without a sideways drag, so a view switched off elsewhere comes
            // back on here.
            EnableScrollRects();
        }
    } else if (input.GetMouseButtonUp(0)) {
        isDragingHorizontally = false;
        EnableScrollRects();
    }
}

void RoyaleScroller::DisableScrollRects() { HandleScrollRectsState(false); }
void RoyaleScroller::EnableScrollRects() { HandleScrollRectsState(true); }

void RoyaleScroller::HandleScrollRectsState(bool state) {
    for (const auto& column : columnRects) {
        if (eng::ScrollView* view = column.get()) view->SetEnabled(state);
    }
}
