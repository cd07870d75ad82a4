#pragma once

#include <cstdint>

namespace glyphora {

/// The weights of the bundled typeface. Backends map each to one font file.
enum class FontWeight : uint8_t { Medium, Bold, ExtraBold };

/// A font request: weight and size in layout units (the backend rasterises at size × layout scale, so
/// text stays crisp at any window size).
struct Font {
    FontWeight weight = FontWeight::Medium;
    float size = 16.0f;

    friend bool operator==(const Font&, const Font&) = default;
};

/// Vertical metrics of a font in layout units. Distances are positive: `ascent` above the baseline,
/// `descent` below it; `lineHeight` is the baseline-to-baseline step of wrapped lines; `capHeight` is
/// the height of a capital letter, used to centre text optically.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
    float capHeight = 0.0f;
};

}  // namespace glyphora
