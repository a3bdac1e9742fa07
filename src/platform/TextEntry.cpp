/*
 * Edits a field's text by whole UTF-8 sequences, working on a copy that goes back through a single
 * SetText call. Typing cuts the input by its lead bytes and filters each sequence; deleting walks
 * back from the end.
 */
#include "platform/TextEntry.h"

#include <algorithm>
#include <string>

namespace eng {

namespace {

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray byte: taken on its own
}

// `sofar` includes what this same call has already accepted, so typing "-5-" into an empty integer
// field leaves "-5".
bool Accepts(const InputField& field, const std::string& sofar, std::string_view ch) {
    const auto c = static_cast<unsigned char>(ch.front());
    if (c < 0x20 || c == 0x7F) return false;
    switch (field.contentType) {
        case ContentType::Integer: return (c >= '0' && c <= '9') || (c == '-' && sofar.empty());
        case ContentType::Email: return c != ' ';
        case ContentType::Standard:
        case ContentType::Password: return true;
    }
    return true;
}

}  // namespace

void TextEntry::Type(InputField& field, std::string_view utf8) {
    if (!field.interactable) return;
    std::string text = field.text();
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A sequence cut off at the end of the input is taken with the bytes it has.
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view ch = utf8.substr(i, n);
        if (Accepts(field, text, ch)) text.append(ch);
        i += n;
    }
    field.SetText(std::move(text));
}

void TextEntry::Backspace(InputField& field) {
    if (!field.interactable) return;
    std::string text = field.text();
    if (text.empty()) return;
    // Skips back over continuation bytes (10xxxxxx) to the lead byte: a final two-byte character
    // moves `end` back by one, and both bytes go.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    field.SetText(std::move(text));
}

}  // namespace eng
