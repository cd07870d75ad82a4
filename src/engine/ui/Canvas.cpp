/*
 * Lays out the nodes of a canvas and draws them from one snapshot, item by item in its order. Clip
 * and alpha in the snapshot already combine those of the ancestors, so the draw loop never nests
 * them.
 */
#include "engine/ui/Canvas.h"

#include <optional>

#include "engine/node/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasSnapshot.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace glyphora {
namespace {

// Narrower or flatter than this (layout units), a node shows nothing: it is edge-on or shrunk away.
constexpr float FLAT = 1e-3f;

}  // namespace

void Canvas::Awake() {
    GetNode().Transform().Stretch();
}

void Canvas::RebuildLayout() {
    RunLayoutPass(GetNode());
}

void DrawCanvases(const World& world, Renderer& renderer) {
    const CanvasSnapshot snapshot(world);
    std::optional<Rect> clip;
    for (const CanvasItem& item : snapshot.Items()) {
        if (item.alpha <= 0.0f || item.bounds.width < FLAT || item.bounds.height < FLAT) {
            continue;
        }
        // Neighbours with an equal clip share one push. The old clip is popped before the new one
        // goes on, so at most one is in force from here.
        if (item.clip != clip) {
            if (clip) {
                renderer.PopClip();
            }
            clip = item.clip;
            if (clip) {
                renderer.PushClip(*clip);
            }
        }
        const DrawPlacement placement{item.bounds, item.scale};
        const bool faded = item.alpha < 1.0f;
        if (faded) {
            renderer.PushAlpha(item.alpha);
        }
        const Node& node = *item.node;
        for (std::size_t i = 0; i < node.BehaviourCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&node.BehaviourAt(i));
            if (graphic != nullptr && graphic->IsEnabled()) {
                graphic->Draw(renderer, placement);
            }
        }
        if (faded) {
            renderer.PopAlpha();
        }
    }
    // The loop pops a clip only when the next one differs, so the last one is still pushed here.
    if (clip) {
        renderer.PopClip();
    }
}

}  // namespace glyphora
