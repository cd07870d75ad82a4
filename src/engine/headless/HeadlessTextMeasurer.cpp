/*
 * Computes text metrics by arithmetic alone, scaling constants by the font size without reading
 * any glyph data.
 */
#include "engine/headless/HeadlessTextMeasurer.h"

#include <algorithm>

namespace glyphora {

FontMetrics HeadlessTextMeasurer::Metrics(const Font& font) const {
    return {ASCENT * font.size, DESCENT * font.size, LINE_HEIGHT * font.size, CAP_HEIGHT * font.size};
}

float HeadlessTextMeasurer::LineWidth(std::string_view utf8, const Font& font) const {
    // Continuation bytes (10xxxxxx) do not start a code point.
    const auto codePoints = std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    // Five two-byte Cyrillic letters at size 20 count as 5, not 10: 5 × 0.5 × 20 = 50.
    return static_cast<float>(codePoints) * ADVANCE * font.size;
}

}  // namespace glyphora
