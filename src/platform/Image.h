#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

enum class ImageType { Simple, Filled };

// A sprite by resource name (empty: no sprite, a plain coloured rectangle).
class Image final : public Component {
    ENG_COMPONENT(Image)
public:
    Image() { SkipUpdates(); }
    std::string sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};

}  // namespace eng
