#include "engine/headless/HeadlessTextMeasurer.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

// Headless metrics at size 10: 5 units a code point, ascent 8, descent 2, line height 12.5, caps 7.
const Font FONT{FontWeight::Medium, 10.0f};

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
    EXPECT_FLOAT_EQ(twoLines.lines[0].origin.y, (50.0f - 7.0f - 12.5f) / 2.0f + 7.0f);
    EXPECT_FLOAT_EQ(twoLines.lines[1].origin.y, twoLines.lines[0].origin.y + 12.5f);
    EXPECT_FLOAT_EQ(twoLines.lines[1].origin.x, 40.0f);
    EXPECT_FLOAT_EQ(twoLines.size.x, 20.0f);
    EXPECT_FLOAT_EQ(twoLines.size.y, 25.0f);
}

TEST(TextLayout, WrapsOnlyWhenAsked) {
    HeadlessTextMeasurer measurer;
    const Rect narrow{0, 0, 30, 100};
    EXPECT_EQ(LayoutText("one two three", FONT, narrow, {}, measurer).lines.size(), 1u);
    EXPECT_EQ(LayoutText("one two three", FONT, narrow, {.wrap = true}, measurer).lines.size(), 3u);
}

}  // namespace
}  // namespace glyphora
