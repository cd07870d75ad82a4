#pragma once

#include "engine/render/TextMeasurer.h"

namespace glyphora {

/// Text metrics without a font file, the same on every machine: every code point advances
/// ADVANCE × size; ascent, descent, line height and cap height are fixed fractions of the size.
/// Tests can compute any layout by hand from these numbers.
class HeadlessTextMeasurer final : public TextMeasurer {
public:
    static constexpr float ADVANCE = 0.5f;
    static constexpr float ASCENT = 0.8f;
    static constexpr float DESCENT = 0.2f;
    static constexpr float LINE_HEIGHT = 1.25f;
    static constexpr float CAP_HEIGHT = 0.7f;

    FontMetrics Metrics(const Font& font) const override;
    float LineWidth(std::string_view utf8, const Font& font) const override;
};

}  // namespace glyphora
