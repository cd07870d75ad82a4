#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Font.h"
#include "engine/render/TextMeasurer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

/// How a text sits in its box. Middle centres the capital letters of the block optically (from the cap
/// height of the first line to the baseline of the last), which is what a letter in a cell wants; Top and
/// Bottom keep the full ascent and descent inside the box.
struct TextOptions {
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    /// Break at blanks (and inside words too long for a line) to fit the box width. Hard line breaks
    /// ('\n') are always honoured.
    bool wrap = false;
    /// At most this many lines (0: no limit). Text past the last one is dropped and that line ends in
    /// ELLIPSIS, shortened to keep within the box width.
    int maxLines = 0;
};

/// What a line cut short by TextOptions::maxLines ends in.
inline constexpr std::string_view ELLIPSIS = "\u2026";

/// One laid-out line: a view into the text given to LayoutText, its left end on the baseline, its width
/// (the ellipsis included).
struct TextLine {
    std::string_view text;
    Vec2 origin;
    float width = 0.0f;
    /// The line is drawn as `text` followed by ELLIPSIS.
    bool ellipsis = false;

    /// The text as drawn.
    std::string Shown() const;
};

/// A laid-out block. Line views point into the caller's text and are valid while that text lives.
struct TextBlock {
    std::vector<TextLine> lines;
    /// Width of the widest line, and line count × line height.
    Vec2 size;
};

/// Splits `text` into lines no wider than `maxWidth` (a non-positive width means no wrapping). Blanks at
/// a wrap are dropped; a word wider than a line is broken between code points.
std::vector<std::string_view> BreakLines(std::string_view text, const Font& font, float maxWidth,
                                         const TextMeasurer& measurer);

/// Lays `text` out in `box` as `options` ask. Lines may overflow a box that is too small (clip if
/// needed), unless maxLines limits them.
TextBlock LayoutText(std::string_view text, const Font& font, const Rect& box, TextOptions options,
                     const TextMeasurer& measurer);

}  // namespace glyphora
