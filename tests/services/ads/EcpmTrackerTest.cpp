/*
 * Checks the running eCPM average of each ad type and the choice of ad unit that rests on it. A
 * paid revenue is multiplied by 1000, divided by the factor for the current show index, averaged
 * into the stored value and reported. Reading the actual average multiplies by the factor again,
 * and that result is compared with the units' floors. The payment handlers do not raise the show
 * index, so a test raises it first where the factor matters. Configuration is read after
 * construction, so tests can change it at any point.
 */
#include "services/ads/EcpmTracker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdRuleBook.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/SessionShowIndexes.h"

namespace glyphora {
namespace {

// A value as printed with seven decimals, the digits the averages are known by.
std::string Printed(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.7f", static_cast<double>(value));
    return text;
}

// The revenue is for a single view, so 0.002 here becomes an eCPM of 2.0 in the tracker.
AdInfo Paid(double revenue) {
    AdInfo info;
    info.adUnitIdentifier = "unit";
    info.revenue = revenue;
    return info;
}

class EcpmTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The adjacent raw literals join into one JSON text. Three interstitial floors, 0, 1.5 and
        // 1.9, show which one an average reaches.
        remote.values[AD_CONFIG_KEY] =
            R"({"adUnitCeilings": [{"adUnit": "inter_free", "adType": 3, "eCPMFloor": 0},)"
            R"({"adUnit": "inter_1_5", "adType": 3, "eCPMFloor": 1.5},)"
            R"({"adUnit": "inter_1_9", "adType": 3, "eCPMFloor": 1.9},)"
            R"({"adUnit": "video_free", "adType": 128, "eCPMFloor": 0},)"
            R"({"adUnit": "banner_free", "adType": 4, "eCPMFloor": 0},)"
            R"({"adUnit": "banner_3", "adType": 4, "eCPMFloor": 3}]})";
    }

    // The default of -1 tells a type that was never stored from one whose stored average is 0.
    float Stored(AdType type) const { return store->GetFloat(EcpmTracker::NormalizedEcpmKey(type), -1.0f); }

    test::LogCapture log;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    test::FakeAdsRemoteConfig remote;
    // Members are built in declaration order, so `remote` and `showIndexes` must stand above the
    // objects that receive them. The rule text arrives only in SetUp, after this constructor has
    // run.
    AdRuleBook ruleBook{remote};
    SessionShowIndexes showIndexes;
    test::RecordingRevenueAnalytics analytics;
    EcpmTracker tracker{*store, remote, ruleBook, showIndexes, analytics};
};

TEST_F(EcpmTrackerTest, TwoInterstitialRevenuesGiveThePrintedAveragesAndExpectations) {
    EXPECT_EQ(tracker.SuitableInterstitialAdUnit(), "inter_free");  // no history: the floor-0 unit

    showIndexes.Raise(AdType::INTERSTITIAL);
    tracker.OnInterstitialAdRevenuePaidEvent("unit", Paid(0.002));
    EXPECT_EQ(Stored(AdType::INTERSTITIAL), 2.0f);  // the first value is stored unchanged

    showIndexes.Raise(AdType::INTERSTITIAL);
    EXPECT_EQ(Printed(tracker.GetECPMSMANormalizationFactorForIndex(AdType::INTERSTITIAL, 2)), "0.9840000");
    tracker.OnInterstitialAdRevenuePaidEvent("unit", Paid(0.001));
    // Index 2 has the factor 1 - 0.4 * 2 / 50 = 0.984. The new value counts as 1 / 0.984 =
    // 1.0162602, and with nine parts of the old one the average is (1.0162602 + 2 * 9) / 10 =
    // 1.9016260.
    EXPECT_EQ(Printed(tracker.GetNormilizedECPMSMA(AdType::INTERSTITIAL)), "1.9016260");
    // This is 1.9016260 * 0.984, and it is the figure that picks the unit: the unscaled average
    // would already reach the 1.9 floor.
    EXPECT_EQ(Printed(tracker.GetActualECPMSMA(AdType::INTERSTITIAL)), "1.8712001");
    // The same stored average, scaled with the factor of index 1: 1.9016260 * 0.992.
    EXPECT_EQ(Printed(tracker.GetPrevECPMSMA(AdType::INTERSTITIAL)), "1.8864130");
    // 1.87 reaches the 1.5 floor but not the 1.9 one.
    EXPECT_EQ(tracker.SuitableInterstitialAdUnit(), "inter_1_5");

    ASSERT_EQ(analytics.reports.size(), 2u);
    const auto& last = analytics.reports[1];
    EXPECT_EQ(last.adType, AdType::INTERSTITIAL);
    EXPECT_EQ(last.info.revenue, 0.001);
    EXPECT_EQ(Printed(last.ecpmSma), "1.8712001");
    EXPECT_EQ(Printed(last.normalizedEcpmSma), "1.9016260");
    EXPECT_EQ(last.sessionViewIndex, 2);
    EXPECT_EQ(Printed(analytics.reports[0].ecpmSma), "1.9840000");  // 2 at index 1, after the update
}

struct FactorCase {
    AdType type;
    int32_t showIndex;
    float expected;
};

TEST_F(EcpmTrackerTest, TheFactorFallsFromOneToTheModifierOverItsIndexAndStaysThere) {
    // The factor falls in a straight line: an interstitial at 25 of 50 has 1 - 0.4 * 25 / 50 =
    // 0.8, a banner at 50 of 100 has 1 - 0.25 * 50 / 100 = 0.875. Negative indexes are held at 1.
    const std::vector<FactorCase> cases = {
        {AdType::INTERSTITIAL, -5, 1.0f},   {AdType::INTERSTITIAL, 0, 1.0f},
        {AdType::INTERSTITIAL, 25, 0.8f},   {AdType::INTERSTITIAL, 50, 0.6f},
        {AdType::INTERSTITIAL, 1000, 0.6f}, {AdType::REWARDED_VIDEO, 50, 0.6f},
        {AdType::BANNER, 50, 0.875f},       {AdType::BANNER, 100, 0.75f},
        {AdType::MREC, 100, 0.65f},         {AdType::MREC, -1, 1.0f},
    };
    for (const FactorCase& factor : cases) {
        EXPECT_FLOAT_EQ(tracker.GetECPMSMANormalizationFactorForIndex(factor.type, factor.showIndex),
                        factor.expected)
            << AdTypeLabel(factor.type) << " at " << factor.showIndex;
    }
}

TEST_F(EcpmTrackerTest, AModifierIndexOfZeroOrLessGivesTheFullModifierFromTheFirstAdOn) {
    // With such a setting there is no range to divide by, so the factor steps from 1 at index 0
    // straight to 0.6 at index 1.
    for (const char* fullAt : {"0", "-3"}) {
        remote.values["mediation_sma_interstitial_modifier_index"] = fullAt;
        EXPECT_EQ(tracker.GetECPMSMANormalizationFactorForIndex(AdType::INTERSTITIAL, -1), 1.0f) << fullAt;
        EXPECT_EQ(tracker.GetECPMSMANormalizationFactorForIndex(AdType::INTERSTITIAL, 0), 1.0f) << fullAt;
        EXPECT_EQ(tracker.GetECPMSMANormalizationFactorForIndex(AdType::INTERSTITIAL, 1), 0.6f) << fullAt;
        EXPECT_EQ(tracker.GetECPMSMANormalizationFactorForIndex(AdType::INTERSTITIAL, 40), 0.6f) << fullAt;
    }
    // The averages stay finite numbers through a session on that setting.
    for (int ad = 0; ad < 3; ++ad) {
        showIndexes.Raise(AdType::INTERSTITIAL);
        tracker.OnInterstitialAdRevenuePaidEvent("unit", Paid(0.003));
    }
    // 3 stored as it is, then (3 / 0.6 + 3 * 9) / 10 = 3.2, then (3 / 0.6 + 3.2 * 9) / 10 = 3.38.
    EXPECT_FLOAT_EQ(tracker.GetNormilizedECPMSMA(AdType::INTERSTITIAL), 3.38f);
    // Indexes 2 and 3 both have the full modifier, so the previous expectation uses 0.6 too.
    EXPECT_FLOAT_EQ(tracker.GetPrevECPMSMA(AdType::INTERSTITIAL),
                    tracker.GetNormilizedECPMSMA(AdType::INTERSTITIAL) * 0.6f);
}

TEST_F(EcpmTrackerTest, ANegativeRevenueCountsAsNothingAndLeavesNoHistory) {
    showIndexes.Raise(AdType::REWARDED_VIDEO);
    tracker.OnRewardedAdRevenuePaidEvent("unit", Paid(-0.5));
    EXPECT_EQ(Stored(AdType::REWARDED_VIDEO), 0.0f);
    // A stored 0 counts as no history. Averaged with it, this value would come to only 4 / 0.992 /
    // 10, about 0.40.
    tracker.OnRewardedAdRevenuePaidEvent("unit", Paid(0.004));
    EXPECT_EQ(Stored(AdType::REWARDED_VIDEO), 4.0f);  // still the first value: stored unchanged
    ASSERT_EQ(analytics.reports.size(), 2u);
    EXPECT_EQ(analytics.reports[0].info.revenue, -0.5);  // the record goes on as the SDK sent it
}

TEST_F(EcpmTrackerTest, BannerAveragesAreNeverScaledAndEachHandlerFeedsItsOwnType) {
    // No show index is raised, so the factor is 1. The average becomes 3.8, which reaches the
    // floor of 3.
    tracker.OnBannerAdRevenuePaidEvent("unit", Paid(0.004));
    tracker.OnBannerAdRevenuePaidEvent("unit", Paid(0.002));
    EXPECT_FLOAT_EQ(Stored(AdType::BANNER), (2.0f + 4.0f * 9.0f) / 10.0f);
    EXPECT_EQ(tracker.GetActualECPMSMA(AdType::BANNER), Stored(AdType::BANNER));
    EXPECT_EQ(tracker.SuitableBannerAdUnit(), "banner_3");

    tracker.OnMRECAdRevenuePaidEvent("unit", Paid(0.001));
    EXPECT_EQ(Stored(AdType::MREC), 1.0f);
    EXPECT_EQ(Stored(AdType::INTERSTITIAL), -1.0f);
    EXPECT_EQ(Stored(AdType::REWARDED_VIDEO), -1.0f);
    ASSERT_EQ(analytics.reports.size(), 3u);
    EXPECT_EQ(analytics.reports[2].adType, AdType::MREC);
    EXPECT_TRUE(store->HasKey("NormilizedECPMSMA_BANNER"));
    EXPECT_TRUE(store->HasKey("NormilizedECPMSMA_MREC"));
}

TEST_F(EcpmTrackerTest, AServerSettingThatWouldMakeTheAverageInfiniteKeepsTheStoredOne) {
    showIndexes.Raise(AdType::INTERSTITIAL);
    tracker.UpdateECPMSMA(AdType::INTERSTITIAL, 0.002);
    remote.values["mediation_sma_interstitial_modifier_percent"] = "0";
    // A modifier of 0 that is full at index 1 makes the factor 0, and dividing the new value by it
    // would give infinity.
    remote.values["mediation_sma_interstitial_modifier_index"] = "1";
    tracker.UpdateECPMSMA(AdType::INTERSTITIAL, 0.001);
    EXPECT_EQ(Stored(AdType::INTERSTITIAL), 2.0f);
    remote.values["mediation_sma_interstitial_modifier_percent"] = "0.6";
    // The divisor is the length plus one, so -1 makes it 0.
    remote.values["mediation_avg_sma_length"] = "-1";
    tracker.UpdateECPMSMA(AdType::INTERSTITIAL, 0.001);
    EXPECT_EQ(Stored(AdType::INTERSTITIAL), 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "eCPM average of INTERSTITIAL"));
}

TEST(EcpmTracker, WithoutARuleBookNoUnitIsEverSuitable) {
    const test::LogCapture log;
    for (const char* text : {"", "{broken"}) {
        const auto store = PreferenceStore::OpenInMemory();
        test::FakeAdsRemoteConfig remote;
        remote.values[AD_CONFIG_KEY] = text;
        AdRuleBook ruleBook(remote);
        SessionShowIndexes showIndexes;
        test::RecordingRevenueAnalytics analytics;
        EcpmTracker tracker(*store, remote, ruleBook, showIndexes, analytics);
        // 0.0 leaves no history and the later values build an average, so both ways to a unit are
        // tried. Without rules there is not even a floor-0 unit to fall back on.
        for (const double revenue : {0.0, 0.002, 0.05}) {
            tracker.OnInterstitialAdRevenuePaidEvent("unit", Paid(revenue));
            tracker.OnRewardedAdRevenuePaidEvent("unit", Paid(revenue));
            tracker.OnBannerAdRevenuePaidEvent("unit", Paid(revenue));
            EXPECT_EQ(tracker.SuitableInterstitialAdUnit(), std::nullopt) << text;
            EXPECT_EQ(tracker.SuitableRewardedAdUnit(), std::nullopt) << text;
            EXPECT_EQ(tracker.SuitableBannerAdUnit(), std::nullopt) << text;
        }
    }
}

}  // namespace
}  // namespace glyphora
