#pragma once

#include "engine/render/Font.h"

#include <string_view>

namespace glyphora {

/// Measures text for layout. Every answer is in layout units; implementations may cache, so both calls
/// are cheap to repeat. Main thread only.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    virtual FontMetrics Metrics(const Font& font) const = 0;
    /// Advance width of one line of UTF-8 text (no line breaks inside).
    virtual float LineWidth(std::string_view utf8, const Font& font) const = 0;
};

}  // namespace glyphora
