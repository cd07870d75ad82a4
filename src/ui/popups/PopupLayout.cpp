/*
 * Builds popup node trees from a style sheet: free helpers create positioned nodes, labels and
 * fills, and PopupLayout stacks rows of them in a centred panel. The y axis runs downward, and a
 * cursor holds the top of the next row, measured from the panel's top edge. Row moves that cursor
 * on, so call order is screen order. The panel has no height until Fit runs, so Fit belongs after
 * the last row or Skip.
 */
#include "ui/popups/PopupLayout.h"

#include <utility>

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/render/ColorMath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace glyphora {
namespace {

constexpr float TITLE_HEIGHT = 48.0f;
constexpr float BUTTON_DEPTH = 5.0f;
constexpr float DIM_OVERHANG = 400.0f;

}  // namespace

// Because both anchors meet in one point, sizeDelta is the node's own size and does not follow the
// parent's. The pivot shares that point: anchor {1, 0.5} with no offset puts the node's right edge
// on the parent's right edge.
Node& PinnedNode(Node& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    Node& node = parent.GetWorld().CreateNode(std::move(name), &parent);
    RectTransform& transform = node.Transform();
    transform.anchorMin = anchor;
    transform.anchorMax = anchor;
    transform.pivot = anchor;
    transform.anchoredPosition = offset;
    transform.sizeDelta = size;
    return node;
}

Node& FillingNode(Node& parent, std::string name) {
    Node& node = parent.GetWorld().CreateNode(std::move(name), &parent);
    node.Transform().Stretch();
    return node;
}

Label& AddText(Node& node, std::string text, Font font, Color color, bool wrap) {
    Label& label = node.AddBehaviour<Label>();
    label.text = std::move(text);
    label.font = font;
    label.color = color;
    label.options.wrap = wrap;
    return label;
}

Image& AddFill(Node& node, Color color, float radius) {
    Image& image = node.AddBehaviour<Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

Node& AddDim(Node& parent, Color color) {
    Node& dim = FillingNode(parent, "Dim");
    // On a stretched node sizeDelta is added to the parent's size, so the dim is 400 units taller.
    // Growing about the middle pushes out 200 at both ends; moving down by 200 brings the top edge
    // back and leaves all 400 below.
    dim.Transform().sizeDelta.y = DIM_OVERHANG;
    dim.Transform().anchoredPosition.y = DIM_OVERHANG * 0.5f;
    AddFill(dim, color, 0);
    return dim;
}

// The style sheet is copied into a member, so the default argument may end with the constructor
// call while Style() stays usable.
PopupLayout::PopupLayout(Node& instance, const StyleSheet& style)
    : instance(instance),
      panel(PinnedNode(instance, "Panel", {0.5f, 0.5f}, {}, {PANEL_WIDTH, 0})),
      shadow(PinnedNode(instance, "Shadow", {0.5f, 0.5f}, {0, 6}, {PANEL_WIDTH, 0})),
      style(style),
      cursor(style.spacing.l) {
    instance.Transform().Stretch();
    // The backdrop dims the screen behind and catches the touches that miss the panel.
    AddDim(instance, style.palette.text.WithAlpha(0.45f)).SetSiblingIndex(0);
    AddFill(shadow, style.palette.shadow, style.radii.panel).raycastTarget = false;
    // The panel was created before the shadow, so the sibling indices reorder them: dim 0, shadow
    // 1, then the panel, which is drawn on top.
    shadow.SetSiblingIndex(1);
    AddFill(panel, style.palette.surface, style.radii.panel);
}

void PopupLayout::Fit() {
    // Row leaves a gap m after the last row too; it is taken off and the margin l put in its
    // place. MessageDialog comes to 2l + 2m + 48 + 110 + 8 + buttonHeight.
    const float height = cursor - style.spacing.m + style.spacing.l;
    panel.Transform().sizeDelta.y = height;
    shadow.Transform().sizeDelta.y = height;
}

float PopupLayout::InnerWidth() const {
    return PANEL_WIDTH - 2 * style.spacing.l;
}

Node& PopupLayout::Row(std::string_view name, float height) {
    // Anchored to the panel's top edge, so rows keep their places when Fit later gives the panel
    // its height.
    Node& row = PinnedNode(panel, std::string(name), {0.5f, 0}, {0, cursor}, {InnerWidth(), height});
    cursor += height + style.spacing.m;
    return row;
}

Label& PopupLayout::Title(std::string text) {
    Label& label =
        AddText(Row("Title", TITLE_HEIGHT), std::move(text), style.type.heading, style.palette.text);
    label.font.size = 28.0f;
    label.font.weight = FontWeight::ExtraBold;
    return label;
}

Label& PopupLayout::Message(std::string text, float height) {
    return AddText(Row("Message", height), std::move(text), style.type.body, style.palette.textMuted, true);
}

Label& PopupLayout::Caption(std::string text, float height) {
    Label& label = AddText(Row("Caption", height), std::move(text), style.type.body, style.palette.text);
    label.options.horizontal = HorizontalAlign::Left;
    return label;
}

Slider& PopupLayout::SliderRow(std::string_view name, std::string caption) {
    Node& row = Row(name, 44);
    const float captionWidth = 130.0f;
    Label& label = AddText(PinnedNode(row, "Caption", {0, 0.5f}, {}, {captionWidth, 44}), std::move(caption),
                           style.type.body, style.palette.text);
    label.options.horizontal = HorizontalAlign::Left;
    Slider& slider =
        PinnedNode(row, "Slider", {1, 0.5f}, {}, {InnerWidth() - captionWidth - style.spacing.s, 32})
            .AddBehaviour<Slider>();
    slider.trackColor = style.palette.surfaceSunken;
    slider.fillColor = style.palette.accent;
    slider.knobColor = style.palette.surface;
    slider.knobEdgeColor = style.palette.cellEdge;
    return slider;
}

Button& PopupLayout::PillButton(Node& parent, std::string_view name, std::string caption, bool primary,
                                Vec2 anchor, Vec2 offset, float width) {
    const Palette& palette = style.palette;
    Node& node = PinnedNode(parent, std::string(name), anchor, offset, {width, style.spacing.buttonHeight});
    Image& face = AddFill(node, primary ? palette.primary : palette.accent, style.radii.button);
    face.edgeColor = primary ? palette.primaryDeep : palette.accentDeep;
    face.edgeDepth = BUTTON_DEPTH;
    Node& text = FillingNode(node, "Caption");
    // The caption is 5 units shorter than the button and moved up by 2.5, so it keeps the top edge
    // and is centred on the face above the edge strip.
    text.Transform().sizeDelta = {0, -BUTTON_DEPTH};
    text.Transform().anchoredPosition = {0, -BUTTON_DEPTH * 0.5f};
    AddText(text, std::move(caption), style.type.button, palette.textOnColor).autoSize = true;
    return node.AddBehaviour<Button>();
}

Button& PopupLayout::WideButton(std::string_view name, std::string caption, bool primary) {
    Node& row = Row(std::string(name) + "Row", style.spacing.buttonHeight);
    return PillButton(row, name, std::move(caption), primary, {0.5f, 0.5f}, {}, InnerWidth());
}

std::pair<Button*, Button*> PopupLayout::ButtonPair(std::string_view leftName, std::string leftCaption,
                                                    bool leftPrimary, std::string_view rightName,
                                                    std::string rightCaption, bool rightPrimary) {
    Node& row = Row(std::string(leftName) + std::string(rightName) + "Row", style.spacing.buttonHeight);
    // One gap m is taken out before halving, so the two buttons, pinned to opposite ends, leave
    // exactly m between them.
    const float width = (InnerWidth() - style.spacing.m) * 0.5f;
    Button& left = PillButton(row, leftName, std::move(leftCaption), leftPrimary, {0, 0.5f}, {}, width);
    Button& right = PillButton(row, rightName, std::move(rightCaption), rightPrimary, {1, 0.5f}, {}, width);
    return {&left, &right};
}

}  // namespace glyphora
