/*
 * Draws text in the node's rectangle and, with autoSize, searches for the largest font size that
 * fits. The search works in the node's own units and Draw applies the canvas scale afterwards, so
 * scaling the node alone needs no new search.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/node/Node.h"
#include "engine/render/Renderer.h"

namespace glyphora {
namespace {

// Only the wrap setting is passed on, so the label's line limit plays no part in the fit.
bool Fits(std::string_view text, Font font, Vec2 box, bool wrap, const TextMeasurer& measurer) {
    const Rect area{0.0f, 0.0f, box.x, box.y};
    const TextBlock block = LayoutText(text, font, area, TextOptions{.wrap = wrap}, measurer);
    return block.size.x <= box.x && block.size.y <= box.y;
}

}  // namespace

float Label::FittedFontSize(const TextMeasurer& measurer) {
    if (!autoSize || text.empty()) {
        return font.size;
    }
    const Rect rect = GetNode().LocalRect();
    FitKey key{text, font, {rect.width, rect.height}, options.wrap, minFontSize};
    if (key == fitKey) {
        return fitted;
    }
    // Bisect between the smallest allowed size and the asked one, keeping the largest size that fits.
    float low = std::min(minFontSize, font.size);
    float high = font.size;
    if (Fits(text, font, key.box, options.wrap, measurer)) {
        low = high;
    }
    // Each step halves the range: from 8 to 40 it ends after 10 steps, at 32 / 1024 = 0.03. If
    // nothing fits, low stays at the smallest size.
    for (int step = 0; step < 12 && high - low > 0.05f; ++step) {
        const float middle = (low + high) * 0.5f;
        Font trial = font;
        trial.size = middle;
        (Fits(text, trial, key.box, options.wrap, measurer) ? low : high) = middle;
    }
    fitKey = std::move(key);
    fitted = low;
    return fitted;
}

void Label::Draw(Renderer& renderer, const DrawPlacement& placement) {
    if (text.empty()) {
        return;
    }
    Font drawn = font;
    drawn.size = FittedFontSize(renderer.Measurer()) * placement.UnitScale();
    renderer.DrawText(text, drawn, placement.rect, options, Tinted(color, tint));
}

}  // namespace glyphora
