/*
 * Keeps a field's text within its limit, counting UTF-8 characters by their lead bytes, and tells
 * the bindings when the text changes or editing ends.
 */
#include "platform/InputField.h"

namespace eng {

namespace {
// Length of the UTF-8 prefix of `s` that holds at most `limit` characters.
std::size_t Utf8Prefix(const std::string& s, int limit) {
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Continuation bytes (10xxxxxx) are not counted: "aé" with limit 1 stops at the first byte
        // of é and returns 1.
        if ((c & 0xC0) != 0x80) {
            if (count == limit) return i;
            ++count;
        }
    }
    return s.size();
}

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
}  // namespace

void InputField::SetText(std::string text) {
    if (characterLimit > 0) text.resize(Utf8Prefix(text, characterLimit));
    // Compared after the cut, so text added past the limit of a full field fires nothing.
    if (text == text_) return;
    text_ = std::move(text);
    FireBindings(onValueChanged, Arg{text_});
}

void InputField::EndEdit() {
    focused = false;
    FireBindings(onEndEdit, Arg{text_});
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password) return std::string(Utf8Length(text_), '*');
    return text_;
}

}  // namespace eng
