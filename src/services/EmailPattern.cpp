/*
 * Decides whether a whole text has the shape of an e-mail address, using plain character tests
 * rather than a regular expression. Matches bounds the length, cuts the text at the first "@" and
 * gives each side to its own checker, and the checkers share one routine for splitting at dots. No
 * state is kept between calls, and the pieces are views into the caller's text, so nothing is
 * copied.
 */
#include "services/EmailPattern.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordOrHyphen(char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '-'; }

// True for an empty text, so callers test for emptiness or length themselves.
bool AllWordOrHyphen(std::string_view s) {
    for (char c : s)
        if (!IsWordOrHyphen(c)) return false;
    return true;
}

// Calls part(piece, isLast) for each dot-separated piece; false as soon as one refuses.
template <class F>
bool EachPiece(std::string_view s, F&& part) {
    std::size_t start = 0;
    while (true) {
        // Empty pieces are passed on too: "a..b" gives "a", "" and "b", and a trailing dot gives
        // an empty last piece, so refusing them is up to the callback.
        const std::size_t dot = s.find('.', start);
        const bool last = dot == std::string_view::npos;
        const std::string_view piece = s.substr(start, last ? std::string_view::npos : dot - start);
        if (!part(piece, last)) return false;
        if (last) return true;
        start = dot + 1;
    }
}

bool LocalPart(std::string_view s) {
    if (s.find('.') != std::string_view::npos) {
        return EachPiece(s,
                         [](std::string_view p, bool) { return !p.empty() && AllWordOrHyphen(p); });
    }
    // Without a dot, "a" passes and "7" does not, while "77" passes below; between dots a single
    // digit is enough.
    if (s.size() == 1) return IsLetter(s[0]);
    return s.size() >= 2 && AllWordOrHyphen(s);
}

// One to three digits; three only up to 255 (a leading 0 or 1 allows any two after it).
bool Octet(std::string_view p) {
    if (p.empty() || p.size() > 3) return false;
    for (char c : p)
        if (!IsDigit(c)) return false;
    if (p.size() < 3) return true;
    if (p[0] == '0' || p[0] == '1') return true;
    if (p[0] != '2') return false;
    // Here the first digit is 2: "249" passes on its second digit, "255" on the next line, and
    // "256" fails.
    if (p[1] < '5') return true;
    return p[1] == '5' && p[2] <= '5';
}

bool AddressDomain(std::string_view s) {
    int count = 0;
    const bool ok =
        EachPiece(s, [&](std::string_view p, bool) { return ++count <= 4 && Octet(p); });
    // The callback stops at a fifth piece; this comparison catches too few, such as "1.2.3".
    return ok && count == 4;
}

bool NameDomain(std::string_view s) {
    int count = 0;
    const bool ok = EachPiece(s, [&](std::string_view p, bool last) {
        ++count;
        if (last) {
            if (p.size() < 2 || p.size() > 4) return false;
            for (char c : p)
                if (!IsLetter(c)) return false;
            return true;
        }
        return p.size() >= 2 && IsLetter(p[0]) && AllWordOrHyphen(p);
    });
    // A lone "com" passes as a last label, so the count is what demands a label before it.
    return ok && count >= 2;
}

}  // namespace

bool EmailPattern::Matches(std::string_view text) {
    if (text.size() > kMaxLength) return false;
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    // Neither side may hold another "@".
    if (domain.find('@') != std::string_view::npos) return false;
    return LocalPart(local) && (AddressDomain(domain) || NameDomain(domain));
}
