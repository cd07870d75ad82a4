/*
 * Exercises the on-screen side of ads: full-screen overlays with a countdown, and banner strips
 * placed under the canvas. The tests present a view together with a control that records what the
 * overlay reports back, press the overlay's buttons directly and run engine frames to let the
 * countdown pass. The order of the recorded calls is what matters, since it tells a watched ad
 * from one closed early. The banner tests look at the node tree and at raycasts instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/node/Node.h"
#include "engine/ui/Raycast.h"
#include "services/ads/AdOverlayPresentation.h"

namespace glyphora {
namespace {

using Lines = std::vector<std::string>;

// Keeps the overlay's reports as text in the order they arrive, so one comparison checks both
// which calls were made and their sequence.
class RecordingControl : public FullScreenAdControl {
public:
    void Displayed() override { calls.push_back("displayed"); }
    void WatchedToEnd() override { calls.push_back("watched"); }
    void Clicked() override { calls.push_back("clicked"); }
    void Closed() override { calls.push_back("closed"); }
    void Failed(std::string_view reason) override { calls.push_back("failed " + std::string(reason)); }

    Lines calls;
};

class AdOverlayPresentationTest : public test::EngineTest {
protected:
    // Presents an ad and returns the overlay the presentation now holds as current, which lets a
    // test call Close or LearnMore as a player's tap would.
    FullScreenAdOverlay& Present(AdFormat format, double seconds, std::shared_ptr<RecordingControl> control) {
        FullScreenAdView view;
        view.format = format;
        view.adUnitId = "unit";
        view.networkName = "Glyphora Test Network";
        view.countdownSeconds = seconds;
        presentation.PresentFullScreen(view, control);
        FullScreenAdOverlay* overlay = presentation.CurrentFullScreen();
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }

    AdOverlayPresentation presentation{world};
};

TEST_F(AdOverlayPresentationTest, AnInterstitialClosesOnlyOnceItsCountdownHasRunOut) {
    const auto control = std::make_shared<RecordingControl>();
    FullScreenAdOverlay& overlay = Present(AdFormat::Interstitial, 1.0, control);
    EXPECT_EQ(control->calls, Lines{"displayed"});
    // Too early to close: this call must leave no trace in the record. LearnMore works during the
    // countdown and is recorded as "clicked".
    overlay.Close();
    overlay.LearnMore();
    // After 30 frames the one-second countdown is still running; the next 31 make 61 in total and
    // run it out.
    engine.RunFrames(30);
    EXPECT_FALSE(overlay.CanClose());
    engine.RunFrames(31);
    ASSERT_TRUE(overlay.CanClose());
    overlay.Close();
    engine.RunFrame();
    // "watched" stands before "closed" because it is reported when the countdown ends, not when
    // the player closes the ad.
    EXPECT_EQ(control->calls, (Lines{"displayed", "clicked", "watched", "closed"}));
    EXPECT_EQ(presentation.CurrentFullScreen(), nullptr);
}

TEST_F(AdOverlayPresentationTest, ARewardedAdClosedEarlyIsNeverWatchedToTheEnd) {
    const auto early = std::make_shared<RecordingControl>();
    // Unlike the interstitial, a rewarded ad can be closed during its countdown.
    Present(AdFormat::Rewarded, 1.0, early).Close();
    // 90 frames are well past the 61 that finish a one-second countdown, so a countdown that kept
    // running after the close would show up here as "watched".
    engine.RunFrames(90);
    EXPECT_EQ(early->calls, (Lines{"displayed", "closed"}));

    const auto patient = std::make_shared<RecordingControl>();
    FullScreenAdOverlay& overlay = Present(AdFormat::Rewarded, 1.0, patient);
    engine.RunFrames(61);
    overlay.Close();
    EXPECT_EQ(patient->calls, (Lines{"displayed", "watched", "closed"}));
}

TEST_F(AdOverlayPresentationTest, ASecondFullScreenAdFailsAndADestroyedOverlayCountsAsClosed) {
    const auto first = std::make_shared<RecordingControl>();
    Present(AdFormat::Interstitial, 5.0, first);
    const auto second = std::make_shared<RecordingControl>();
    FullScreenAdView view;
    presentation.PresentFullScreen(view, second);
    // The refused ad gets a failure and no "displayed", and the first ad stays on screen
    // undisturbed.
    EXPECT_EQ(second->calls, Lines{"failed another advertisement is on screen"});

    // Destroying the root takes the overlay with it in the middle of its five-second countdown.
    // The control must still hear "closed", without "watched", or whoever waits for the ad to end
    // would wait forever.
    world.Destroy(*presentation.Root());
    engine.RunFrame();
    EXPECT_EQ(first->calls, (Lines{"displayed", "closed"}));
}

TEST_F(AdOverlayPresentationTest, ABottomBannerHangsInTheBannerRoomUntilRemoved) {
    world.SetCanvasRect({0.0f, 0.0f, 540.0f, 910.0f});
    BannerStripView banner;
    banner.adUnitId = "ban";
    banner.position = BannerPosition::BottomCenter;
    presentation.PresentBanner(banner);
    // Presenting the same unit again must not add a second strip, which the child count of 1 below
    // confirms.
    presentation.PresentBanner(banner);
    engine.RunFrame();
    Node* strip = presentation.Root()->Find("Banner ban");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(presentation.Root()->ChildCount(), 1u);
    const Rect canvas = presentation.Root()->LocalRect();
    const Rect room = strip->LocalRect();
    ASSERT_FLOAT_EQ(canvas.height, 910.0f);
    // The strip begins where the canvas ends, at y = 910, and reaches down by the banner height,
    // so it takes no room from the game.
    EXPECT_FLOAT_EQ(room.y, canvas.height);
    EXPECT_FLOAT_EQ(room.height, AdOverlayPresentation::BANNER_HEIGHT);
    EXPECT_FLOAT_EQ(room.width, canvas.width);

    presentation.RemoveBanner("ban");
    engine.RunFrame();
    EXPECT_EQ(presentation.Root()->ChildCount(), 0u);
}

// A phone's full-screen ad covers everything, the banner too, even one put up again while it shows.
TEST_F(AdOverlayPresentationTest, AFullScreenAdCoversTheBannerRoomAndABannerShownMeanwhile) {
    world.SetCanvasRect({0.0f, 0.0f, 540.0f, 910.0f});
    BannerStripView banner;
    banner.adUnitId = "ban";
    presentation.PresentBanner(banner);
    FullScreenAdOverlay& overlay = Present(AdFormat::Interstitial, 5.0, std::make_shared<RecordingControl>());
    // The strip is put up a second time with the overlay already showing; it must not come to lie
    // on top of it.
    presentation.PresentBanner(banner);
    engine.RunFrame();

    // The middle of the banner room: half of the 540 width, and half a banner height below the
    // canvas edge at 910.
    const Vec2 onTheBanner{270.0f, 910.0f + AdOverlayPresentation::BANNER_HEIGHT / 2};
    const std::vector<RaycastHit> hits = RaycastAll(world, onTheBanner);
    ASSERT_FALSE(hits.empty());
    // The first hit is the topmost one. It may be the overlay's own node or something inside it,
    // but not the strip.
    EXPECT_TRUE(hits.front().node->IsDescendantOf(overlay.GetNode()) ||
                hits.front().node == &overlay.GetNode())
        << hits.front().node->Path();
    const Node* strip = presentation.Root()->Find("Banner ban");
    ASSERT_NE(strip, nullptr);
    // Later siblings lie over earlier ones, so the strip has to come before the overlay under
    // their shared root.
    EXPECT_LT(strip->SiblingIndex(), overlay.GetNode().SiblingIndex());
}

}  // namespace
}  // namespace glyphora
