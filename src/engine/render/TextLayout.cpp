/*
 * Breaks UTF-8 text into lines and places them in a box. LayoutText calls BreakLines, which splits
 * at hard breaks and passes each paragraph to BreakParagraph for wrapping; it then applies the
 * line limit and computes baselines and horizontal positions. Widths come from the measurer,
 * always for the whole run in question rather than summed from pieces. Lines remain views into the
 * caller's text, so only measuring or showing an ellipsis builds a new string.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace glyphora {
namespace {

constexpr size_t NONE = std::string_view::npos;

// The byte index of the code point after the one starting at `index`.
size_t NextCodePoint(std::string_view text, size_t index) {
    ++index;
    // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them keeps a cut from splitting a
    // character: from the first byte of "é" (C3 A9) the index moves by 2.
    while (index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80) {
        ++index;
    }
    return index;
}

// Longest prefix of `word` that fits, in bytes; always at least one code point so a line makes progress.
size_t FittingPrefix(std::string_view word, const Font& font, float maxWidth, const TextMeasurer& measurer) {
    // `word` must not be empty. The first code point is taken unmeasured, so it is returned even
    // when it is wider than the line.
    size_t fitting = NextCodePoint(word, 0);
    while (fitting < word.size()) {
        const size_t next = NextCodePoint(word, fitting);
        if (measurer.LineWidth(word.substr(0, next), font) > maxWidth) {
            break;
        }
        fitting = next;
    }
    return fitting;
}

// The byte index where the code point ending at `end` starts.
size_t PreviousCodePoint(std::string_view text, size_t end) {
    // `end` must be greater than zero, or the index would wrap around.
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return end;
}

float ShownWidth(std::string_view line, bool ellipsis, const Font& font, const TextMeasurer& measurer) {
    return ellipsis ? measurer.LineWidth(std::string(line) + std::string(ELLIPSIS), font)
                    : measurer.LineWidth(line, font);
}

// The longest start of `line` that leaves room for the ellipsis in `maxWidth` (no limit when not
// positive), without the blanks it would end in.
std::string_view CutForEllipsis(std::string_view line, const Font& font, float maxWidth,
                                const TextMeasurer& measurer) {
    // Drops one code point at a time and measures again with the ellipsis attached. If even the
    // ellipsis alone is too wide, the loop ends with an empty line.
    while (!line.empty() && maxWidth > 0.0f && ShownWidth(line, true, font, measurer) > maxWidth) {
        line = line.substr(0, PreviousCodePoint(line, line.size()));
    }
    const size_t kept = line.find_last_not_of(' ');
    return line.substr(0, kept == NONE ? 0 : kept + 1);
}

// Greedy wrapping: words join the current line until the next one would make it too wide. With one
// unit per character and a width of 5, "ab cde fg" gives "ab", "cde" and "fg", since both "ab cde"
// and "cde fg" measure 6.
void BreakParagraph(std::string_view paragraph, const Font& font, float maxWidth,
                    const TextMeasurer& measurer, std::vector<std::string_view>& lines) {
    // A paragraph that fits is kept whole, including leading and trailing blanks.
    if (maxWidth <= 0.0f || measurer.LineWidth(paragraph, font) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    size_t lineStart = 0;
    size_t lineEnd = NONE;  // end of the last word that fits on the current line; NONE while it is empty
    size_t position = 0;
    while (position < paragraph.size()) {
        if (lineEnd == NONE) {
            // A new line starts at its first non-blank; find returns NONE at the end of the text,
            // which std::min turns into the paragraph's size.
            position = std::min(paragraph.find_first_not_of(' ', position), paragraph.size());
            lineStart = position;
            if (position == paragraph.size()) {
                break;
            }
        }
        const size_t wordEnd = std::min(paragraph.find(' ', position), paragraph.size());
        // Measures from the line's start, so the blanks between its words count towards the width.
        if (measurer.LineWidth(paragraph.substr(lineStart, wordEnd - lineStart), font) <= maxWidth) {
            lineEnd = wordEnd;
            position = std::min(paragraph.find_first_not_of(' ', wordEnd), paragraph.size());
        } else if (lineEnd != NONE) {
            // `position` stays on the word that did not fit, so the next pass tries it again at
            // the start of a new line.
            lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
            lineEnd = NONE;
        } else {
            const std::string_view word = paragraph.substr(lineStart, wordEnd - lineStart);
            // The word is alone on its line and still too wide, so it is cut. With a width of 5,
            // "abcdefg" yields "abcde", and "fg" goes round again and may share its line with the
            // next word.
            const size_t cut = FittingPrefix(word, font, maxWidth, measurer);
            lines.push_back(word.substr(0, cut));
            position = lineStart + cut;
        }
    }
    // The last line is still pending here, because lines are otherwise pushed only when a
    // following word overflows.
    if (lineEnd != NONE) {
        lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
    }
}

}  // namespace

std::string TextLine::Shown() const {
    return ellipsis ? std::string(text) + std::string(ELLIPSIS) : std::string(text);
}

std::vector<std::string_view> BreakLines(std::string_view text, const Font& font, float maxWidth,
                                         const TextMeasurer& measurer) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        // An empty stretch between two breaks still reaches BreakParagraph: without wrapping,
        // "a\n\nb" gives three lines, the middle one empty.
        BreakParagraph(text.substr(start, end == NONE ? NONE : end - start), font, maxWidth, measurer, lines);
        if (end == NONE) {
            return lines;
        }
        start = end + 1;
    }
}

TextBlock LayoutText(std::string_view text, const Font& font, const Rect& box, TextOptions options,
                     const TextMeasurer& measurer) {
    const FontMetrics metrics = measurer.Metrics(font);
    std::vector<std::string_view> lines = BreakLines(text, font, options.wrap ? box.width : 0.0f, measurer);
    bool ellipsis = false;
    // Equality is included because, without wrapping, the last allowed line may itself be wider
    // than the box and need an ellipsis although no line is dropped.
    if (options.maxLines > 0 && lines.size() >= static_cast<size_t>(options.maxLines)) {
        const size_t last = static_cast<size_t>(options.maxLines) - 1;
        ellipsis = lines.size() > last + 1 ||
                   (box.width > 0.0f && measurer.LineWidth(lines[last], font) > box.width);
        lines.resize(last + 1);
        if (ellipsis) {
            lines[last] = CutForEllipsis(lines[last], font, box.width, measurer);
        }
    }
    const float extraLines = static_cast<float>(lines.size() - 1) * metrics.lineHeight;

    float baseline = 0.0f;
    switch (options.vertical) {
        case VerticalAlign::Top:
            baseline = box.y + metrics.ascent;
            break;
        case VerticalAlign::Middle:
            baseline = box.y + (box.height - metrics.capHeight - extraLines) * 0.5f + metrics.capHeight;
            break;
        case VerticalAlign::Bottom:
            baseline = box.y + box.height - metrics.descent - extraLines;
            break;
    }

    TextBlock block;
    block.lines.reserve(lines.size());
    for (const std::string_view line : lines) {
        // Only the last kept line carries the ellipsis; its width includes it, so centring and
        // right alignment account for it.
        const bool endsCut = ellipsis && block.lines.size() + 1 == lines.size();
        const float width = ShownWidth(line, endsCut, font, measurer);
        float x = box.x;
        if (options.horizontal == HorizontalAlign::Center) {
            // For a line wider than the box this shift is negative, so it sticks out equally on
            // both sides.
            x += (box.width - width) * 0.5f;
        } else if (options.horizontal == HorizontalAlign::Right) {
            x += box.width - width;
        }
        block.lines.push_back({line, {x, baseline}, width, endsCut});
        block.size.x = std::max(block.size.x, width);
        baseline += metrics.lineHeight;
    }
    block.size.y = static_cast<float>(lines.size()) * metrics.lineHeight;
    return block;
}

}  // namespace glyphora
