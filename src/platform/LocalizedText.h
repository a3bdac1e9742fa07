#pragma once

#include <string>

#include "platform/Component.h"

namespace eng {

class Engine;

// Gives the Text on its object the current language's text for `key`, each time the
// object is shown, so a label follows a change of language the next time it appears.
class LocalizedText final : public Component {
    ENG_COMPONENT(LocalizedText)
public:
    LocalizedText() { SkipUpdates(); }

    std::string key;

    void OnEnable() override { Refresh(); }
    // Looks the text up again now.
    void Refresh();
    // Looks up again every label of the scene, shown or not (after a change of language).
    static void RefreshAll(Engine& engine);
};

}  // namespace eng
