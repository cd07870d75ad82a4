/*
 * Draws mock ads over the game, full-screen cards and banner strips, under one root node that is
 * kept across scenes. PresentFullScreen hands the ad's control to a FullScreenAdOverlay, whose
 * Awake builds the card and reports the display. Its Update then runs the countdown, and Close or
 * OnDestroy ends the ad. The `closed` flag is shared by those last two so that the end is reported
 * once. Banner strips report nothing; they are found again by a node name made from the ad unit
 * id, which is how a new strip replaces the old one and RemoveBanner finds its target.
 */
#include "services/ads/AdOverlayPresentation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/views/RaycastBlocker.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr Vec2 CARD_SIZE{470.0f, 640.0f};
// As wide as the card less a margin of 24 on each side: 470 - 48 = 422. The rows below the
// creative use the same width.
constexpr Vec2 CREATIVE_SIZE{422.0f, 360.0f};
constexpr float BAR_HEIGHT = 44.0f;
constexpr float CLOSE_SIZE = 40.0f;
constexpr Color BADGE_COLOR = Color::FromRgb(0xF5C518);
constexpr Color BADGE_TEXT = Color::FromRgb(0x2B2100);
// CurrentFullScreen finds the ad by this name under the root, so the node must be created with it.
constexpr const char* FULL_SCREEN_NAME = "FullScreenAd";

// The name is the only key to a strip: PresentBanner and RemoveBanner must both build it here, or
// an old strip would not be found.
std::string BannerNodeName(std::string_view adUnitId) {
    return "Banner " + std::string(adUnitId);
}

/// The yellow "Ad" chip every ad carries, as stores require an ad to be told from the game.
void AdBadge(Node& parent, Vec2 anchor, Vec2 offset, const StyleSheet& style) {
    Node& badge = PinnedNode(parent, "AdBadge", anchor, offset, {44.0f, 26.0f});
    AddFill(badge, BADGE_COLOR, style.radii.small);
    AddText(FillingNode(badge, "Text"), "Ad", {FontWeight::ExtraBold, 16.0f}, BADGE_TEXT);
}

Button& Pill(Node& parent, std::string name, std::string caption, Vec2 anchor, Vec2 offset, Vec2 size,
             Color face, Color edge, const StyleSheet& style) {
    Node& node = PinnedNode(parent, std::move(name), anchor, offset, size);
    // A radius of half the height makes the ends full half circles. The fill sits on the same node
    // as the Button returned below, so callers can subscribe to its clicks directly.
    Image& fill = AddFill(node, face, size.y * 0.5f);
    fill.edgeColor = edge;
    fill.edgeDepth = 4.0f;
    AddText(FillingNode(node, "Caption"), std::move(caption), style.type.button, style.palette.textOnColor)
        .autoSize = true;
    return node.AddBehaviour<Button>();
}

/// A mock creative: a coloured poster with three letter tiles and a slogan, so the ad reads as an ad
/// for a word game and never as part of this one's board.
void Creative(Node& parent, const StyleSheet& style) {
    Node& poster = PinnedNode(parent, "Creative", {0.5f, 0.0f}, {0.0f, BAR_HEIGHT + 20.0f}, CREATIVE_SIZE);
    AddFill(poster, Color::FromRgb(0x3B2A6B), style.radii.panel);
    Node& glow = PinnedNode(poster, "Glow", {0.5f, 0.42f}, {}, {300.0f, 300.0f});
    // Half of the 300-unit side as radius turns the square into a circle.
    AddFill(glow, Color::FromRgb(0x6A4FD0).WithAlpha(0.55f), 150.0f);
    const char* letters[] = {"A", "D", "S"};
    const Color tiles[] = {style.palette.wordColors[0], style.palette.wordColors[1],
                           style.palette.wordColors[3]};
    // The offsets are -96, 0 and 96, so the row is centred on the poster, and tiles 84 wide leave
    // gaps of 12.
    for (int i = 0; i < 3; ++i) {
        Node& tile = PinnedNode(poster, std::string("Tile ") + letters[i], {0.5f, 0.38f},
                                {static_cast<float>(i - 1) * 96.0f, 0.0f}, {84.0f, 84.0f});
        Image& face = AddFill(tile, tiles[i], style.radii.cell);
        face.edgeColor = tiles[i].WithAlpha(0.6f);
        face.edgeDepth = 6.0f;
        AddText(FillingNode(tile, "Letter"), letters[i], {FontWeight::ExtraBold, 46.0f},
                style.palette.textOnColor);
    }
    AddText(PinnedNode(poster, "Slogan", {0.5f, 0.72f}, {}, {380.0f, 40.0f}), "Your ad could be here",
            {FontWeight::ExtraBold, 28.0f}, style.palette.textOnColor);
    AddText(PinnedNode(poster, "Sub", {0.5f, 0.86f}, {}, {380.0f, 28.0f}),
            "A sample creative of the test network", style.type.caption, Color::FromRgb(0xD9CFFF));
}

}  // namespace

void FullScreenAdOverlay::Awake() {
    // A negative length counts as zero. Build must run before ShowCountdown, which fills in the
    // labels and visibility that Build leaves open.
    secondsLeft = std::max(0.0, ad.countdownSeconds);
    Build();
    // On screen from this frame: the impression counts.
    control->Displayed();
    ShowCountdown();
}

void FullScreenAdOverlay::Build() {
    Node& node = GetNode();
    node.Transform().Stretch();
    // The dim also covers the banner room below the canvas: a full-screen ad hides the banner too.
    Node& dim = FillingNode(node, "Dim");
    // On a stretched node sizeDelta adds to the parent's size. The extra height would spread half
    // above and half below the canvas; the shift down by half puts all of it below, where the
    // banner room is.
    dim.Transform().sizeDelta = {0.0f, AdOverlayPresentation::BANNER_HEIGHT};
    dim.Transform().anchoredPosition = {0.0f, AdOverlayPresentation::BANNER_HEIGHT / 2};
    AddFill(dim, Color{12, 8, 20, 235}, 0.0f);
    dim.AddBehaviour<RaycastBlocker>();

    const bool rewarded = ad.format == AdFormat::Rewarded;
    Node& shadow = PinnedNode(node, "Shadow", {0.5f, 0.5f}, {0.0f, 8.0f}, CARD_SIZE);
    AddFill(shadow, Color{0, 0, 0, 90}, style.radii.panel).raycastTarget = false;
    Node& card = PinnedNode(node, "Card", {0.5f, 0.5f}, {}, CARD_SIZE);
    AddFill(card, style.palette.surface, style.radii.panel);

    AdBadge(card, {0.0f, 0.0f}, {24.0f, 12.0f}, style);
    // Starts right of the badge, which spans 24 to 68, with a gap of 10.
    Label& kind = AddText(PinnedNode(card, "Kind", {0.0f, 0.0f}, {78.0f, 12.0f}, {240.0f, 26.0f}),
                          rewarded ? "Test advertisement · Rewarded" : "Test advertisement",
                          style.type.caption, style.palette.textMuted);
    kind.options.horizontal = HorizontalAlign::Left;

    Node& chip = PinnedNode(card, "Countdown", {1.0f, 0.0f}, {-24.0f, 10.0f}, {CLOSE_SIZE, CLOSE_SIZE});
    AddFill(chip, style.palette.surfaceSunken, CLOSE_SIZE * 0.5f);
    countdown = AddText(FillingNode(chip, "Seconds"), "", {FontWeight::ExtraBold, 18.0f}, style.palette.text);

    // Takes the same corner and size as the countdown chip. ShowCountdown keeps exactly one of the
    // two active, so they do not overlap on screen.
    Node& close = PinnedNode(card, "Close", {1.0f, 0.0f}, {-24.0f, 10.0f}, {CLOSE_SIZE, CLOSE_SIZE});
    AddFill(close, style.palette.text, CLOSE_SIZE * 0.5f);
    AddText(FillingNode(close, "Cross"), "X", {FontWeight::ExtraBold, 20.0f}, style.palette.textOnColor);
    // The callback captures `this`, so the subscription held in onClose must not outlast the
    // overlay.
    onClose = close.AddBehaviour<Button>().onClick.Subscribe([this] { Close(); });
    closeButton = close;

    Creative(card, style);
    // Height from the card's top to the first row under the creative: 44 + 20 + 360 + 18 = 442.
    // The unit line then lies at 476 and the button at 514, so a change to the creative's height
    // moves all three.
    const float below = BAR_HEIGHT + 20.0f + CREATIVE_SIZE.y + 18.0f;
    AddText(PinnedNode(card, "Network", {0.5f, 0.0f}, {0.0f, below}, {422.0f, 30.0f}), ad.networkName,
            style.type.heading, style.palette.text);
    AddText(PinnedNode(card, "Unit", {0.5f, 0.0f}, {0.0f, below + 34.0f}, {422.0f, 22.0f}),
            "Ad unit " + ad.adUnitId + (ad.placement.empty() ? "" : " · placement " + ad.placement),
            style.type.caption, style.palette.textMuted);
    Button& learnMore =
        Pill(card, "LearnMore", "Learn more", {0.5f, 0.0f}, {0.0f, below + 72.0f},
             {300.0f, style.spacing.buttonHeight}, style.palette.primary, style.palette.primaryDeep, style);
    onLearnMore = learnMore.onClick.Subscribe([this] { LearnMore(); });
    ProgressBar& bar = PinnedNode(card, "Progress", {0.5f, 1.0f}, {0.0f, -52.0f}, {422.0f, 8.0f})
                           .AddBehaviour<ProgressBar>();
    bar.trackColor = style.palette.surfaceSunken;
    bar.fillColor = rewarded ? style.palette.success : style.palette.accent;
    progress = bar;
    footer = AddText(PinnedNode(card, "Footer", {0.5f, 1.0f}, {0.0f, -20.0f}, {422.0f, 24.0f}), "",
                     style.type.caption, style.palette.textMuted);
}

// A rewarded ad may be closed at any moment, at the price of the reward while the countdown runs.
// Other formats hold the player until the countdown is over.
bool FullScreenAdOverlay::CanClose() const {
    return ad.format == AdFormat::Rewarded || secondsLeft <= 0.0;
}

// Brings the card in line with secondsLeft and the format; it changes no state of the countdown,
// so it can be called again at will. Each handle is tested because its node may be gone.
void FullScreenAdOverlay::ShowCountdown() {
    const bool rewarded = ad.format == AdFormat::Rewarded;
    const bool running = secondsLeft > 0.0;
    if (Label* seconds = countdown.Get()) {
        // Rounded up, so 4.2 seconds show as 5 and the number does not reach 0 while time is left.
        seconds->text = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
        // The label sits on a child that fills the chip, so its parent is switched to hide the
        // round background too. A rewarded ad shows its seconds in the footer instead.
        seconds->GetNode().Parent()->SetActive(running && !rewarded);
    }
    if (Node* close = closeButton.Get()) {
        close->SetActive(CanClose() && (rewarded || !running));
    }
    if (ProgressBar* bar = progress.Get()) {
        const double length = ad.countdownSeconds;
        // The share already watched: with 12 of 30 seconds left the bar stands at 1 - 12/30 = 0.6.
        // A length of zero or less would make the division meaningless, so the bar is simply full.
        bar->SetValue(length > 0.0 ? static_cast<float>(1.0 - secondsLeft / length) : 1.0f);
    }
    if (Label* text = footer.Get()) {
        if (rewarded) {
            text->text = running ? "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) +
                                       " s · closing now forfeits it"
                                 : "Reward earned · you may close the ad";
        } else {
            text->text = running ? "You can close this ad in a moment" : "You may close the ad";
        }
    }
}

void FullScreenAdOverlay::Update() {
    if (closed || secondsLeft <= 0.0) {
        return;
    }
    // Clamped, so a long frame ends at exactly zero and neither the label nor the bar runs past
    // its end.
    secondsLeft = std::max(0.0, secondsLeft - GetWorld().GetClock().UnscaledDeltaTime());
    if (secondsLeft <= 0.0 && !watched) {
        // Set before the control is told, so a callback that leads back here cannot report it
        // twice. ShowCountdown comes afterwards, so the end is reported before the card shows it.
        watched = true;
        control->WatchedToEnd();
    }
    ShowCountdown();
}

// Every press while the ad is open is reported as a click, and the ad stays on screen.
void FullScreenAdOverlay::LearnMore() {
    if (!closed) {
        control->Clicked();
    }
}

void FullScreenAdOverlay::Close() {
    // CanClose is asked again here, so the rule holds even if a press arrives while the button
    // should be hidden.
    if (closed || !CanClose()) {
        return;
    }
    // Set before Closed and Destroy, so that neither a callback nor OnDestroy reports the end a
    // second time.
    closed = true;
    control->Closed();
    GetWorld().Destroy(GetNode());
}

// Covers an overlay destroyed by other means than its button, even in the middle of the countdown:
// the control still hears that the ad ended.
void FullScreenAdOverlay::OnDestroy() {
    if (!closed) {
        closed = true;
        control->Closed();
    }
}

AdOverlayPresentation::AdOverlayPresentation(World& world, StyleSheet style)
    : world(world), style(std::move(style)) {}

// Creates the root on first use, and again if the earlier one is gone. Root and RemoveBanner read
// the handle directly, so asking or removing does not create an empty overlay.
Node& AdOverlayPresentation::EnsureRoot() {
    if (Node* existing = root.Get()) {
        return *existing;
    }
    Node& node = world.CreateNode("AdOverlay");
    node.SetDrawLayer(DRAW_LAYER);
    world.KeepAcrossScenes(node);
    node.AddBehaviour<Canvas>();
    root = node;
    return node;
}

Node* AdOverlayPresentation::Root() const {
    return root.Get();
}

FullScreenAdOverlay* AdOverlayPresentation::CurrentFullScreen() const {
    Node* node = root.Get() != nullptr ? root.Get()->Find(FULL_SCREEN_NAME) : nullptr;
    // A node already marked for destruction does not count as an ad on screen.
    return node != nullptr && !node->IsBeingDestroyed() ? node->GetBehaviour<FullScreenAdOverlay>() : nullptr;
}

void AdOverlayPresentation::PresentFullScreen(const FullScreenAdView& ad,
                                              std::shared_ptr<FullScreenAdControl> control) {
    // Only one full-screen ad at a time: the newcomer's control gets Failed and nothing else from
    // here, and the ad on screen is left alone.
    if (CurrentFullScreen() != nullptr) {
        control->Failed("another advertisement is on screen");
        return;
    }
    Node& node = world.CreateNode(FULL_SCREEN_NAME, &EnsureRoot());
    node.AddBehaviour<FullScreenAdOverlay>(ad, std::move(control), style);
}

void AdOverlayPresentation::PresentBanner(const BannerStripView& banner) {
    Node& parent = EnsureRoot();
    const std::string name = BannerNodeName(banner.adUnitId);
    if (Node* old = parent.Find(name)) {
        world.Destroy(*old);
        // The node still exists after Destroy, so it gives up its name; otherwise a lookup could
        // return it in place of the new strip.
        old->SetName(name + " (old)");
    }
    Node& strip = world.CreateNode(name, &parent);
    // A banner that comes while a full-screen ad is up goes under it.
    if (const FullScreenAdOverlay* fullScreen = CurrentFullScreen()) {
        // Takes the ad's place among the siblings, which moves the ad one further on and so above
        // the strip.
        strip.SetSiblingIndex(fullScreen->GetNode().SiblingIndex());
    }
    RectTransform& transform = strip.Transform();
    const auto position = static_cast<int>(banner.position);
    // Positions count in rows of three: 0 to 2 lie at the top, 3 to 5 in the middle, higher ones
    // at the bottom. The column is dropped because the strip spans the full width.
    const float row = position <= 2 ? 0.0f : (position <= 5 ? 0.5f : 1.0f);
    transform.anchorMin = {0.0f, row};
    transform.anchorMax = {1.0f, row};
    // Bottom banners hang below the canvas, in the banner room; the others lie over the screen.
    transform.pivot = {0.5f, row == 1.0f ? 0.0f : row};
    // With the anchors at both side edges, a width of 0 means exactly as wide as the parent.
    transform.sizeDelta = {0.0f, BANNER_HEIGHT};
    const AdColor background = banner.backgroundColor.value_or(AdColor{0.13f, 0.12f, 0.2f, 1.0f});
    const auto channel = [](float value) {
        // Clamped first, because a value outside 0 to 1 would not fit the byte: 1.5 becomes 255.
        // Rounding then turns 0.13 (33.15) into 33.
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    AddFill(strip,
            {channel(background.r), channel(background.g), channel(background.b), channel(background.a)},
            0.0f);
    AdBadge(strip, {0.0f, 0.5f}, {12.0f, 0.0f}, style);
    Label& text =
        AddText(PinnedNode(strip, "Text", {0.0f, 0.5f}, {66.0f, 0.0f}, {330.0f, 40.0f}),
                "Test banner · Glyphora Test Network", {FontWeight::Bold, 17.0f}, Color{255, 255, 255, 235});
    text.options.horizontal = HorizontalAlign::Left;
    text.autoSize = true;
    Node& cta = PinnedNode(strip, "Open", {1.0f, 0.5f}, {-12.0f, 0.0f}, {96.0f, 34.0f});
    AddFill(cta, style.palette.accent, 17.0f);
    AddText(FillingNode(cta, "Caption"), "Open", {FontWeight::ExtraBold, 16.0f}, style.palette.textOnColor);
}

// Does nothing when there is no root or no strip for the unit, so removing twice is harmless.
void AdOverlayPresentation::RemoveBanner(std::string_view adUnitId) {
    if (Node* parent = root.Get()) {
        if (Node* strip = parent->Find(BannerNodeName(adUnitId))) {
            world.Destroy(*strip);
            // Frees the name at once, so a banner presented again for this unit does not meet the
            // node that is going away.
            strip->SetName(strip->Name() + " (removed)");
        }
    }
}

}  // namespace glyphora
