#pragma once

#include <string_view>

#include "platform/InputField.h"

namespace eng {

// Typing into a focused input field.
class TextEntry {
public:
    // Appends typed UTF-8 text, leaving out what the field's content type does not take
    // (integers: digits and a leading minus; e-mail: no blanks; every type: no control
    // characters). Nothing changes on a field that is not interactable.
    static void Type(InputField& field, std::string_view utf8);
    // Removes the last character (a whole UTF-8 sequence).
    static void Backspace(InputField& field);
};

}  // namespace eng
