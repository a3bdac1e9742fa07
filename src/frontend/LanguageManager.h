#pragma once

#include "platform/Component.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

// Marks the language setting at start and names the skill break's speed on its button.
class LanguageManager : public eng::Component {
    ENG_COMPONENT(LanguageManager)
public:
    LanguageManager() { SkipUpdates(); }
    static void BindMethods(eng::MethodBinder<LanguageManager>& b);

    // The skill-speed button's label.
    eng::Ref<eng::Text> SkillSpeedText;

    void Start() override;
    // "SLOW", "NORMAL" or "FAST" for the stored speed 1, 2 or 3.
    void SkillSpeed();
};
