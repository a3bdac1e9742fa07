#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// A line of text as the game wrote it, colour tags ("<color=#ffd500ff>") kept verbatim.
class Text : public Component {
    ENG_COMPONENT(Text)
public:
    Text() { SkipUpdates(); }
    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 32;
    TextAlign align = TextAlign::Center;
    bool raycastTarget = false;
    // Shrinks from fontSize down to minFontSize, as far as it must for its content to
    // fit its rectangle (a huge number stays inside its box).
    bool bestFit = false;
    int minFontSize = 10;

    // The size it is shown at in its own rectangle, by the engine's text measurer.
    int ShownFontSize() const;
};

}  // namespace eng
