#pragma once

#include <string_view>

// The sign-up and login forms' e-mail check, a single pass over the text.
//
// Accepted: a local part, "@", a domain, covering the whole text. The local part is
// dot-separated runs of word characters and hyphens (at least one dot, no empty run), or a
// single letter, or two or more word characters and hyphens. The domain is four
// dot-separated numbers of one to three digits, each at most 255 (leading zeros allowed),
// or one or more labels followed by a last label of two to four letters, where a label is a
// letter followed by at least one word character or hyphen. Word characters are the Latin
// letters, the digits and the underscore; letters are case-sensitive in no way that
// matters here. A text longer than 254 characters is refused before anything else.
class EmailPattern {
public:
    static constexpr std::size_t kMaxLength = 254;

    static bool Matches(std::string_view text);
};
