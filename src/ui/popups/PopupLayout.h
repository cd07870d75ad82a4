#pragma once

#include <string>
#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/style/Style.h"

namespace glyphora {

class Button;
class Image;
class Label;
class Node;
class Slider;

/// Lays out one popup the way all of the game's popups look: a dimmed backdrop, a rounded white panel
/// with a soft shadow in the middle of the screen, a title, then rows from the top down (body text,
/// sliders, buttons). Rows are placed at a cursor that moves down as they are added. Node names the
/// game relies on: "Panel/Title" and "Panel/Message" carry the labels ShowPopupBehaviour fills.
class PopupLayout {
public:
    static constexpr float PANEL_WIDTH = 468.0f;

    /// Builds the backdrop and an empty panel on the popup's instance node; Fit sizes it.
    explicit PopupLayout(Node& instance, const StyleSheet& style = {});

    Node& Panel() const { return panel; }
    const StyleSheet& Style() const { return style; }

    Label& Title(std::string text);
    /// Wrapped body text of `height`.
    Label& Message(std::string text, float height);
    /// A line of text at the left of the panel, `height` tall.
    Label& Caption(std::string text, float height);
    /// A labelled volume slider row.
    Slider& SliderRow(std::string_view name, std::string caption);
    /// A full-width pill button: primary (coral) or secondary (teal outline look).
    Button& WideButton(std::string_view name, std::string caption, bool primary);
    /// Two pill buttons side by side, the first at the left.
    std::pair<Button*, Button*> ButtonPair(std::string_view leftName, std::string leftCaption,
                                           bool leftPrimary, std::string_view rightName,
                                           std::string rightCaption, bool rightPrimary);
    /// A free row of `height` at the cursor, spanning the panel's inner width.
    Node& Row(std::string_view name, float height);
    /// Makes the panel (and its shadow) as tall as the rows added so far, with the top margin below.
    void Fit();
    /// Leaves `units` of space.
    void Skip(float units) { cursor += units; }

    /// The inner width of the panel (less the side margins).
    float InnerWidth() const;

private:
    Button& PillButton(Node& parent, std::string_view name, std::string caption, bool primary, Vec2 anchor,
                       Vec2 offset, float width);

    Node& instance;
    Node& panel;
    Node& shadow;
    StyleSheet style;
    float cursor;
};

/// A node of `size` whose pivot and anchors both sit at `anchor` of its parent, moved by `offset`.
Node& PinnedNode(Node& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size);
/// A node filling its parent.
Node& FillingNode(Node& parent, std::string name);
/// A label on `node`.
Label& AddText(Node& node, std::string text, Font font, Color color, bool wrap = false);
/// A rounded image on `node`.
Image& AddFill(Node& node, Color color, float radius);
/// A dim of `color` over the whole of `parent` and on past its bottom edge, over the room kept for the
/// banner below the screens; it catches the touches that reach it.
Node& AddDim(Node& parent, Color color);

}  // namespace glyphora
