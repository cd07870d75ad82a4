#pragma once

#include "engine/node/Behaviour.h"

namespace glyphora {

class Renderer;
class World;

/// The root of a piece of UI: the subtree of a node with an enabled canvas is what DrawCanvases draws
/// and what RaycastAll hits. A canvas stretches its node over the world's canvas rectangle, which the
/// composition root keeps equal to LayoutScaler::CanvasRect() (layout units: the safe area, without the
/// banner's room), so the UI inside works in the reference layout units.
///
/// Layout: in its LateUpdate (first of its subtree, the canvas being the top of it) the canvas runs the
/// layout pass of its subtree (see RunLayoutPass), so a frame draws what its updates left, laid out.
/// Changes made by later LateUpdates are laid out in the next frame.
class Canvas final : public Behaviour {
public:
    /// Lays the subtree out now, for code that needs positions before the frame's late update.
    void RebuildLayout();

protected:
    void Awake() override;
    void LateUpdate() override { RebuildLayout(); }
};

/// Draws the nodes of every canvas back to front (CollectDrawOrder: node order, drawing layers) inside
/// the renderer's current frame: each enabled Graphic of a node, with the node's alpha pushed on the
/// renderer and its mask clip in force. Fully transparent nodes and nodes squashed flat (edge-on) are
/// skipped; their children are drawn on their own terms. Call in the draw phase.
void DrawCanvases(const World& world, Renderer& renderer);

}  // namespace glyphora
