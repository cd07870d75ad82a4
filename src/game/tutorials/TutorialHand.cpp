/*
 * Draws the tutorials' pointing hand from plain rounded images and flies its fingertip between
 * world points. The shared controller animates progress values for the ObjectTransformator on the
 * same node, and an event at the end of each flight state tells it that the flight is over. Build
 * puts the animator, the transformator and the hand on one node; Awake then looks the first two
 * up, and MoveTo and PlaceAt drive them.
 */
#include "game/tutorials/TutorialHand.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "game/board/ObjectTransformator.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr const char* MOVE = "Move";
constexpr const char* STEP = "Step";
// Far beyond half the side of any part drawn here. Palm and Cuff replace it with a fixed radius
// after Part returns.
constexpr float ROUND = 10000.0f;
constexpr Vec2 HAND_SIZE{72.0f, 112.0f};
// The fingertip's place on the hand, as the node's pivot.
constexpr Vec2 FINGERTIP{0.36f, 0.0f};

// Both anchors and the pivot sit at the parent's {0, 0} corner, so position and size are plain
// offsets within the 72 by 112 hand. The image is returned so that the caller can override the
// radius or the outline.
Image& Part(Node& hand, const char* name, Vec2 position, Vec2 size, Color face, Color outline) {
    Node& node = hand.GetWorld().CreateNode(name, &hand);
    RectTransform& transform = node.Transform();
    transform.anchorMin = transform.anchorMax = {0.0f, 0.0f};
    transform.pivot = {0.0f, 0.0f};
    transform.anchoredPosition = position;
    transform.sizeDelta = size;
    Image& image = node.AddBehaviour<Image>();
    image.color = face;
    image.cornerRadius = ROUND;
    image.outlineThickness = 3.0f;
    image.outlineColor = outline;
    image.raycastTarget = false;
    return image;
}

// A pointing hand in the game's flat style: a white glove with a dark outline, the index finger up.
void DrawHand(Node& hand, const StyleSheet& style) {
    const Color face = style.palette.surface;
    const Color line = style.palette.text;
    // Centred on the fingertip: 4 + 44 / 2 = 26 and -22 + 44 / 2 = 0, against a pivot at 0.36 * 72
    // = 25.92 and 0.
    Image& ring = Part(hand, "Ring", {4, -22}, {44, 44}, style.palette.primary.WithAlpha(0.35f),
                       style.palette.primary.WithAlpha(0.0f));
    ring.outlineThickness = 0.0f;
    Part(hand, "Shadow", {8, 46}, {62, 64}, style.palette.shadow.WithAlpha(0.25f), Color{0, 0, 0, 0})
        .outlineThickness = 0.0f;
    Part(hand, "Thumb", {0, 56}, {22, 36}, face, line);
    Part(hand, "Finger", {15, 0}, {22, 66}, face, line);
    Part(hand, "Palm", {12, 44}, {54, 58}, face, line).cornerRadius = 18.0f;
    for (const float x : {37.0f, 50.0f}) {
        Part(hand, "Knuckle", {x, 40}, {16, 26}, face, line);
    }
    Part(hand, "Cuff", {16, 96}, {46, 16}, style.palette.primary, style.palette.primaryDeep).cornerRadius =
        6.0f;
}

}  // namespace

std::shared_ptr<const AnimatorController> TutorialHand::Controller() {
    // Built on the first call; the hands made later share the same controller.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder builder;
        builder.State("Rest");
        // The two axes ease differently, so a flight that changes both follows a slight curve. A
        // quarter of the way through, X has covered 2 * 0.25^2 = 0.125 of its distance and Y 4 *
        // 0.25^3 = 0.0625.
        const auto flight = [&](const char* name, double seconds) {
            builder.State(name)
                .Length(seconds)
                .Value(ObjectTransformator::PROGRESS_X, {{0.0, 0.0f}, {seconds, 1.0f, Ease::InOutQuad}})
                .Value(ObjectTransformator::PROGRESS_Y, {{0.0, 0.0f}, {seconds, 1.0f, Ease::InOutCubic}})
                .Scale({{0.0, {1.0f, 1.0f}}, {seconds, {0.92f, 0.92f}}})
                .AddEvent(seconds, ObjectTransformator::FINISH_EVENT);
        };
        flight(MOVE, MOVE_SECONDS);
        flight(STEP, STEP_SECONDS);
        // Begins and ends at 0.92, the scale a flight ends on, so neither the arrival nor the loop
        // makes the hand jump.
        builder.State("Tap").Length(1.0).Loop().Scale({{0.0, {0.92f, 0.92f}},
                                                       {0.25, {1.0f, 1.0f}, Ease::OutQuad},
                                                       {0.7, {1.0f, 1.0f}},
                                                       {1.0, {0.92f, 0.92f}, Ease::InQuad}});
        builder.State("Pressed").Scale({{0.0, {0.92f, 0.92f}}});
        // Rest, Tap and Pressed have no transition out; MoveTo leaves them through Play.
        builder.Transition(MOVE, "Tap").AtEnd();
        builder.Transition(STEP, "Pressed").AtEnd();
        return builder.Build();
    }();
    return controller;
}

TutorialHand& TutorialHand::Build(Node& parent) {
    const StyleSheet style;
    Node& node = PinnedNode(parent, "Hand", {0.5f, 0.5f}, {}, HAND_SIZE);
    node.Transform().pivot = FINGERTIP;
    DrawHand(node, style);
    // Both are added before TutorialHand so that its Awake can find them on the node.
    node.AddBehaviour<Animator>(Controller());
    node.AddBehaviour<ObjectTransformator>();
    return node.AddBehaviour<TutorialHand>();
}

void TutorialHand::Awake() {
    if (Animator* found = GetNode().GetBehaviour<Animator>()) {
        animator = *found;
    }
    if (ObjectTransformator* found = GetNode().GetBehaviour<ObjectTransformator>()) {
        transformator = *found;
    }
}

void TutorialHand::MoveTo(Vec2 target, bool quick) {
    ObjectTransformator* mover = transformator.Get();
    Animator* driver = animator.Get();
    if (mover == nullptr || driver == nullptr) {
        PlaceAt(target);
        return;
    }
    // The target is set before the state starts, so the progress values already belong to the new
    // flight. Without an animator or a transformator the hand jumps to the target instead.
    mover->StartTransition(target, {}, 0.0, true);
    driver->Play(quick ? STEP : MOVE);
}

void TutorialHand::PlaceAt(Vec2 target) {
    // A flight under way is aimed at the new target and finished first; otherwise it could carry
    // the hand on to its old destination.
    if (ObjectTransformator* mover = transformator.Get(); mover != nullptr && mover->IsActive()) {
        mover->StartTransition(target, {}, 0.0, true);
        mover->Finish();
    }
    GetNode().SetWorldPosition(target);
}

}  // namespace glyphora
