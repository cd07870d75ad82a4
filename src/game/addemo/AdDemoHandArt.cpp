#include "game/addemo/AdDemoHandArt.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "game/addemo/VideoAdsHandImage.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

const Color SKIN = Color::FromRgb(0xFFD3B0);
const Color SKIN_LINE = Color::FromRgb(0x7A4B2E);
constexpr float LINE = 3.0f;
constexpr float TOUCH_RING = 58.0f;
/// The parts below are drawn at this size, so the hand reads at a glance over cells of 100 units.
constexpr float SIZE = 1.3f;

// One rounded part of the hand; `centre` and `size` in units from the fingertip.
Image& Part(Node& picture, const char* name, Vec2 centre, Vec2 size, Color color, float radius,
            bool outline) {
    Image& image = AddFill(PinnedNode(picture, name, {0.5f, 0.5f}, {centre.x * SIZE, centre.y * SIZE},
                                      {size.x * SIZE, size.y * SIZE}),
                           color, radius * SIZE);
    image.raycastTarget = false;
    if (outline) {
        image.outlineThickness = LINE;
        image.outlineColor = SKIN_LINE;
    }
    return image;
}

}  // namespace

Animator& AdDemoHandArt::Build(Node& hand, std::shared_ptr<const AnimatorController> pressController) {
    const StyleSheet style;
    Node& picture = PinnedNode(hand, "Image", {0.5f, 0.5f}, {}, {});
    Image& ring = Part(picture, "Touch", {}, {TOUCH_RING / SIZE, TOUCH_RING / SIZE},
                       Color{255, 255, 255, 120}, TOUCH_RING / SIZE / 2, false);
    ring.outlineThickness = 5.0f;
    ring.outlineColor = style.palette.primary;
    ring.GetNode().SetActive(false);
    // Back to front: the thumb and the folded fingers behind the palm, the pointing finger over it, the
    // sleeve.
    Part(picture, "Thumb", {-28.0f, 108.0f}, {30.0f, 62.0f}, SKIN, 15.0f, true);
    Part(picture, "Middle", {32.0f, 72.0f}, {30.0f, 42.0f}, SKIN, 15.0f, true);
    Part(picture, "Ring", {58.0f, 80.0f}, {28.0f, 38.0f}, SKIN, 14.0f, true);
    Part(picture, "Little", {80.0f, 92.0f}, {24.0f, 32.0f}, SKIN, 12.0f, true);
    Part(picture, "Palm", {24.0f, 114.0f}, {98.0f, 92.0f}, SKIN, 30.0f, true);
    Part(picture, "Finger", {0.0f, 38.0f}, {34.0f, 100.0f}, SKIN, 17.0f, true);
    Part(picture, "Nail", {0.0f, 2.0f}, {18.0f, 16.0f}, Color::FromRgb(0xFFE9DA), 8.0f, false);
    Part(picture, "Sleeve", {26.0f, 172.0f}, {108.0f, 40.0f}, style.palette.accent, 12.0f, false);

    auto& animator = picture.AddBehaviour<Animator>(std::move(pressController));
    auto& image = picture.AddBehaviour<VideoAdsHandImage>();
    image.touchMark = ring.GetNode();
    return animator;
}

}  // namespace glyphora
