/*
 * Rebuilds a subtree node by node under a new parent, keeping what is drawn and leaving out the
 * rest. CopyLook makes one node, sets its transform and draw layer, hands its behaviours to
 * CopyGraphics and then calls itself for each child, so a parent's copy exists before those of its
 * children and siblings are made in their order.
 */
#include "engine/ui/LookCopy.h"

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace glyphora {
namespace {

void CopyGraphics(const Node& source, Node& copy) {
    // Behaviours are added in the source's order; one that matches none of the casts is passed
    // over.
    for (std::size_t i = 0; i < source.BehaviourCount(); ++i) {
        const Behaviour& behaviour = source.BehaviourAt(i);
        if (const auto* image = dynamic_cast<const Image*>(&behaviour)) {
            Image& to = copy.AddBehaviour<Image>();
            to.color = image->color;
            to.sprite = image->sprite;
            to.cornerRadius = image->cornerRadius;
            to.outlineThickness = image->outlineThickness;
            to.outlineColor = image->outlineColor;
            to.edgeDepth = image->edgeDepth;
            to.edgeColor = image->edgeColor;
            to.tint = image->tint;
            to.raycastTarget = false;
        } else if (const auto* label = dynamic_cast<const Label*>(&behaviour)) {
            Label& to = copy.AddBehaviour<Label>();
            to.text = label->text;
            to.font = label->font;
            to.color = label->color;
            to.options = label->options;
            to.autoSize = label->autoSize;
            to.minFontSize = label->minFontSize;
            to.tint = label->tint;
        } else if (const auto* button = dynamic_cast<const Button*>(&behaviour)) {
            // Shown as the original stands, not greyed out as a disabled control would be.
            Button& to = copy.AddBehaviour<Button>();
            to.interactable = false;
            to.normalTint = button->normalTint;
            to.disabledTint = button->normalTint;
        }
    }
}

}  // namespace

Node& CopyLook(const Node& source, Node& parent, std::string name) {
    Node& copy = parent.GetWorld().CreateNode(std::move(name), &parent);
    // The transform is taken over as it stands, relative to the parent, so the copy can land
    // elsewhere on the canvas when the two parents differ.
    copy.Transform() = source.Transform();
    copy.SetDrawLayer(source.DrawLayer());
    CopyGraphics(source, copy);
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        const Node& child = source.Child(i);
        CopyLook(child, copy, child.Name());
    }
    // This is the node's own flag, not the state it inherits: a child that is active itself stays
    // so under an inactive copy.
    copy.SetActive(source.IsActiveSelf());
    return copy;
}

}  // namespace glyphora
