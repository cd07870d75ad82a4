/*
 * Checks how text is broken into lines and placed in a box, with expected numbers worked out by
 * hand from the fixed headless font metrics. The tests go from breaking alone, through alignment
 * and optional wrapping, to the line limit with its ellipsis. Widths count code points, not bytes,
 * so a Cyrillic letter and the ellipsis each take 5 units like any Latin letter. The measurer is
 * handed in by the caller, which is what keeps the results independent of real fonts.
 */
#include "engine/headless/HeadlessTextMeasurer.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glyphora {
namespace {

// Headless metrics at size 10: 5 units a code point, ascent 8, descent 2, line height 12.5, caps 7.
const Font FONT{FontWeight::Medium, 10.0f};

// Copies each line out of its string_view, so the result owns its characters and does not depend
// on text staying alive.
std::vector<std::string> Lines(std::string_view text, float maxWidth) {
    HeadlessTextMeasurer measurer;
    std::vector<std::string> lines;
    for (const std::string_view line : BreakLines(text, FONT, maxWidth, measurer)) {
        lines.emplace_back(line);
    }
    return lines;
}

TEST(TextLayout, BreaksLinesAtBlanksAndInsideWordsTooLongForALine) {
    struct Case {
        std::string text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // A width of 0 means no limit, though a newline still breaks. "one two" is 7 × 5 = 35 units,
    // so it just fits 35 and is split at 30. Blanks at a break are dropped, both of them in "a
    // b", while leading blanks stay.
    const Case cases[] = {
        {"one two three", 0.0f, {"one two three"}},
        {"one two three", 35.0f, {"one two", "three"}},
        {"one two three", 30.0f, {"one", "two", "three"}},
        {"a  b", 5.0f, {"a", "b"}},
        {"  lead", 100.0f, {"  lead"}},
        {"abcdefgh", 15.0f, {"abc", "def", "gh"}},
        {"ёжик ёж", 20.0f, {"ёжик", "ёж"}},
        {"ёжикёж", 10.0f, {"ёж", "ик", "ёж"}},  // two-byte letters are never split
        {"Straße coração", 30.0f, {"Straße", "coraçã", "o"}},
        {"first\nsecond line", 40.0f, {"first", "second", "line"}},
        {"a\n\nb", 0.0f, {"a", "", "b"}},
        {"x", 1.0f, {"x"}},  // a line always takes at least one letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @ " + std::to_string(c.maxWidth));
        EXPECT_EQ(Lines(c.text, c.maxWidth), c.lines);
    }
}

TEST(TextLayout, PlacesLinesByAlignmentWithOpticalVerticalCentring) {
    HeadlessTextMeasurer measurer;
    const Rect box{0, 0, 100, 50};
    struct Case {
        TextOptions options;
        float x;
        float baseline;
    };
    // "ab" is 10 units wide: centred it starts at (100 - 10) / 2 = 45, right-aligned at 90. Top
    // puts the baseline one ascent down, at 8, and Bottom one descent above the lower edge, at 50
    // - 2 = 48.
    const Case cases[] = {
        {{HorizontalAlign::Center, VerticalAlign::Middle, false},
         45.0f,
         28.5f},  // caps centred: (50 - 7) / 2 + 7
        {{HorizontalAlign::Left, VerticalAlign::Top, false}, 0.0f, 8.0f},
        {{HorizontalAlign::Right, VerticalAlign::Bottom, false}, 90.0f, 48.0f},
    };
    for (const Case& c : cases) {
        const TextBlock block = LayoutText("ab", FONT, box, c.options, measurer);
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_FLOAT_EQ(block.lines[0].origin.x, c.x);
        EXPECT_FLOAT_EQ(block.lines[0].origin.y, c.baseline);
        EXPECT_FLOAT_EQ(block.lines[0].width, 10.0f);
    }

    const TextBlock twoLines = LayoutText("ab\ncdef", FONT, box, {}, measurer);
    ASSERT_EQ(twoLines.lines.size(), 2u);
    // Centring measures from the top of the first line's capitals to the last baseline: 7 + 12.5 =
    // 19.5 units, which puts the first baseline at 30.5 / 2 + 7 = 22.25.
    EXPECT_FLOAT_EQ(twoLines.lines[0].origin.y, (50.0f - 7.0f - 12.5f) / 2.0f + 7.0f);
    EXPECT_FLOAT_EQ(twoLines.lines[1].origin.y, twoLines.lines[0].origin.y + 12.5f);
    EXPECT_FLOAT_EQ(twoLines.lines[1].origin.x, 40.0f);
    EXPECT_FLOAT_EQ(twoLines.size.x, 20.0f);
    // The reported size counts whole line heights, 2 × 12.5, and not the shorter cap-based height
    // used for centring.
    EXPECT_FLOAT_EQ(twoLines.size.y, 25.0f);
}

TEST(TextLayout, WrapsOnlyWhenAsked) {
    HeadlessTextMeasurer measurer;
    const Rect narrow{0, 0, 30, 100};
    // Without wrapping the text stays on one line although its 65 units overflow the 30-unit box.
    // With it, a line holds six letters, and "one two" already needs seven.
    EXPECT_EQ(LayoutText("one two three", FONT, narrow, {}, measurer).lines.size(), 1u);
    EXPECT_EQ(LayoutText("one two three", FONT, narrow, {.wrap = true}, measurer).lines.size(), 3u);
}

TEST(TextLayout, LimitsLinesAndEndsACutTextInAnEllipsisWithinTheWidth) {
    HeadlessTextMeasurer measurer;
    struct Case {
        std::string text;
        float width;
        int maxLines;
        bool wrap;
        std::vector<std::string> lines;  // as drawn
    };
    // The ellipsis costs 5 units of the width. "one two" fills all 35, so its last letter goes to
    // make room: "one tw…" is 35 again. In 25 units "abc d" loses the "d", and then also the blank
    // that would stand before the ellipsis.
    const Case cases[] = {
        {"one two three four", 35.0f, 2, true, {"one two", "three\u2026"}},
        {"one two three", 35.0f, 1, true, {"one tw\u2026"}},      // shortened to leave room for it
        {"abc d efgh", 25.0f, 1, true, {"abc\u2026"}},            // no blank before it
        {"one two three", 35.0f, 2, true, {"one two", "three"}},  // fits: untouched
        {"one two", 35.0f, 2, true, {"one two"}},
        {"abcdefgh", 15.0f, 1, true, {"ab\u2026"}},  // one word too long for the line
        {"abcdefgh", 15.0f, 2, true, {"abc", "de\u2026"}},
        {"abcdefgh", 20.0f, 1, false, {"abc\u2026"}},  // too wide without wrapping
        {"a\nb\nc", 0.0f, 2, false, {"a", "b\u2026"}},
        {"\u0451\u0436\u0438\u043a\u0451\u0436", 15.0f, 1, true, {"\u0451\u0436\u2026"}},
        {"ab cd", 3.0f, 1, true, {"\u2026"}},  // a box narrower than the ellipsis keeps only it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @ " + std::to_string(c.width) + " x " + std::to_string(c.maxLines));
        const Rect box{0, 0, c.width, 100};
        const TextBlock block = LayoutText(
            c.text, FONT, box, {HorizontalAlign::Left, VerticalAlign::Top, c.wrap, c.maxLines}, measurer);
        std::vector<std::string> shown;
        for (const TextLine& line : block.lines) {
            shown.push_back(line.Shown());
            // The width must cover the ellipsis too, not just the kept letters, or aligned lines
            // would be off by 5 units.
            EXPECT_FLOAT_EQ(line.width, measurer.LineWidth(shown.back(), FONT));
            if (c.width > 0.0f) {
                // The ellipsis alone is 5 units wide, so a 3-unit box is allowed to overflow up to
                // that.
                EXPECT_LE(line.width, std::max(c.width, 5.0f));
            }
        }
        EXPECT_EQ(shown, c.lines);
        // Lines that were cut off take no part in the height.
        EXPECT_FLOAT_EQ(block.size.y, static_cast<float>(c.lines.size()) * 12.5f);
    }

    // The kept lines are centred as a block of their own.
    const TextBlock centred =
        LayoutText("ab\ncd\nef", FONT, {0, 0, 100, 50}, {.maxLines = 2}, HeadlessTextMeasurer{});
    ASSERT_EQ(centred.lines.size(), 2u);
    EXPECT_FLOAT_EQ(centred.lines[0].origin.y, (50.0f - 7.0f - 12.5f) / 2.0f + 7.0f);
    EXPECT_FLOAT_EQ(centred.lines[1].origin.x, 42.5f);  // "cd…" of 15 units centred in 100
}

}  // namespace
}  // namespace glyphora
