/*
 * Wraps coloured runs greedily. Wrap cuts them into words, blanks and newlines and feeds these in
 * order to a LineBuilder, which fills one current line and stores it when the next word does not
 * fit. Blanks are held back until the next word shows whether they fall inside a line or at a
 * break.
 */
#include "platform/TextLayout.h"

namespace eng {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Steps over one byte and the continuation bytes after it, so a cut never lands inside a UTF-8
// character. Expects `i` below s.size().
std::size_t NextCharEnd(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// One colour's share of a word. The text is a view into the runs given to Wrap, so it needs them
// alive.
struct Part {
    std::string_view text;
    Color color;
};

class LineBuilder {
public:
    LineBuilder(float maxWidth, const TextLayout::Measure& measure)
        : maxWidth_(maxWidth), measure_(measure) {}

    // A word may change colour inside ("<color=#f00>10</color>%"): its parts stay
    // together on one line like any other word.
    void Word(const std::vector<Part>& parts) {
        float w = 0.0f;
        for (const Part& p : parts) w += measure_(p.text);
        float blank = pendingBlank_.empty() ? 0.0f : measure_(pendingBlank_);
        // With room for 100, a line at 60, a blank of 5 and a word of 40 make 105: the word opens
        // the next line at 40. An empty line is not broken, or a too-wide word would leave a blank
        // line above it.
        if (!current_.pieces.empty() && !Fits(current_.width + blank + w)) {
            Break();
            pendingBlank_.clear();  // the blank where a line wraps is not drawn
            blank = 0.0f;
        }
        // Blanks that open the text or follow a '\n' are the writer's indent: kept.
        if (!pendingBlank_.empty()) {
            Add(pendingBlank_, pendingColor_, blank);
            pendingBlank_.clear();
        }
        // This fails only for a word wider than an empty line, or wider than what an indent leaves
        // of it.
        if (Fits(current_.width + w)) {
            for (const Part& p : parts) Add(p.text, p.color, measure_(p.text));
        } else {
            for (const Part& p : parts) Split(p);
        }
        endsWithNewline_ = false;
    }

    void Blank(std::string_view blank, Color color) {
        // Blanks from several runs join into one stretch, drawn in the colour of the first.
        if (pendingBlank_.empty()) pendingColor_ = color;
        pendingBlank_.append(blank);
    }

    void Newline() {
        pendingBlank_.clear();
        Break();
        endsWithNewline_ = true;
    }

    std::vector<TextLine> Finish() {
        // Empty text still gives one empty line, and a final '\n' gives an empty last line. Blanks
        // still pending here are dropped.
        if (!current_.pieces.empty() || lines_.empty() || endsWithNewline_) Break();
        return std::move(lines_);
    }

private:
    bool Fits(float w) const { return maxWidth_ <= 0.0f || w <= maxWidth_; }

    void Add(std::string_view text, Color color, float w) {
        if (!current_.pieces.empty() && current_.pieces.back().color == color) {
            current_.pieces.back().text.append(text);
        } else {
            current_.pieces.push_back({std::string(text), color});
        }
        current_.width += w;
    }

    void Break() {
        // Joined pieces measure differently from their parts (kerning): measure again.
        float width = 0.0f;
        for (const TextRun& p : current_.pieces) width += measure_(p.text);
        current_.width = width;
        lines_.push_back(std::move(current_));
        // A moved-from line keeps its old width, so it must be reset before the next piece is
        // added.
        current_ = {};
    }

    // Part of a word wider than the room left: as many characters as fit go on each line.
    // A fresh line always takes at least one character, so the loop always moves on.
    void Split(const Part& part) {
        const std::string_view s = part.text;
        std::size_t start = 0;
        while (start < s.size()) {
            std::size_t end = start;
            while (end < s.size()) {
                const std::size_t next = NextCharEnd(s, end);
                // The whole piece is measured again for each added character, since the sum of
                // single widths would miss kerning.
                if (!Fits(current_.width + measure_(s.substr(start, next - start)))) break;
                end = next;
            }
            if (end == start) {
                // Not even one character fits beside what the line holds: break, then try the same
                // character on an empty line.
                if (!current_.pieces.empty()) {
                    Break();
                    continue;
                }
                end = NextCharEnd(s, start);
            }
            const std::string_view piece = s.substr(start, end - start);
            Add(piece, part.color, measure_(piece));
            start = end;
            // The last piece leaves its line open, so the next part or word can follow it there.
            if (start < s.size()) Break();
        }
    }

    float maxWidth_;
    // Held by reference: the function must outlive the builder.
    const TextLayout::Measure& measure_;
    std::vector<TextLine> lines_;
    TextLine current_;
    std::string pendingBlank_;
    Color pendingColor_;
    // Blanks do not clear this, only a word does, so "a\n  " still ends with an empty line.
    bool endsWithNewline_ = false;
};

}  // namespace

std::vector<TextLine> TextLayout::Wrap(const std::vector<TextRun>& runs, float maxWidth,
                                       const Measure& measure) {
    LineBuilder builder(maxWidth, measure);
    std::vector<Part> word;
    auto flushWord = [&] {
        if (word.empty()) return;
        builder.Word(word);
        word.clear();
    };
    for (const TextRun& run : runs) {
        const std::string_view s = run.text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                flushWord();
                builder.Newline();
                ++i;
                continue;
            }
            const bool blank = IsBlank(s[i]);
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && IsBlank(s[j]) == blank) ++j;
            if (blank) {
                flushWord();
                builder.Blank(s.substr(i, j - i), run.color);
            } else {
                // Not flushed at the end of a run: a word going on in the next run's colour must
                // reach the builder whole, or it could wrap at the colour change.
                word.push_back({s.substr(i, j - i), run.color});
            }
            i = j;
        }
    }
    flushWord();
    return builder.Finish();
}

}  // namespace eng
