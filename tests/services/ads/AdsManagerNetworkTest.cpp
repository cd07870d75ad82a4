#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/dispatch/MainThreadDispatcher.h"
#include "platform/ads/AdTestSupport.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsTestSupport.h"
#include "services/audio/AudioPause.h"

namespace glyphora {
namespace {

using Lines = std::vector<std::string>;

// The manager over the simulated network: every notification comes from the network's worker thread
// and must reach the manager's events on the main thread.
class AdsManagerNetworkTest : public test::EngineTest {
protected:
    void SetUp() override {
        remoteConfig.values["andr_ad_config"] =
            R"({"adUnitCeilings": [{"adUnit": "int", "adType": 3, "eCPMFloor": 0},
                                   {"adUnit": "rv", "adType": 128, "eCPMFloor": 0}], "placementRules": []})";
        remoteConfig.values["promo_show_max_videos_on_day"] = "10";
        remoteConfig.values["promo_show_max_videos_session"] = "10";
        remoteConfig.values["applovin_max_sdk_key"] = "sdk-key";
        Node& node = world.CreateNode("Services");
        world.KeepAcrossScenes(node);
        node.AddBehaviour<MainThreadDispatcher>();
        manager = &node.AddBehaviour<AdsManager>();
        AdsManager::Configure({network, *store, remoteConfig, analytics, revenue, clock, AdBannerSettings{}});
        for (Event<>* event : {&manager->RewardReceivedEvent, &manager->RewardedAdHiddenEvent,
                               &manager->RewardedAdInterruptedEvent, &manager->AdDisplayedEvent}) {
            subscriptions.push_back(event->Subscribe([this, event] { events.push_back(NameOf(event)); }));
        }
    }
    void TearDown() override {
        AdsManager::ResetForTests();
        MainThreadDispatcher::ResetForTests();
    }

    std::string NameOf(const Event<>* event) const {
        if (event == &manager->RewardReceivedEvent) {
            return "reward";
        }
        if (event == &manager->RewardedAdHiddenEvent) {
            return "hidden";
        }
        return event == &manager->RewardedAdInterruptedEvent ? "interrupted" : "displayed";
    }

    static SimulatedAdNetworkSettings Settings() {
        SimulatedAdNetworkSettings settings;
        settings.initializationSeconds = 0.0;
        settings.loadLatencySeconds = 0.0;
        settings.fillRate = 1.0;
        settings.seed = 3;
        return settings;
    }

    // Runs frames until `done`; the bound only keeps a broken build from hanging.
    template <typename Done>
    void RunUntil(Done done) {
        for (int frame = 0; frame < 100000 && !done(); ++frame) {
            engine.RunFrame();
            std::this_thread::yield();
        }
    }

    void StartWithPresentation(Lines script) {
        presentation = std::make_shared<test::ScriptedPresentation>(std::move(script));
        network.SetPresentation(presentation);
        manager->Init(true, "player-1");
        RunUntil([] { return AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"); });
        ASSERT_TRUE(AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"));
    }

    SimulatedAdNetwork network{Settings()};
    std::shared_ptr<test::ScriptedPresentation> presentation;
    test::FakeAdsRemoteConfig remoteConfig;
    test::RecordingAdsAnalytics analytics;
    test::RecordingRevenueAnalytics revenue;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    AdsManager* manager = nullptr;
    std::vector<Subscription> subscriptions;
    Lines events;
};

TEST_F(AdsManagerNetworkTest, ARewardedVideoWatchedToTheEndGrantsItsRewardBeforeItCloses) {
    StartWithPresentation({"displayed", "watched", "closed"});
    manager->ShowRewardedVideoIfLoaded("shop");
    RunUntil([&] { return events.size() >= 2; });
    EXPECT_EQ(events, (Lines{"reward", "hidden"}));
    // The next video is loading again and the paid impression reached the averages.
    RunUntil([] { return AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"); });
    EXPECT_TRUE(AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"));
    ASSERT_EQ(revenue.reports.size(), 1u);
    EXPECT_GT(AdsManager::Ecpm().GetNormilizedECPMSMA(AdType::REWARDED_VIDEO), 0.0f);
}

TEST_F(AdsManagerNetworkTest, ARewardedVideoClosedEarlyOrFailingToShowGrantsNoReward) {
    struct Case {
        Lines script;
        Lines events;
    };
    const std::vector<Case> cases = {
        {{"displayed", "closed"}, {"hidden"}},
        {{"failed"}, {"interrupted"}},
    };
    StartWithPresentation({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.front() + " … " + c.script.back());
        presentation->script = c.script;
        events.clear();
        RunUntil([] { return AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"); });
        manager->ShowRewardedVideoIfLoaded("shop");
        RunUntil([&] { return !events.empty(); });
        // Let anything else the network might still say arrive before judging.
        engine.RunFrames(10);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(AdsManagerNetworkTest, AClosedInterstitialRaisesTheRewardEventOnTheMainThread) {
    StartWithPresentation({"displayed", "closed"});
    RunUntil([] { return AdsManager::CanShow(AdType::INTERSTITIAL, "game"); });
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id rewardThread;
    const Subscription onReward =
        manager->RewardReceivedEvent.Subscribe([&] { rewardThread = std::this_thread::get_id(); });
    ASSERT_TRUE(manager->ShowInterstitialAdIfLoaded("game"));
    RunUntil([&] { return events.size() >= 2; });
    EXPECT_EQ(events, (Lines{"displayed", "reward"}));
    EXPECT_EQ(rewardThread, mainThread);
}

// Music and effects stop while a full-screen ad covers the game and go on once it has closed; an ad that
// never reached the screen never silences the game.
TEST_F(AdsManagerNetworkTest, TheGameIsSilentWhileAFullScreenAdIsOnScreen) {
    struct Case {
        const char* name;
        bool rewarded;
        Lines beforeClose;      // what the overlay says before the player closes it
        const char* lastEvent;  // the manager's event that says all of it has arrived
        bool pausedMeanwhile;
    };
    const std::vector<Case> cases = {
        {"interstitial", false, {"displayed"}, "displayed", true},
        {"rewarded watched", true, {"displayed", "watched"}, "reward", true},
        {"rewarded failing", true, {"failed"}, "interrupted", false},
    };
    SilentAudioDevice device;
    AudioPause::Install(&device);
    StartWithPresentation({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presentation->script = c.beforeClose;
        RunUntil([&] {
            return AdsManager::CanShow(c.rewarded ? AdType::REWARDED_VIDEO : AdType::INTERSTITIAL,
                                       c.rewarded ? "shop" : "game");
        });
        const std::size_t shown = presentation->controls.size();
        events.clear();
        if (c.rewarded) {
            manager->ShowRewardedVideoIfLoaded("shop");
        } else {
            ASSERT_TRUE(manager->ShowInterstitialAdIfLoaded("game"));
        }
        ASSERT_EQ(presentation->controls.size(), shown + 1);
        RunUntil([&] { return !events.empty() && events.back() == c.lastEvent; });
        EXPECT_EQ(device.IsPaused(), c.pausedMeanwhile);
        test::ScriptedPresentation::Answer(*presentation->controls.back(), "closed");
        RunUntil([&] { return !device.IsPaused(); });
        EXPECT_FALSE(device.IsPaused());
        EXPECT_FALSE(AdsManager::FullScreenAdOnScreen);
    }
    AudioPause::Install(nullptr);
}

// A player's session on the network at full fill: a level every 30 s, the interstitial asked for after
// each, a rewarded video after every fifth. Every interstitial must keep the policy's gaps and every
// video watched to the end must pay once.
TEST_F(AdsManagerNetworkTest, ALongSessionKeepsTheGapsAndPaysEachVideoOnce) {
    remoteConfig.values["andr_ad_config"] =
        R"({"adUnitCeilings": [{"adUnit": "int", "adType": 3, "eCPMFloor": 0},
                               {"adUnit": "rv", "adType": 128, "eCPMFloor": 0}],
            "placementRules": [{"placement": "default", "interval": 60}]})";
    remoteConfig.values["promo_show_first_interstitial_delay"] = "20";
    remoteConfig.values["promo_show_max_videos_on_day"] = "100";
    remoteConfig.values["promo_show_max_videos_session"] = "100";
    AdsManager::Configure({network, *store, remoteConfig, analytics, revenue, clock, AdBannerSettings{}});
    clock.SetFixedDelta(0.25);
    StartWithPresentation({"displayed", "watched", "closed"});

    std::vector<double> interstitialStarts;
    int videosStarted = 0;
    for (int level = 1; level <= 60; ++level) {
        const double levelEnd = clock.GameTime() + 30.0;
        RunUntil([&] { return clock.GameTime() >= levelEnd; });
        const int shownBefore = AdsManager::InSessionShowIndexes.Get(AdType::INTERSTITIAL);
        const float sinceLast = AdsManager::TimeFromShowCounter;
        if (manager->ShowInterstitialAdIfNeeded("game")) {
            // The gap that applied to this one: the first delay, then 75 % growing to 100 % of 60 s.
            const int required =
                shownBefore == 0 ? 20 : static_cast<int>(60 * (0.75 + 0.025 * std::min(shownBefore, 10)));
            EXPECT_GE(sinceLast, static_cast<float>(required)) << "level " << level;
            EXPECT_GT(AdsManager::TimeFromSessionStart, static_cast<float>(shownBefore * 60))
                << "level " << level;
            interstitialStarts.push_back(clock.GameTime());
        }
        if (level % 5 == 0) {
            // The network loads on its own thread in real time while this clock runs by frames: on a
            // busy machine the next video can come some frames late, as a player would wait for it.
            RunUntil([] { return AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"); });
            if (AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop")) {
                manager->ShowRewardedVideoIfLoaded("shop");
                ++videosStarted;
            }
        }
    }
    RunUntil([&] { return std::count(events.begin(), events.end(), "hidden") == videosStarted; });
    const auto rewards = std::count(events.begin(), events.end(), "reward");
    // Each closed interstitial also raises the reward event.
    EXPECT_EQ(rewards, videosStarted + static_cast<long>(interstitialStarts.size()));
    EXPECT_EQ(std::count(events.begin(), events.end(), "interrupted"), 0);
    EXPECT_GE(videosStarted, 10);
    EXPECT_GE(interstitialStarts.size(), 20u);
    EXPECT_EQ(AdsManager::InSessionShowIndexes.Get(AdType::INTERSTITIAL),
              static_cast<int>(interstitialStarts.size()));
}

}  // namespace
}  // namespace glyphora
