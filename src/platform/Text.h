#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// A line of text as the game wrote it, colour tags ("<color=#ffd500ff>") kept verbatim.
class Text final : public Component {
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

    // Sets the text to the parts joined, building nothing when it already reads so: a
    // line rewritten every frame with the same words costs no allocation.
    void SetJoined(std::initializer_list<std::string_view> parts) {
        std::size_t size = 0;
        for (std::string_view p : parts) size += p.size();
        if (size == text.size()) {
            std::size_t at = 0;
            bool same = true;
            for (std::string_view p : parts) {
                if (text.compare(at, p.size(), p) != 0) {
                    same = false;
                    break;
                }
                at += p.size();
            }
            if (same) return;
        }
        text.clear();
        for (std::string_view p : parts) text += p;
    }
};

}  // namespace eng
