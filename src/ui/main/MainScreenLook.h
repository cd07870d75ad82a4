#pragma once

#include <string>

#include "engine/render/Font.h"

namespace glyphora {

class Button;
class Label;
class Node;
class PopupLayout;

/// The type and shapes the main screen and its popups share, on top of the game's StyleSheet.
struct MainScreenLook {
    /// A pack's fact as a heading (tiles, fact and completion dialogs).
    static constexpr Font FACT_TITLE{FontWeight::ExtraBold, 21.0f};
    /// A pack's description in the dialogs.
    static constexpr Font FACT_BODY{FontWeight::Medium, 17.0f};
    /// The small capitals line above a dialog's heading.
    static constexpr Font EYEBROW{FontWeight::ExtraBold, 14.0f};
};

/// A round "×" button at the top right corner of the popup's panel. Call after PopupLayout::Fit.
Button& AddCloseButton(PopupLayout& layout);
/// A short coloured line above the heading, as the first row of the panel.
Label& AddEyebrow(PopupLayout& layout, const std::string& text);
/// A wrapped, left-aligned heading row of `height` for a pack's fact.
Label& FactTitle(PopupLayout& layout, float height);
/// A pill button of `size` pinned in `parent` at `anchor`, primary (coral) or secondary (teal), with
/// a caption that shrinks to fit.
Button& SmallPill(Node& parent, const std::string& name, const std::string& caption, bool primary,
                  float anchorX, float offsetX, float width, float height);

}  // namespace glyphora
