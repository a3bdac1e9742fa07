/*
 * Scans from one '<' to the next, appending the literal text between and keeping a stack of
 * colours whose top paints whatever is appended. A tag it does not understand goes back into the
 * text. Colour values are tried as hex first, then as names, which are themselves stored as hex
 * and read by the same parser.
 */
#include "platform/TextMarkup.h"

#include <optional>

namespace eng {

namespace {

// Gives -1 for anything that is not a hex digit; the caller rejects the whole colour on it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa", with or without double quotes around it.
std::optional<Color> ParseHexColor(std::string_view v) {
    // The size test keeps a lone quote from counting as both ends, which would make size() - 2
    // wrap around.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v.front() != '#') return std::nullopt;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    // Alpha starts at 1, so the six-digit form comes out opaque.
    float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < v.size(); i += 2) {
        const int hi = HexDigit(v[i]);
        const int lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one channel: in "#ffa500" the "a5" is 10 * 16 + 5 = 165, or about 0.647.
        channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

// The colour names rich text knows, with the values it gives them.
std::optional<Color> ParseNamedColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    struct Named {
        std::string_view name;
        const char* hex;
    };
    static constexpr Named kNames[] = {
        {"aqua", "#00ffffff"},      {"black", "#000000ff"},  {"blue", "#0000ffff"},
        {"brown", "#a52a2aff"},     {"cyan", "#00ffffff"},   {"darkblue", "#0000a0ff"},
        {"fuchsia", "#ff00ffff"},   {"green", "#008000ff"},  {"grey", "#808080ff"},
        {"lightblue", "#add8e6ff"}, {"lime", "#00ff00ff"},   {"magenta", "#ff00ffff"},
        {"maroon", "#800000ff"},    {"navy", "#000080ff"},   {"olive", "#808000ff"},
        {"orange", "#ffa500ff"},    {"purple", "#800080ff"}, {"red", "#ff0000ff"},
        {"silver", "#c0c0c0ff"},    {"teal", "#008080ff"},   {"white", "#ffffffff"},
        {"yellow", "#ffff00ff"},
    };
    // Names match exactly and in lower case; "Red" is not found.
    for (const Named& n : kNames) {
        if (n.name == v) return ParseHexColor(n.hex);
    }
    return std::nullopt;
}

// substr stops at the end of `s`, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Style tags the font cannot show; they are dropped with their closing forms.
bool IsDroppedStyleTag(std::string_view body) {
    if (!body.empty() && body.front() == '/') body.remove_prefix(1);
    // Compared whole rather than by prefix, so "<bold>" is not mistaken for "<b>" and stays as
    // text.
    if (body == "b" || body == "i" || body == "size" || body == "material") return true;
    return StartsWith(body, "size=") || StartsWith(body, "material=") ||
           StartsWith(body, "quad ") || body == "quad";
}

}  // namespace

std::vector<TextRun> ParseTextMarkup(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    // The base colour at the bottom is never popped, so back() is valid throughout.
    std::vector<Color> stack{base};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Color c = stack.back();
        // A dropped tag leaves no seam: "a<b>b</b>" becomes the single run "ab".
        if (!runs.empty() && runs.back().color == c) {
            runs.back().text.append(piece);
        } else {
            runs.push_back({std::string(piece), c});
        }
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, open - i));
        const std::size_t close = text.find('>', open + 1);
        // Without a '>' further on nothing later can be a tag either, so the rest is literal.
        if (close == std::string_view::npos) {
            append(text.substr(open));
            break;
        }
        const std::string_view body = text.substr(open + 1, close - open - 1);
        bool consumed = true;
        if (StartsWith(body, "color=")) {
            auto c = ParseHexColor(body.substr(6));
            if (!c) c = ParseNamedColor(body.substr(6));
            if (c) {
                // Alpha is scaled by the base, not by the enclosing tag, so nesting does not fade
                // twice: "#ff000080" over a base alpha of 0.5 gives about 0.25.
                stack.push_back({c->r, c->g, c->b, c->a * base.a});
            } else {
                consumed = false;
            }
        } else if (body == "/color") {
            // A colour tag that failed to parse pushed nothing, so at top level its closing tag
            // stays visible along with it.
            if (stack.size() > 1) {
                stack.pop_back();
            } else {
                consumed = false;
            }
        } else if (!IsDroppedStyleTag(body)) {
            consumed = false;
        }
        if (consumed) {
            i = close + 1;
        } else {
            // Only the '<' is literal: a real tag may start right after it ("<<b>").
            append(text.substr(open, 1));
            i = open + 1;
        }
    }
    return runs;
}

}  // namespace eng
