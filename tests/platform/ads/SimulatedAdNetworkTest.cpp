#include "platform/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformLog.h"
#include "platform/ads/AdTestSupport.h"

namespace glyphora {
namespace {

using test::RecordingAdListener;
using test::ScriptedPresentation;
using Lines = std::vector<std::string>;

constexpr const char* SDK_KEY = "sk-5e3cr3t-0f-the-game";

SimulatedAdNetworkSettings Instant() {
    SimulatedAdNetworkSettings settings;
    settings.initializationSeconds = 0.0;
    settings.loadLatencySeconds = 0.0;
    settings.fillRate = 1.0;
    settings.seed = 3;
    return settings;
}

// Collects the platform log for one test.
class PlatformLogLines {
public:
    PlatformLogLines() {
        PlatformLog::SetSink([this](PlatformLogLevel, std::string_view line) {
            const std::lock_guard lock(mutex);
            lines.emplace_back(line);
        });
    }
    ~PlatformLogLines() { PlatformLog::SetSink({}); }
    Lines Get() const {
        const std::lock_guard lock(mutex);
        return lines;
    }

private:
    mutable std::mutex mutex;
    Lines lines;
};

TEST(SimulatedAdNetwork, EveryNotificationComesInOrderFromOneWorkerThreadAndThePresentationRunsOnTheCaller) {
    SimulatedAdNetwork network(Instant());
    const auto listener = std::make_shared<RecordingAdListener>();
    const auto presentation = std::make_shared<ScriptedPresentation>(Lines{"displayed", "watched", "closed"});
    network.SetListener(listener);
    network.SetPresentation(presentation);
    network.SetSdkKey(SDK_KEY);
    network.InitializeSdk();
    ASSERT_TRUE(listener->WaitFor(1));
    network.LoadRewardedAd("video");
    ASSERT_TRUE(listener->WaitFor(2));
    EXPECT_TRUE(network.IsRewardedAdReady("video"));
    EXPECT_FALSE(network.IsInterstitialReady("video"));
    network.ShowRewardedAd("video", "shop");
    ASSERT_TRUE(listener->WaitFor(6));

    EXPECT_EQ(listener->Lines(), (Lines{"Initialized", "Loaded video", "Displayed video", "RevenuePaid video",
                                        "RewardReceived video", "Hidden video"}));
    const auto entries = listener->Entries();
    for (const auto& entry : entries) {
        EXPECT_NE(entry.thread, std::this_thread::get_id()) << entry.line;
        EXPECT_EQ(entry.thread, entries.front().thread) << entry.line;
    }
    ASSERT_EQ(presentation->threads.size(), 1u);
    EXPECT_EQ(presentation->threads[0], std::this_thread::get_id());
    EXPECT_EQ(presentation->views[0].placement, "shop");
}

TEST(SimulatedAdNetwork, ALoadIsNotAnsweredBeforeItsLatency) {
    SimulatedAdNetworkSettings settings = Instant();
    settings.loadLatencySeconds = 0.15;
    SimulatedAdNetwork network(settings);
    const auto listener = std::make_shared<RecordingAdListener>();
    network.SetListener(listener);
    network.SetSdkKey(SDK_KEY);
    network.InitializeSdk();
    ASSERT_TRUE(listener->WaitFor(1));

    const auto requested = std::chrono::steady_clock::now();
    network.LoadInterstitial("inter");
    ASSERT_TRUE(listener->WaitFor(2));
    EXPECT_GE(std::chrono::steady_clock::now() - requested, std::chrono::milliseconds(150));
    EXPECT_TRUE(network.IsInterstitialReady("inter"));
}

TEST(SimulatedAdNetwork, WithoutAnSdkKeyItNeverInitialisesAndTheKeyIsNeverLogged) {
    const PlatformLogLines log;
    {
        SimulatedAdNetwork keyless(Instant());
        const auto listener = std::make_shared<RecordingAdListener>();
        keyless.SetListener(listener);
        keyless.InitializeSdk();
        keyless.LoadInterstitial("inter");
        ASSERT_TRUE(listener->WaitFor(1));
        EXPECT_EQ(listener->Lines(), (Lines{"LoadFailed inter -1"}));
        EXPECT_FALSE(keyless.IsInitialized());
        ASSERT_FALSE(log.Get().empty());
        EXPECT_NE(log.Get()[0].find("no SDK key"), std::string::npos);
    }
    // Every path that logs, with a key set.
    SimulatedAdNetwork network(Instant());
    const auto listener = std::make_shared<RecordingAdListener>();
    network.SetListener(listener);
    network.SetPresentation(std::make_shared<ScriptedPresentation>(Lines{"failed"}));
    network.SetSdkKey(SDK_KEY);
    network.InitializeSdk();
    network.InitializeSdk();
    ASSERT_TRUE(listener->WaitFor(1));
    network.LoadInterstitial("inter");
    ASSERT_TRUE(listener->WaitFor(2));
    network.ShowInterstitial("inter", "game");
    network.ShowBanner("missing");
    network.SetBannerExtraParameter("missing", "adaptive_banner", "false");
    ASSERT_TRUE(listener->WaitFor(3));
    EXPECT_GE(log.Get().size(), 4u);
    for (const std::string& line : log.Get()) {
        EXPECT_EQ(line.find(SDK_KEY), std::string::npos) << line;
    }
}

TEST(SimulatedAdNetwork, WithoutAPresentationAShowFailsToDisplayAndTheAdStaysLoaded) {
    SimulatedAdNetwork network(Instant());
    const auto listener = std::make_shared<RecordingAdListener>();
    network.SetListener(listener);
    network.SetSdkKey(SDK_KEY);
    network.InitializeSdk();
    ASSERT_TRUE(listener->WaitFor(1));
    network.LoadInterstitial("inter");
    ASSERT_TRUE(listener->WaitFor(2));
    network.ShowInterstitial("inter", "game");
    ASSERT_TRUE(listener->WaitFor(3));
    EXPECT_EQ(listener->Lines().back(), "DisplayFailed inter -5");
    EXPECT_TRUE(network.IsInterstitialReady("inter"));
}

TEST(SimulatedAdNetwork, AThrowingHandlerIsLoggedAndTheNextNotificationStillArrives) {
    struct ThrowingOnLoad : RecordingAdListener {
        void OnAdLoaded(const AdInfo& info) override {
            RecordingAdListener::OnAdLoaded(info);
            throw std::runtime_error("handler broke");
        }
    };
    const PlatformLogLines log;
    SimulatedAdNetwork network(Instant());
    const auto listener = std::make_shared<ThrowingOnLoad>();
    network.SetListener(listener);
    network.SetSdkKey(SDK_KEY);
    network.InitializeSdk();
    ASSERT_TRUE(listener->WaitFor(1));
    network.LoadInterstitial("a");
    network.LoadInterstitial("b");
    ASSERT_TRUE(listener->WaitFor(3));
    EXPECT_EQ(listener->Lines(), (Lines{"Initialized", "Loaded a", "Loaded b"}));
    EXPECT_NE(log.Get().at(0).find("handler broke"), std::string::npos);
}

TEST(SimulatedAdNetwork, APresentationAnswerAfterTheNetworkIsGoneIsIgnored) {
    const auto presentation = std::make_shared<ScriptedPresentation>(Lines{"displayed"});
    const auto listener = std::make_shared<RecordingAdListener>();
    {
        SimulatedAdNetwork network(Instant());
        network.SetListener(listener);
        network.SetPresentation(presentation);
        network.SetSdkKey(SDK_KEY);
        network.InitializeSdk();
        ASSERT_TRUE(listener->WaitFor(1));
        network.LoadInterstitial("inter");
        ASSERT_TRUE(listener->WaitFor(2));
        network.ShowInterstitial("inter", "game");
        ASSERT_TRUE(listener->WaitFor(4));
    }
    ASSERT_EQ(presentation->controls.size(), 1u);
    presentation->controls[0]->Closed();
    EXPECT_EQ(listener->Lines().size(), 4u);
}

TEST(SimulatedAdNetwork, ABannerIsPresentedWithItsSettingsAndRemovedWhenHidden) {
    SimulatedAdNetwork network(Instant());
    const auto listener = std::make_shared<RecordingAdListener>();
    const auto presentation = std::make_shared<ScriptedPresentation>();
    network.SetListener(listener);
    network.SetPresentation(presentation);
    network.SetSdkKey(SDK_KEY);
    network.InitializeSdk();
    ASSERT_TRUE(listener->WaitFor(1));
    network.CreateBanner("banner", BannerPosition::TopRight);
    network.SetBannerBackgroundColor("banner", AdColor{1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(listener->WaitFor(2));
    network.ShowBanner("banner");
    ASSERT_TRUE(listener->WaitFor(3));
    network.HideBanner("banner");
    network.HideBanner("banner");

    EXPECT_EQ(listener->Lines(), (Lines{"Initialized", "Loaded banner", "RevenuePaid banner"}));
    ASSERT_EQ(presentation->banners.size(), 1u);
    EXPECT_EQ(presentation->banners[0].position, BannerPosition::TopRight);
    EXPECT_EQ(presentation->banners[0].backgroundColor, (AdColor{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(presentation->removed, (Lines{"banner"}));
    EXPECT_EQ(network.GetLoadedAdInfo("banner")->adFormat, AdFormat::Banner);
}

}  // namespace
}  // namespace glyphora
