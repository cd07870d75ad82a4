/*
 * Checks when AdsManager starts interstitials, rewarded videos and banners, and what it tells the
 * ad SDK and the analytics. A test usually sets configuration texts, calls StartAds, marks units
 * as loaded in `sdk.ready` and then reads the recorded lines. The fake SDK sends no notifications,
 * so the tests call the manager's `On...` methods themselves. Session counters and clocks are
 * static members of AdsManager, so they would leak from one test into the next without the reset
 * in TearDown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/dispatch/MainThreadDispatcher.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsTestSupport.h"

namespace glyphora {
namespace {

using namespace std::chrono;

// Each unit has a floor of 0, so it suits even without any revenue history. The adType numbers
// come back in the analytics lines, as in "hidden 3 1" for `int` and "view 128 1" for `rv`. MREC
// has no unit.
constexpr const char* RULE_BOOK =
    R"({"adUnitCeilings": [{"adUnit": "int", "adType": 3, "eCPMFloor": 0},
                           {"adUnit": "rv", "adType": 128, "eCPMFloor": 0},
                           {"adUnit": "ban", "adType": 4, "eCPMFloor": 0}],
        "placementRules": [{"placement": "default", "interval": 60}]})";

AdInfo Ad(AdFormat format, std::string unit) {
    AdInfo info;
    info.adFormat = format;
    info.adUnitIdentifier = std::move(unit);
    return info;
}

class AdsManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        remoteConfig.values["andr_ad_config"] = RULE_BOOK;
        remoteConfig.values["promo_show_first_interstitial_delay"] = "20";
        remoteConfig.values["promo_show_max_videos_on_day"] = "10";
        remoteConfig.values["promo_show_max_videos_session"] = "10";
        remoteConfig.values["applovin_max_sdk_key"] = "sdk-key";
        clock.SetLocalNow(local_days{2026y / December / 23} + 12h);
        Node& node = world.CreateNode("Services");
        world.KeepAcrossScenes(node);
        node.AddBehaviour<MainThreadDispatcher>();
        manager = &node.AddBehaviour<AdsManager>();
        AdsManager::Configure({sdk, *store, remoteConfig, analytics, revenue, clock, AdBannerSettings{}});
    }
    void TearDown() override {
        // The frame-clock test reads the static clocks without setting them first, so it depends
        // on this reset to begin at 0.
        AdsManager::ResetForTests();
        MainThreadDispatcher::ResetForTests();
    }

    /// Init and the SDK's initialised notification, as the running game has them.
    void StartAds() {
        manager->Init(true, "player-1");
        manager->OnSdkInitialized({"US"});
        // Drops the lines written by the start itself, such as "LoadRewarded rv", so that later
        // counts and exact comparisons see only what the test caused.
        sdk.calls.clear();
    }

    /// A session in which `shown` interstitials were started (the first one among them) and the clocks
    /// stand at the given seconds.
    static void SetSession(int shown, float sinceSessionStart, float sinceLastShow) {
        // Raise only adds, so a caller that needs exactly `shown` must begin with empty indexes.
        for (int i = 0; i < shown; ++i) {
            AdsManager::InSessionShowIndexes.Raise(AdType::INTERSTITIAL);
        }
        AdsManager::FirstAdShowed = shown > 0;
        AdsManager::TimeFromSessionStart = sinceSessionStart;
        AdsManager::TimeFromShowCounter = sinceLastShow;
    }

    test::FakeAdsRemoteConfig remoteConfig;
    test::RecordingAdSdk sdk;
    test::RecordingAdsAnalytics analytics;
    test::RecordingRevenueAnalytics revenue;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, InitHandsTheSdkConsentKeyAndUserOnceAndTheSdkStartLoadsEveryType) {
    remoteConfig.values["request_gdpr_compliance"] = "true";
    // With consent unknown and the compliance request on, the SDK is told false. Consent, key and
    // user must all arrive before InitializeSdk, and the exact comparison pins that order. The
    // second Init must add nothing, not even its new user.
    manager->Init(std::nullopt, "player-1");
    manager->Init(true, "player-2");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"Consent false", "SdkKey sdk-key", "UserId player-1",
                                                   "InitializeSdk"}));
    EXPECT_EQ(analytics.lines, std::vector<std::string>{"ads_initialized"});

    sdk.calls.clear();
    manager->OnSdkInitialized({"DE"});
    // The 7 is the BannerPosition number of the default AdBannerSettings.
    EXPECT_EQ(sdk.calls,
              (std::vector<std::string>{"LoadInterstitial int", "LoadRewarded rv", "CreateBanner ban 7",
                                        "BannerExtra ban adaptive_banner=false"}));
    EXPECT_EQ(analytics.lines.back(), "country DE");
}

TEST_F(AdsManagerTest, WithoutARuleBookNoUnitIsRequestedAndNothingCanShow) {
    remoteConfig.values["andr_ad_config"] = "";
    AdsManager::Configure({sdk, *store, remoteConfig, analytics, revenue, clock, AdBannerSettings{}});
    manager->Init(true, "player-1");
    manager->OnSdkInitialized({"US"});
    EXPECT_EQ(sdk.Count("Load"), 0);
    EXPECT_EQ(sdk.Count("CreateBanner"), 0);
    EXPECT_FALSE(AdsManager::CanShow(AdType::INTERSTITIAL, "game"));
    EXPECT_FALSE(AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"));
    EXPECT_FALSE(AdsManager::CanShow(AdType::BANNER, "game_banner"));
    manager->HideBanner();
    EXPECT_EQ(sdk.Count("HideBanner"), 0);
}

TEST_F(AdsManagerTest, InterstitialTimingFollowsTheFirstDelayTheGrowingGapAndTheSessionRule) {
    // Most rows come in pairs just under and at a limit, which shows that the gap is inclusive:
    // with 1 shown, 45.9 s is refused and 46 s allowed. The last four rows keep a wide gap of 100
    // s and test the session rule: 4 shown pass at 250 s, while 5 shown are refused at 250 s and
    // at exactly 300 s and pass at 300.5 s. A first ad is also refused while the session clock
    // stands at 0, even after a gap of 500 s.
    struct Case {
        int shown;
        float sinceSessionStart;
        float sinceLastShow;
        bool allowed;
    };
    // Interval 60 s, first delay 20 s: gaps 46, 48, 49, 51, 52, 54, 55, 57, 58 for 1..9 shown, then 60.
    const std::vector<Case> cases = {
        {0, 100.0f, 19.9f, false},  {0, 100.0f, 20.0f, true},  {0, 0.0f, 500.0f, false},
        {1, 999.0f, 45.9f, false},  {1, 999.0f, 46.0f, true},  {2, 999.0f, 47.9f, false},
        {2, 999.0f, 48.0f, true},   {3, 999.0f, 48.9f, false}, {3, 999.0f, 49.0f, true},
        {4, 999.0f, 50.9f, false},  {4, 999.0f, 51.0f, true},  {5, 999.0f, 51.9f, false},
        {5, 999.0f, 52.0f, true},   {6, 999.0f, 53.9f, false}, {6, 999.0f, 54.0f, true},
        {7, 999.0f, 54.9f, false},  {7, 999.0f, 55.0f, true},  {8, 999.0f, 56.9f, false},
        {8, 999.0f, 57.0f, true},   {9, 999.0f, 57.9f, false}, {9, 999.0f, 58.0f, true},
        {10, 999.0f, 59.9f, false}, {10, 999.0f, 60.0f, true}, {25, 9999.0f, 59.9f, false},
        {25, 9999.0f, 60.0f, true}, {4, 250.0f, 100.0f, true}, {5, 250.0f, 100.0f, false},
        {5, 300.0f, 100.0f, false}, {5, 300.5f, 100.0f, true},
    };
    StartAds();
    sdk.ready = {"int"};
    for (const Case& c : cases) {
        SCOPED_TRACE("shown " + std::to_string(c.shown) + ", session " + std::to_string(c.sinceSessionStart) +
                     " s, since last " + std::to_string(c.sinceLastShow) + " s");
        // An allowed row raises the interstitial index itself and SetSession adds to it, so the
        // indexes must be emptied for each row. The clocks and the flag are simply overwritten.
        AdsManager::InSessionShowIndexes = {};
        SetSession(c.shown, c.sinceSessionStart, c.sinceLastShow);
        EXPECT_EQ(manager->ShowInterstitialAdIfNeeded("game"), c.allowed);
    }
}

TEST_F(AdsManagerTest, AStartedInterstitialIsCountedRestartsTheGapAndClosingItRaisesTheRewardEvent) {
    StartAds();
    sdk.ready = {"int"};
    SetSession(0, 30.0f, 30.0f);
    ASSERT_TRUE(manager->ShowInterstitialAdIfNeeded("game"));
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"ShowInterstitial int game"});
    EXPECT_EQ(AdsManager::InSessionShowIndexes.Get(AdType::INTERSTITIAL), 1);
    // The gap restarts when the show starts, before any displayed or hidden notification arrives.
    EXPECT_EQ(AdsManager::TimeFromShowCounter, 0.0f);
    EXPECT_TRUE(AdsManager::FirstAdShowed);

    int displayed = 0;
    int rewards = 0;
    const Subscription onDisplayed = manager->AdDisplayedEvent.Subscribe([&] { ++displayed; });
    const Subscription onReward = manager->RewardReceivedEvent.Subscribe([&] { ++rewards; });
    manager->OnAdDisplayed(Ad(AdFormat::Interstitial, "int"));
    manager->OnAdHidden(Ad(AdFormat::Interstitial, "int"));
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(sdk.calls.back(), "LoadInterstitial int");
    EXPECT_EQ(analytics.lines.back(), "hidden 3 1");
}

TEST_F(AdsManagerTest, ANotLoadedInterstitialIsNotStartedAndLeavesTheTimersAlone) {
    StartAds();
    SetSession(0, 30.0f, 30.0f);
    // `sdk.ready` is empty, so the missing ad is the only reason for the refusal: 30 s on both
    // clocks already meets the first delay of 20 s.
    EXPECT_FALSE(manager->ShowInterstitialAdIfNeeded("game"));
    EXPECT_EQ(AdsManager::TimeFromShowCounter, 30.0f);
    EXPECT_FALSE(AdsManager::FirstAdShowed);
    EXPECT_EQ(sdk.Count("Show"), 0);
}

TEST_F(AdsManagerTest, TheSessionClocksGrowByTheGameTimeOfEachFrame) {
    // Init is not called here, so the clocks run without the ads being started. 60 frames make 1 s
    // at the default step, and the tolerance absorbs float rounding.
    engine.RunFrames(60);
    EXPECT_NEAR(AdsManager::TimeFromSessionStart, 1.0f, 1e-4f);
    EXPECT_NEAR(AdsManager::TimeFromShowCounter, 1.0f, 1e-4f);
}

TEST_F(AdsManagerTest, ABreakAfterARewardedVideoPullsTheInterstitialTimerBack) {
    remoteConfig.values["take_break_after_rv"] = "true";
    remoteConfig.values["reset_int_timer_after_rv_to"] = "40";
    StartAds();
    sdk.ready = {"int", "rv"};
    // After 1 interstitial the required gap is 46 s, so at 90 s another would be due. The video
    // sets the counter back to 40: adding 5.5 gives 45.5, which is refused, and another 0.5 gives
    // 46, which is allowed.
    SetSession(1, 999.0f, 90.0f);
    manager->ShowRewardedVideoIfLoaded("shop");
    EXPECT_EQ(AdsManager::TimeFromShowCounter, 40.0f);
    AdsManager::TimeFromShowCounter += 5.5f;
    EXPECT_FALSE(manager->ShowInterstitialAdIfNeeded("game"));
    AdsManager::TimeFromShowCounter += 0.5f;
    EXPECT_TRUE(manager->ShowInterstitialAdIfNeeded("game"));
}

TEST_F(AdsManagerTest, WithoutTheBreakARewardedVideoLeavesTheInterstitialTimer) {
    // The break setting is left unset and reads as false, so the reset value alone must have no
    // effect.
    remoteConfig.values["reset_int_timer_after_rv_to"] = "40";
    StartAds();
    sdk.ready = {"rv"};
    SetSession(0, 999.0f, 90.0f);
    manager->ShowRewardedVideoIfLoaded("shop");
    EXPECT_EQ(AdsManager::TimeFromShowCounter, 90.0f);
    EXPECT_FALSE(AdsManager::FirstAdShowed);
}

TEST_F(AdsManagerTest, DisabledPlacementsShowNoTypeOfAd) {
    remoteConfig.values["disabled_placements"] = "game|daily_game";
    StartAds();
    sdk.ready = {"int", "rv"};
    for (const char* placement : {"game", "daily_game"}) {
        SCOPED_TRACE(placement);
        for (AdType type : {AdType::INTERSTITIAL, AdType::REWARDED_VIDEO, AdType::BANNER, AdType::MREC}) {
            EXPECT_FALSE(AdsManager::CanShow(type, placement));
        }
    }
    // Names are compared with case, so `game` does not cover `Game`. No session was set up and no
    // frame has run, yet the answer is true: CanShow leaves the timing rules to
    // ShowInterstitialAdIfNeeded.
    EXPECT_TRUE(AdsManager::CanShow(AdType::INTERSTITIAL, "Game"));
    EXPECT_TRUE(AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"));
    EXPECT_EQ(AdsManager::DisabledPlacements(), (std::vector<std::string>{"game", "daily_game"}));
    // Line breaks, spaces, commas and bars all separate names, and empty pieces are dropped.
    remoteConfig.values["disabled_placements"] = "\r\na, b||c ";
    EXPECT_EQ(AdsManager::DisabledPlacements(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AdsManagerTest, TheDailyVideoCapTurnsOverAtLocalMidnight) {
    remoteConfig.values["promo_show_max_videos_on_day"] = "3";
    StartAds();
    sdk.ready = {"rv"};
    // The unit stays in `sdk.ready` after each show and the session cap is 10, so only the daily
    // cap of 3 can stop the fourth try.
    for (int i = 0; i < 4; ++i) {
        manager->ShowRewardedVideoIfLoaded("shop");
    }
    EXPECT_EQ(sdk.Count("ShowRewarded"), 3);
    EXPECT_EQ(AdsManager::ShowVideoCounter(), 3);

    clock.SetLocalNow(local_days{2026y / December / 23} + 23h + 59min + 59s);
    EXPECT_FALSE(AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"));
    clock.SetLocalNow(local_days{2026y / December / 24} + 1s);
    EXPECT_TRUE(AdsManager::CanShow(AdType::REWARDED_VIDEO, "shop"));
    EXPECT_EQ(AdsManager::ShowVideoCounter(), 0);
    manager->ShowRewardedVideoIfLoaded("shop");
    EXPECT_EQ(sdk.Count("ShowRewarded"), 4);
    // The day of the year, counted from 1: in 2026, 24 December is 365 - 7 = 358.
    EXPECT_EQ(store->GetInt("LastShowVideoDate", -1), 358);
}

TEST_F(AdsManagerTest, TheSessionVideoCapCountsVideosThatFailedToDisplay) {
    remoteConfig.values["promo_show_max_videos_session"] = "2";
    StartAds();
    sdk.ready = {"rv"};
    int interrupted = 0;
    const Subscription onInterrupted = manager->RewardedAdInterruptedEvent.Subscribe([&] { ++interrupted; });
    manager->ShowRewardedVideoIfLoaded("shop");
    // The video was counted when it started, so this failure does not give its place back, and the
    // third call below is refused.
    manager->OnAdDisplayFailed(Ad(AdFormat::Rewarded, "rv"), {AdErrorCode::PresentationFailed, "no window"});
    manager->ShowRewardedVideoIfLoaded("shop");
    manager->ShowRewardedVideoIfLoaded("shop");
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(sdk.Count("ShowRewarded"), 2);
    EXPECT_EQ(sdk.Count("LoadRewarded"), 1);
    EXPECT_EQ(AdsManager::ShowVideoCounter(), 2);
}

TEST_F(AdsManagerTest, LoadFailuresAreRetriedWithADoublingBackOffCappedAt64Seconds) {
    // A step of 0.25 is exact in binary, so the waits add up without rounding and can be compared
    // by equality.
    clock.SetFixedDelta(0.25);
    StartAds();
    std::vector<double> waits;
    for (int failure = 0; failure < 8; ++failure) {
        manager->OnAdLoadFailed(AdFormat::Rewarded, {AdErrorCode::NoFill, "no fill"});
        const double failedAt = clock.GameTime();
        const int loadsBefore = sdk.Count("LoadRewarded");
        // The limit of 100 s lies above the longest expected wait of 64 s, so a missing retry ends
        // the loop with a wrong wait instead of hanging the test.
        while (sdk.Count("LoadRewarded") == loadsBefore && clock.GameTime() - failedAt < 100.0) {
            engine.RunFrame();
        }
        waits.push_back(clock.GameTime() - failedAt);
    }
    // The nth failure in a row waits 2^n seconds up to 2^6 = 64, while the attempt counter itself
    // goes on to 8.
    EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
    EXPECT_EQ(AdsManager::_retryRewardedAdAttempt, 8);

    manager->OnAdLoaded(Ad(AdFormat::Rewarded, "rv"));
    EXPECT_EQ(AdsManager::_retryRewardedAdAttempt, 0);
    manager->OnAdLoadFailed(AdFormat::Interstitial, {AdErrorCode::NoFill, "no fill"});
    EXPECT_EQ(AdsManager::_retryInterstitialAttempt, 1);
    EXPECT_EQ(analytics.lines.back(), "load_failed 3 0");
}

TEST_F(AdsManagerTest, TheBannerShowsAfterItsDelayAndHides) {
    StartAds();
    manager->ShowBannerIfLoaded("game_banner", 0.5);
    // At 60 frames a second, 29 frames are 0.483 s, short of the 0.5 s delay, and 31 are 0.517 s.
    // The checks avoid frame 30, where rounding could decide the result.
    engine.RunFrames(29);
    EXPECT_FALSE(manager->IsBannerShown());
    engine.RunFrames(2);
    EXPECT_TRUE(manager->IsBannerShown());
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"ShowBanner ban"});
    manager->HideBanner();
    EXPECT_FALSE(manager->IsBannerShown());
    EXPECT_EQ(sdk.calls.back(), "HideBanner ban");
    EXPECT_EQ(manager->BannerHeight(), 50.0f);
    sdk.tablet = true;
    EXPECT_EQ(manager->BannerHeight(), 90.0f);
}

TEST_F(AdsManagerTest, ABannerOfADisabledPlacementStaysHidden) {
    remoteConfig.values["disabled_placements"] = "game_banner";
    StartAds();
    manager->ShowBannerIfLoaded("game_banner", 0.0);
    engine.RunFrames(3);
    EXPECT_FALSE(manager->IsBannerShown());
    EXPECT_EQ(sdk.Count("ShowBanner"), 0);
}

TEST_F(AdsManagerTest, ARewardedVideoReportsItsViewWithTheEcpmInForceWhenItWasChosen) {
    store->SetFloat("NormilizedECPMSMA_REWARDED_VIDEO", 2.0f);
    StartAds();
    sdk.ready = {"rv"};
    manager->ShowRewardedVideoIfLoaded("shop");
    manager->OnAdDisplayed(Ad(AdFormat::Rewarded, "rv"));
    ASSERT_EQ(analytics.viewEcpm.size(), 1u);
    // 2.0 is the stored average at show index 0, where the factor is 1. At index 1 the factor 1 -
    // 0.4 * 1 / 50 = 0.992 would turn it into 1.984.
    EXPECT_FLOAT_EQ(static_cast<float>(analytics.viewEcpm[0]), 2.0f);
    EXPECT_EQ(analytics.lines.back(), "view 128 1");
    // The prediction is the revenue that the fake SDK gives for a loaded unit, not the stored
    // average.
    EXPECT_DOUBLE_EQ(AdsManager::GetPredictedEcpm(AdType::REWARDED_VIDEO), 0.004);
    EXPECT_DOUBLE_EQ(AdsManager::GetPredictedEcpm(AdType::MREC), 0.0);
}

}  // namespace
}  // namespace glyphora
