/*
 * Picks the displayed font size: the fixed one, or the measurer's fit to the object's rectangle.
 */
#include "platform/Text.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eng {

int Text::ShownFontSize() const {
    if (!bestFit) return fontSize;
    const Rect& box = gameObject().rect;
    return engine().textMeasurer().FitFontSize(*this, box.w, box.h);
}

}  // namespace eng
