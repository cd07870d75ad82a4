/*
 * Builds the node tree of a message bubble and takes down visible views of a given name.
 * BuildMessageNode makes a fixed-size pill with a label stretched over it and returns references
 * into the new nodes, so the caller can attach its own behaviour and register the view.
 */
#include "game/board/GridMessageLayout.h"

#include <string>

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/views/ViewRegistry.h"

namespace glyphora {

MessageParts BuildMessageNode(Node& parent, std::string_view name, Vec2 anchor) {
    const StyleSheet style;
    Node& node = parent.GetWorld().CreateNode(std::string(name), &parent);
    node.Transform().anchorMin = anchor;
    node.Transform().anchorMax = anchor;
    node.Transform().sizeDelta = {360.0f, 56.0f};
    auto& background = node.AddBehaviour<Image>();
    background.cornerRadius = style.radii.button;
    // The pill must not catch pointer input meant for what lies beneath it.
    background.raycastTarget = false;
    Node& text = parent.GetWorld().CreateNode("Message", &node);
    text.Transform().Stretch();
    auto& label = text.AddBehaviour<Label>();
    label.font = style.type.heading;
    label.color = style.palette.textOnColor;
    label.autoSize = true;
    return {node, background, label};
}

void HideAtOnce(ViewRegistry& views, std::string_view category, std::string_view name) {
    // Covers every view found under the name, not just the first.
    for (View* view : views.FindAll(category, name)) {
        if (view->IsVisible()) {
            view->CancelAutoHide();
            view->Hide(true);
        }
    }
}

}  // namespace glyphora
