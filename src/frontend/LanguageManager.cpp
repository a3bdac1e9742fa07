/*
 * Start stores language setting 2, and SkillSpeed turns the stored speed into a word on the linked
 * label.
 */
#include "frontend/LanguageManager.h"

#include "core/Access.h"
#include "platform/Text.h"

void LanguageManager::BindMethods(eng::MethodBinder<LanguageManager>& b) {
    b.Method("SkillSpeed", &LanguageManager::SkillSpeed);
}

void LanguageManager::Start() { Store().LanguageSetting(2); }

void LanguageManager::SkillSpeed() {
    eng::Text* label = SkillSpeedText.get();
    if (!label) return;
    switch (Store().SkillSpeed()) {
        case 1: label->text = "SLOW"; break;
        case 2: label->text = "NORMAL"; break;
        case 3: label->text = "FAST"; break;
        // An unknown speed leaves the label's last text in place.
        default: break;
    }
}
