/*
 * Builds two board objects in code, a coin and a snarelet, and registers a builder for each under
 * its template name. A builder sizes the root node, adds an animator and the behaviour that goes
 * with it, then stacks round images as children. The animators take their triggers, values and
 * events from constants of those behaviours, so the two sides must keep using the same names.
 */
#include "game/board/BoardTemplates.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/node/Node.h"
#include "engine/node/TemplateRegistry.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/ObjectTransformator.h"
#include "game/board/Snarelet.h"

namespace glyphora {
namespace {

constexpr double COIN_FLIGHT_SECONDS = 0.55;
constexpr double CATCH_SECONDS = 1.1;
constexpr double FADE_SECONDS = 0.25;

// The controller is built on the first call and shared by all coins. A coin idles at scale 0,
// unseen, and grows to full size in 0.15 s with its progress held at 0. In flight the two axes
// ease apart: Y first goes back to -0.08, then both reach 1 at 0.55 s, the moment the finish event
// fires.
std::shared_ptr<const AnimatorController> CoinAnimation() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder builder;
        builder.State("Idle").Scale({{0.0, {0.0f, 0.0f}}});
        builder.State("PrepareTransformation")
            .Length(0.15)
            .Scale({{0.0, {0.0f, 0.0f}}, {0.15, {1.0f, 1.0f}, Ease::OutBack}})
            .Value(ObjectTransformator::PROGRESS_X, {{0.0, 0.0f}})
            .Value(ObjectTransformator::PROGRESS_Y, {{0.0, 0.0f}});
        // The coin jumps up a little before it heads for the counter.
        builder.State("Transformation")
            .Length(COIN_FLIGHT_SECONDS)
            .Value(ObjectTransformator::PROGRESS_X,
                   {{0.0, 0.0f}, {COIN_FLIGHT_SECONDS, 1.0f, Ease::InOutQuad}})
            .Value(ObjectTransformator::PROGRESS_Y,
                   {{0.0, 0.0f}, {0.15, -0.08f, Ease::OutQuad}, {COIN_FLIGHT_SECONDS, 1.0f, Ease::InQuad}})
            .Scale({{0.0, {1.0f, 1.0f}}, {COIN_FLIGHT_SECONDS, {0.7f, 0.7f}}})
            .AddEvent(COIN_FLIGHT_SECONDS, ObjectTransformator::FINISH_EVENT);
        // Either trigger works from any state, so a coin that has flown can be prepared again.
        builder.FromAnyState("PrepareTransformation").OnTrigger(ObjectTransformator::PREPARE_TRIGGER);
        builder.FromAnyState("Transformation").OnTrigger(ObjectTransformator::START_TRIGGER);
        return builder.Build();
    }();
    return controller;
}

// Also built once and shared. Show swells to 1.2 in 0.2 s, holds until 1.1 - 0.2 = 0.9 s and is
// back at 1 by 1.1 s; Disappear then dips to 0.9 halfway through its 0.25 s.
std::shared_ptr<const AnimatorController> SnareletAnimation() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder builder;
        builder.State("Idle");
        builder.State("Show")
            .Length(CATCH_SECONDS)
            .Scale({{0.0, {1.0f, 1.0f}},
                    {0.2, {1.2f, 1.2f}, Ease::OutBack},
                    {CATCH_SECONDS - 0.2, {1.2f, 1.2f}},
                    {CATCH_SECONDS, {1.0f, 1.0f}, Ease::InQuad}});
        builder.State("Disappear")
            .Length(FADE_SECONDS)
            .Scale({{0.0, {1.0f, 1.0f}}, {FADE_SECONDS / 2, {0.9f, 0.9f}}, {FADE_SECONDS, {1.0f, 1.0f}}})
            .AddBehaviour(std::make_shared<SnareletDissapearedBehaviour>());
        builder.FromAnyState("Show").OnTrigger(Snarelet::SHOW_TRIGGER);
        // One trigger plays the whole chain: these two transitions need none and bring the
        // snarelet back to Idle, ready for the next Show.
        builder.Transition("Show", "Disappear").AtEnd();
        builder.Transition("Disappear", "Idle").AtEnd();
        return builder.Build();
    }();
    return controller;
}

// `inset` is a share of the parent's side taken off at each edge: 0.3 leaves 40 % of it, and a
// negative -0.06 spreads to 112 %.
Image& Disc(Node& parent, const char* name, float inset, Color color) {
    Node& node = parent.GetWorld().CreateNode(name, &parent);
    node.Transform().Stretch();
    // Set after Stretch so that the insets replace the anchors it gives.
    node.Transform().anchorMin = {inset, inset};
    node.Transform().anchorMax = {1.0f - inset, 1.0f - inset};
    auto& image = node.AddBehaviour<Image>();
    image.cornerRadius = 1000.0f;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

void BuildCoin(Node& coin) {
    const Palette palette;
    coin.Transform().sizeDelta = {BoardTemplates::COIN_SIZE, BoardTemplates::COIN_SIZE};
    coin.AddBehaviour<Animator>(CoinAnimation());
    coin.AddBehaviour<ObjectTransformator>();
    Image& body = Disc(coin, "Coin", 0.0f, palette.coin);
    body.edgeDepth = 4.0f;
    body.edgeColor = palette.coinDeep;
    // The rim covers 56 % of the coin and the face 40 %, which leaves a darker band of 8 % around
    // the face.
    Disc(coin, "Rim", 0.22f, palette.coinDeep);
    Disc(coin, "Face", 0.3f, palette.coin);
}

void BuildSnarelet(Node& root) {
    const Palette palette;
    root.Transform().sizeDelta = {BoardTemplates::SNARELET_SIZE, BoardTemplates::SNARELET_SIZE};
    root.AddBehaviour<Animator>(SnareletAnimation());
    auto& snarelet = root.AddBehaviour<Snarelet>();
    Image& shadow = Disc(root, "Shadow", -0.06f, palette.shadow);
    snarelet.shadowObject = shadow.GetNode();
    Image& ring = Disc(root, "Ring", 0.0f, palette.primary);
    ring.edgeDepth = 5.0f;
    ring.edgeColor = palette.primaryDeep;
    snarelet.innerPartDarkObject = Disc(root, "InnerDark", 0.16f, palette.primaryDeep).GetNode();
    // Same size as the dark disc and made after it, the light one starts switched off, so the
    // snarelet first appears dark.
    Image& light = Disc(root, "InnerLight", 0.16f, palette.coin);
    snarelet.innerPartLightObject = light.GetNode();
    light.GetNode().SetActive(false);
}

}  // namespace

void BoardTemplates::Register(TemplateRegistry& templates) {
    templates.Register(BONUS_COIN, BuildCoin);
    templates.Register(SNARELET, BuildSnarelet);
}

}  // namespace glyphora
