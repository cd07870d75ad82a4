/*
 * Checks the two startup slots that bring up the ad manager and the promo banners, and the
 * conversion of the settings asset into banner settings. The first slot passes the consent and
 * user ID held by DataManager on to AdsManager, which must already exist as a behaviour. The
 * second slot does not depend on the first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/KVSettings.h"
#include "data/PlayerDataTestSupport.h"
#include "data/player/DataManager.h"
#include "engine/EngineTestSupport.h"
#include "services/ads/AdsStartup.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/CustomAdsManager.h"

namespace glyphora {
namespace {

class AdsStartupTest : public test::EngineTest {
protected:
    // AdsManager is not configured here, because one test needs it to be absent; the test that
    // wants it creates and configures it itself.
    void SetUp() override {
        DataManager::Configure({*store, clock, remote, playerAnalytics, crashes, "1.6.2"});
        CustomAdsManager::Configure({*store, remoteConfig});
    }
    void TearDown() override {
        AdsManager::ResetForTests();
        CustomAdsManager::ResetForTests();
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    test::FixedRemoteConfig remote;
    test::RecordingAnalytics playerAnalytics;
    test::RecordingCrashReporter crashes;
    test::FakeAdsRemoteConfig remoteConfig;
    test::RecordingAdSdk sdk;
    test::RecordingAdsAnalytics analytics;
    test::RecordingRevenueAnalytics revenue;
};

TEST_F(AdsStartupTest, TheSlotsStartTheAdManagerWithThePlayersConsentAndIdThenThePromoBanners) {
    DataManager::SetHasGDPRConsent(false);
    DataManager::SetUserID("player-7");
    Node& node = world.CreateNode("Services");
    AdsManager& manager = node.AddBehaviour<AdsManager>();
    AdsManager::Configure({sdk, *store, remoteConfig, analytics, revenue, clock, AdBannerSettings{}});
    const RCDependentManagers slots = AdsDependentManagers();
    slots.adsManagerInit();
    slots.customAdsManagerInit();
    EXPECT_TRUE(AdsManager::Initialized);
    EXPECT_TRUE(CustomAdsManager::Inited);
    EXPECT_EQ(sdk.calls[0], "Consent false");
    // Index 2, because the SDK key is handed over between consent and user.
    EXPECT_EQ(sdk.calls[2], "UserId player-7");
    EXPECT_EQ(AdsManager::Instance(), &manager);
}

TEST_F(AdsStartupTest, WithoutAnAdManagerTheFirstSlotFailsAndTheSecondStillWorks) {
    const RCDependentManagers slots = AdsDependentManagers();
    EXPECT_THROW(slots.adsManagerInit(), std::runtime_error);
    // The exception from the first slot must leave the second one usable.
    slots.customAdsManagerInit();
    EXPECT_TRUE(CustomAdsManager::Inited);
}

TEST_F(AdsStartupTest, TheBannerSettingsComeFromTheSettingsAsset) {
    KVSettings settings;
    settings.bannerPosition = 1;
    settings.setColor = true;
    settings.bgBannerColor = {0.5f, 0.25f, 1.0f, 1.0f};
    AdBannerSettings banner = BannerSettingsOf(settings);
    EXPECT_EQ(banner.position, BannerPosition::TopCenter);
    EXPECT_EQ(banner.backgroundColor, (AdColor{0.5f, 0.25f, 1.0f, 1.0f}));

    // 9 stands for no known position here and falls back to BottomCenter. With setColor off, the
    // colour still held in the settings is ignored.
    settings.bannerPosition = 9;
    settings.setColor = false;
    banner = BannerSettingsOf(settings);
    EXPECT_EQ(banner.position, BannerPosition::BottomCenter);
    EXPECT_FALSE(banner.backgroundColor);
}

}  // namespace
}  // namespace glyphora
