#pragma once

#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace glyphora {

class TextMeasurer;

/// UTF-8 text laid out in the node's rectangle. The font (weight and size, usually from the StyleSheet)
/// is in the node's own layout units and follows its scale. Not a ray-cast target unless asked: a label
/// over a button or a cell should let the press reach what it labels.
class Label final : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    Font font;
    Color color{0, 0, 0, 255};
    /// Alignment in the box, wrapping at blanks, the line limit with its ellipsis.
    TextOptions options;
    /// Shrinks the type, down to minFontSize, until the whole text fits the rectangle; never grows it
    /// past font.size. The line limit cuts only what does not fit at the smallest size.
    bool autoSize = false;
    float minFontSize = 8.0f;

    /// The size the text is drawn at in the node's units: font.size, or the fitted size with autoSize.
    /// Fitting is remembered until the text, font or rectangle changes.
    float FittedFontSize(const TextMeasurer& measurer);

    void Draw(Renderer& renderer, const DrawPlacement& placement) override;

private:
    struct FitKey {
        std::string text;
        Font font;
        Vec2 box;
        bool wrap = false;
        float minFontSize = 0.0f;
        friend bool operator==(const FitKey&, const FitKey&) = default;
    };
    FitKey fitKey;
    float fitted = 0.0f;
};

}  // namespace glyphora
