#include "platform/LocalizedText.h"

#include "platform/Engine.h"
#include "platform/Text.h"

namespace eng {

void LocalizedText::Refresh() {
    // Without a key yet (just added, the key still to be set) the text stays as it is.
    Text* text = gameObject().GetComponent<Text>();
    if (!text || key.empty()) return;
    const std::string& shown = engine().localization().Get(key);
    if (text->text != shown) text->text = shown;
}

void LocalizedText::RefreshAll(Engine& engine) {
    for (LocalizedText* label : engine.FindObjectsOfType<LocalizedText>(true)) label->Refresh();
}

}  // namespace eng
