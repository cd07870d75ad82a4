/*
 * Draws a moon whose phase follows a progress value. Build stacks the discs and adds the
 * behaviour; SetProgress stores a clamped target, and Update moves the shown value towards it and
 * calls Redraw. Redraw turns the shown value into the widths of two discs, and SetProgressForce
 * sets target and shown value together.
 */
#include "game/screen/MoonProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float PROGRESS_EPSILON = 1e-4f;
// A corner radius far larger than the moon, so that each filled square is rounded into a disc.
constexpr float ROUND = 10000.0f;

Node& Disc(Node& parent, std::string name, Color color) {
    Node& disc = FillingNode(parent, std::move(name));
    AddFill(disc, color, ROUND).raycastTarget = false;
    return disc;
}

}  // namespace

MoonProgress& MoonProgress::Build(Node& node, const StyleSheet& style) {
    const Color lit = style.palette.coin;
    const Color dark = style.palette.surfaceSunken;
    // The order of creation is the order of the layers: lit disc, dark half, shadow, light, rim.
    // At 0.5 both moving discs have no width, and the first two layers alone show the half moon.
    Disc(node, "Light", lit);
    // The dark left half: a whole disc seen through a mask over the left half of the moon.
    Node& half = node.GetWorld().CreateNode("DarkHalf", &node);
    half.Transform().anchorMin = {0.0f, 0.0f};
    half.Transform().anchorMax = {0.5f, 1.0f};
    half.Transform().sizeDelta = {0.0f, 0.0f};
    half.AddBehaviour<RectMask>();
    Node& halfDisc = node.GetWorld().CreateNode("Disc", &half);
    halfDisc.Transform().anchorMin = {0.0f, 0.0f};
    // Anchored to twice the width of the half, the disc is as wide as the whole moon: in a moon
    // 100 wide the half is 50 and the disc 100. The mask cuts off its right side.
    halfDisc.Transform().anchorMax = {2.0f, 1.0f};
    halfDisc.Transform().sizeDelta = {0.0f, 0.0f};
    AddFill(halfDisc, dark, ROUND).raycastTarget = false;
    Node& shadow = Disc(node, "Left", dark);
    Node& light = Disc(node, "Right", lit);
    Node& rim = FillingNode(node, "Rim");
    Image& ring = AddFill(rim, Color{0, 0, 0, 0}, ROUND);
    ring.outlineThickness = 3.0f;
    ring.outlineColor = style.palette.coinDeep;
    ring.raycastTarget = false;

    MoonProgress& moon = node.AddBehaviour<MoonProgress>();
    moon.left = shadow;
    moon.right = light;
    moon.Redraw();
    return moon;
}

float MoonProgress::LeftScale(float shown) {
    // A shown progress of 0.25 gives 0.5; from 0.5 on the shadow has no width.
    return std::clamp(1.0f - 2.0f * shown, 0.0f, 1.0f);
}

float MoonProgress::RightScale(float shown) {
    // Stays 0 up to the half moon; a shown progress of 0.75 gives 0.5.
    return std::clamp((shown - 0.5f) * 2.0f, 0.0f, 1.0f);
}

float MoonProgress::Clamp(float value) const {
    // Exactly 0 and 1 skip the padding and stay as they are. With the default padding 0.02 becomes
    // 0.1 and 0.97 becomes 0.9.
    if (value > 0.0f && value < 1.0f) {
        return std::clamp(value, minProgressPadding, maxProgressPadding);
    }
    // NaN fails both comparisons above and would pass through std::clamp, so it is turned into 0
    // here.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void MoonProgress::SetProgress(float value) {
    progress = Clamp(value);
}

void MoonProgress::SetProgressForce(float value) {
    progress = Clamp(value);
    _showingProgress = progress;
    Redraw();
}

void MoonProgress::Update() {
    if (std::fabs(_showingProgress - progress) <= PROGRESS_EPSILON) {
        return;
    }
    const auto step = static_cast<float>(animationSpeed * GetWorld().GetClock().DeltaTime());
    // Min and max stop the step at the target, so a long frame cannot overshoot it and make the
    // phase swing back and forth.
    _showingProgress = _showingProgress < progress ? std::min(_showingProgress + step, progress)
                                                   : std::max(_showingProgress - step, progress);
    Redraw();
}

void MoonProgress::Redraw() {
    if (Node* shadow = left.Get()) {
        shadow->Transform().scale = {LeftScale(_showingProgress), 1.0f};
    }
    if (Node* light = right.Get()) {
        light->Transform().scale = {RightScale(_showingProgress), 1.0f};
    }
}

}  // namespace glyphora
