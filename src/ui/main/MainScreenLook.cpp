/*
 * Builds the shared pieces from the popup layout helpers: a node is pinned or taken as a layout
 * row, given a fill or a text, and its button or label is returned for the caller to wire or fill.
 * Colours come from the layout's style, except in SmallPill, which gets a plain node and uses a
 * default StyleSheet.
 */
#include "ui/main/MainScreenLook.h"

#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float PILL_DEPTH = 4.0f;

}  // namespace

Button& AddCloseButton(PopupLayout& layout) {
    const Palette& palette = layout.Style().palette;
    Node& node = PinnedNode(layout.Panel(), "Close", {1, 0}, {-12, 12}, {40, 40});
    // Radius 20 is half the 40-unit side, which rounds the square into a circle.
    AddFill(node, palette.surfaceSunken, 20);
    AddText(FillingNode(node, "Cross"), "\u00d7", Font{FontWeight::Bold, 28}, palette.textMuted);
    return node.AddBehaviour<Button>();
}

Label& AddEyebrow(PopupLayout& layout, const std::string& text) {
    Label& label =
        AddText(layout.Row("Eyebrow", 18), text, MainScreenLook::EYEBROW, layout.Style().palette.primary);
    label.options.horizontal = HorizontalAlign::Left;
    return label;
}

Label& FactTitle(PopupLayout& layout, float height) {
    Label& label = AddText(layout.Row("Title", height), "", MainScreenLook::FACT_TITLE,
                           layout.Style().palette.text, true);
    label.options.horizontal = HorizontalAlign::Left;
    label.options.vertical = VerticalAlign::Top;
    // The caller sets the text later; a long fact may shrink from 21 down to 14.
    label.autoSize = true;
    label.minFontSize = 14.0f;
    return label;
}

Button& SmallPill(Node& parent, const std::string& name, const std::string& caption, bool primary,
                  float anchorX, float offsetX, float width, float height) {
    const StyleSheet style;
    const Palette& palette = style.palette;
    Node& node = PinnedNode(parent, name, {anchorX, 0.5f}, {offsetX, 0}, {width, height});
    Image& face = AddFill(node, primary ? palette.primary : palette.accent, height * 0.5f);
    face.edgeColor = primary ? palette.primaryDeep : palette.accentDeep;
    face.edgeDepth = PILL_DEPTH;
    // The pack tile templates find this node by the name "Caption" to mute the locked play
    // button's text.
    Node& text = FillingNode(node, "Caption");
    // The caption box is 4 units shorter and moved up by 2, which centres the text on the face
    // above the pill's edge.
    text.Transform().sizeDelta = {-16, -PILL_DEPTH};
    text.Transform().anchoredPosition = {0, -PILL_DEPTH * 0.5f};
    Label& label = AddText(text, caption, Font{FontWeight::ExtraBold, 17}, palette.textOnColor);
    label.autoSize = true;
    return node.AddBehaviour<Button>();
}

}  // namespace glyphora
