/*
 * Checks that ad notifications raised on the simulated network's worker thread are handled on the
 * main thread, in order, through to the eCPM averages. The network reports to a
 * MainThreadAdListener, which passes each notification on to the player while the engine runs
 * frames with a MainThreadDispatcher in its world. The player answers by loading and showing ads,
 * which causes further notifications, so the test keeps running frames until the expected number
 * has arrived. The dispatcher must be in the world before the network is initialised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/dispatch/MainThreadDispatcher.h"
#include "platform/ads/AdTestSupport.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdRuleBook.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/EcpmTracker.h"
#include "services/ads/MainThreadAdListener.h"
#include "services/ads/SessionShowIndexes.h"

namespace glyphora {
namespace {

using Lines = std::vector<std::string>;

// Plays the policy's part on the main thread: loads once initialised, shows what loaded, and feeds the
// revenue to the eCPM tracking. Records every notification with its thread.
class MainThreadPlayer : public test::RecordingAdListener {
public:
    MainThreadPlayer(AdMediationSdk& sdk, EcpmTracker& tracker, SessionShowIndexes& showIndexes)
        : sdk(sdk), tracker(tracker), showIndexes(showIndexes) {}

    void OnSdkInitialized(const AdSdkConfiguration& configuration) override {
        // The base class does the recording, so each override calls it first; the log then holds
        // this notification before anything the calls below set off.
        RecordingAdListener::OnSdkInitialized(configuration);
        sdk.LoadRewardedAd("video");
        sdk.CreateBanner("banner", BannerPosition::BottomCenter);
    }
    void OnAdLoaded(const AdInfo& info) override {
        RecordingAdListener::OnAdLoaded(info);
        if (info.adFormat == AdFormat::Rewarded) {
            // Raised before the ad is shown, so the count already includes this video when its
            // revenue is reported. The banner raises nothing.
            showIndexes.Raise(AdType::REWARDED_VIDEO);
            sdk.ShowRewardedAd(info.adUnitIdentifier, "shop");
        } else {
            sdk.ShowBanner(info.adUnitIdentifier);
        }
    }
    void OnAdRevenuePaid(const AdInfo& info) override {
        RecordingAdListener::OnAdRevenuePaid(info);
        if (info.adFormat == AdFormat::Rewarded) {
            tracker.OnRewardedAdRevenuePaidEvent(info.adUnitIdentifier, info);
        } else {
            tracker.OnBannerAdRevenuePaidEvent(info.adUnitIdentifier, info);
        }
    }

private:
    AdMediationSdk& sdk;
    EcpmTracker& tracker;
    SessionShowIndexes& showIndexes;
};

class AdNetworkMainThreadTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The dispatcher keeps static state that would outlive a test, so it is cleared both
        // before a new one is created and after the test.
        MainThreadDispatcher::ResetForTests();
        Node& node = world.CreateNode("MainThreadDispatcher");
        world.KeepAcrossScenes(node);
        node.AddBehaviour<MainThreadDispatcher>();
    }
    void TearDown() override { MainThreadDispatcher::ResetForTests(); }

    static SimulatedAdNetworkSettings Settings() {
        // No delays, certain fill and no revenue spread make the outcome exact: the video pays at
        // an eCPM of 8.0 and the banner at 0.5, which lets the test compare the averages for
        // equality.
        SimulatedAdNetworkSettings settings;
        settings.initializationSeconds = 0.0;
        settings.loadLatencySeconds = 0.0;
        settings.fillRate = 1.0;
        settings.unitEcpm = {{"video", 8.0}, {"banner", 0.5}};
        settings.revenueSpread = 0.0;
        settings.seed = 5;
        return settings;
    }

    // Runs frames until the player has `count` notifications; the bound only keeps a broken build from
    // hanging.
    void RunUntil(const test::RecordingAdListener& player, std::size_t count) {
        for (int frame = 0; frame < 100000 && player.Entries().size() < count; ++frame) {
            engine.RunFrame();
            // Lets the worker thread run between frames; the frames themselves do not wait for it.
            std::this_thread::yield();
        }
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    test::FakeAdsRemoteConfig remote;
    AdRuleBook ruleBook{remote};
    SessionShowIndexes showIndexes;
    test::RecordingRevenueAnalytics analytics;
    // Takes references to the members above, so it has to stay declared after them: members are
    // built in declaration order and destroyed in reverse.
    EcpmTracker tracker{*store, remote, ruleBook, showIndexes, analytics};
};

TEST_F(AdNetworkMainThreadTest, NotificationsFromTheWorkerAreAppliedOnTheMainThreadInTheirOrder) {
    SimulatedAdNetwork network(Settings());
    const auto presentation =
        std::make_shared<test::ScriptedPresentation>(Lines{"displayed", "watched", "closed"});
    const auto player = std::make_shared<MainThreadPlayer>(network, tracker, showIndexes);
    network.SetPresentation(presentation);
    // The listener and the presentation are set before InitializeSdk, because the first
    // notification can come at once and starts the loading.
    network.SetListener(std::make_shared<MainThreadAdListener>(player));
    network.SetSdkKey("test-key");
    network.InitializeSdk();
    // Eight is the full exchange: one for initialisation, five for the video and two for the
    // banner.
    RunUntil(*player, 8);

    // The banner's notifications interleave with the video's; each stream keeps its order.
    Lines video;
    Lines banner;
    // Lines are sorted by their ending, so "Initialized", which names no unit, lands with the
    // video and has to come first there.
    for (const auto& entry : player->Entries()) {
        EXPECT_EQ(entry.thread, std::this_thread::get_id()) << entry.line;
        (entry.line.ends_with(" banner") ? banner : video).push_back(entry.line);
    }
    EXPECT_EQ(video, (Lines{"Initialized", "Loaded video", "Displayed video", "RevenuePaid video",
                            "RewardReceived video", "Hidden video"}));
    EXPECT_EQ(banner, (Lines{"Loaded banner", "RevenuePaid banner"}));
    ASSERT_EQ(presentation->threads.size(), 1u);
    // The ad is shown from within OnAdLoaded, so the presentation being called on this thread also
    // proves where that notification was handled.
    EXPECT_EQ(presentation->threads[0], std::this_thread::get_id());
    EXPECT_EQ(presentation->banners.size(), 1u);

    // The revenues reached the averages: the first of each type is stored as its eCPM.
    EXPECT_EQ(tracker.GetNormilizedECPMSMA(AdType::REWARDED_VIDEO), 8.0f);
    EXPECT_EQ(tracker.GetNormilizedECPMSMA(AdType::BANNER), 0.5f);
    ASSERT_EQ(analytics.reports.size(), 2u);
    // The two revenues may be reported in either order, so the indexes are added up: the video's
    // single raise gives 1 and the banner gives 0.
    EXPECT_EQ(analytics.reports[0].sessionViewIndex + analytics.reports[1].sessionViewIndex, 1);
}

}  // namespace
}  // namespace glyphora
