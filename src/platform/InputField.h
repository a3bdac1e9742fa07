#pragma once

#include <string>
#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"

namespace eng {

enum class ContentType { Standard, Email, Password, Integer };

// A one-line text entry. The front end edits `text` through SetText while focused.
class InputField final : public Component {
    ENG_COMPONENT(InputField)
public:
    InputField() { SkipUpdates(); }

    const std::string& text() const { return text_; }
    // Applies the character limit and fires onValueChanged when the text changed.
    void SetText(std::string text);
    // Ends editing: fires onEndEdit with the text.
    void EndEdit();

    std::string placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit (counted in UTF-8 characters)
    bool interactable = true;
    bool focused = false;
    std::vector<Binding> onValueChanged;
    std::vector<Binding> onEndEdit;

    // What the front end shows: the text, or one '*' per character for passwords.
    std::string DisplayText() const;

    bool ReceivesPointer(PointerKind) const override { return interactable; }
    void OnPointerClick(const PointerEvent&) override { focused = interactable; }
    void OnDisable() override { focused = false; }
    void OnCloned(const CloneMap& map) override {
        RemapBindings(onValueChanged, map);
        RemapBindings(onEndEdit, map);
    }

private:
    std::string text_;
};

}  // namespace eng
