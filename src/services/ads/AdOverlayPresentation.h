#pragma once

#include <memory>
#include <string_view>

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/style/Style.h"
#include "platform/ads/AdPresentation.h"

namespace glyphora {

class Label;
class Node;
class ProgressBar;
class World;

/// One full-screen test advertisement on screen: a dimmed backdrop that swallows touches, a card
/// marked "Ad" and "Test advertisement" with a mock creative, the network's name, a "Learn more" call to
/// action, the countdown and a close button. The countdown runs in unscaled time (a paused game does
/// not pause an ad). An interstitial offers its close button once the countdown ends; a rewarded ad
/// offers it at once, and only a video watched to the end (countdown over) grants the reward.
/// Destroys its node when closed; a node destroyed before (a scene change) counts as closed.
class FullScreenAdOverlay final : public Behaviour {
public:
    FullScreenAdOverlay(FullScreenAdView ad, std::shared_ptr<FullScreenAdControl> control, StyleSheet style)
        : ad(std::move(ad)), control(std::move(control)), style(std::move(style)) {}

    /// What the player's buttons do (tests call them too).
    void Close();
    void LearnMore();
    double SecondsLeft() const { return secondsLeft; }
    bool CanClose() const;
    /// What is on show: its format and placement.
    const FullScreenAdView& View() const { return ad; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowCountdown();

    FullScreenAdView ad;
    std::shared_ptr<FullScreenAdControl> control;
    StyleSheet style;
    double secondsLeft = 0.0;
    bool watched = false;
    bool closed = false;
    Ref<Label> countdown;
    Ref<Label> footer;
    Ref<ProgressBar> progress;
    Ref<Node> closeButton;
    Subscription onClose;
    Subscription onLearnMore;
};

/// The simulated network's ads in the game's window: full-screen overlays and banner strips on a root
/// of their own ("AdOverlay", kept across scenes, drawn above the popups). A bottom banner lies in the
/// banner room below the canvas (the composition root reserves it with the ad manager's BannerHeight);
/// a top or centred one over the screen. Called on the main thread (the SDK's show calls); a second
/// full-screen ad while one is up fails to display.
class AdOverlayPresentation final : public AdPresentation {
public:
    static constexpr int DRAW_LAYER = 2000;
    static constexpr float BANNER_HEIGHT = 50.0f;

    /// `world` must outlive the presentation.
    explicit AdOverlayPresentation(World& world, StyleSheet style = {});

    void PresentFullScreen(const FullScreenAdView& ad, std::shared_ptr<FullScreenAdControl> control) override;
    void PresentBanner(const BannerStripView& banner) override;
    void RemoveBanner(std::string_view adUnitId) override;

    /// The overlay on screen, or null.
    FullScreenAdOverlay* CurrentFullScreen() const;
    /// The root every ad is drawn under, or null after a World's end.
    Node* Root() const;

private:
    Node& EnsureRoot();

    World& world;
    StyleSheet style;
    Ref<Node> root;
};

}  // namespace glyphora
