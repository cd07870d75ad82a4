#pragma once

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Node;
struct StyleSheet;

/// A pack's progress as a waxing moon: from a dark disc (nothing solved) through the half moon to the
/// full moon (every level solved). Two discs squeezed horizontally draw the phases: `left`, a shadow
/// over the lit right half, narrows from full width to nothing over the first half of the progress;
/// `right`, a light over the dark left half, widens from nothing to full width over the second.
/// The shown phase glides towards Progress. Main thread only.
class MoonProgress final : public Behaviour {
public:
    /// A progress strictly between 0 and 1 is kept within these, so a started pack shows a sliver and
    /// an unfinished one is never quite full.
    float minProgressPadding = 0.1f;
    float maxProgressPadding = 0.9f;
    Ref<Node> left;
    Ref<Node> right;
    /// Progress units per second of the glide.
    float animationSpeed = 1.0f;

    /// Builds the moon's discs on `node` (square) and the behaviour that drives them.
    static MoonProgress& Build(Node& node, const StyleSheet& style);

    float Progress() const { return progress; }
    void SetProgress(float value);
    /// Jumps to `value` (clamped as SetProgress) without the glide.
    void SetProgressForce(float value);
    float ShowingProgress() const { return _showingProgress; }

    /// The horizontal scales of `left` and `right` for a shown progress.
    static float LeftScale(float shown);
    static float RightScale(float shown);

protected:
    void Update() override;

private:
    float Clamp(float value) const;
    void Redraw();

    float progress = 0.0f;
    float _showingProgress = 0.0f;
};

}  // namespace glyphora
