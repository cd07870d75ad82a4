/*
 * Checks which events the ad calls send to the primary, secondary and attribution services, and
 * what they leave in the store. Views advance a stored index and time for each ad type, loads and
 * failed loads report such counters, and revenue adds to a lifetime sum. Exact parameter names and
 * their order are compared, so adding, renaming or moving a parameter has to be matched here.
 */
#include "data/time/Ticks.h"
#include "services/analytics/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora::test {
namespace {

class AdEventsTest : public AnalyticsTest {
protected:
    // The country code is set on the component once and then turns up as ad_country_code in the
    // events, so the log calls don't pass it.
    AdEventsTest() { component.SetAdCountryCode("DE"); }

    // Only the revenue matters to the arithmetic in these tests; the other fields are fixed so
    // they can be recognised in the events.
    static AdInfo Ad(double revenue) {
        AdInfo info;
        info.revenue = revenue;
        info.adUnitIdentifier = "unit-7";
        info.networkName = "AppLovin";
        info.networkPlacement = "net-place";
        info.placement = "level_end";
        info.creativeIdentifier = "cr-1";
        return info;
    }
    // Converts local time with the same ToTicks scale the events and the store are compared in.
    int64_t Now() const { return ToTicks(clock.LocalNow()); }
    static AnalyticsParameterValue Int(int64_t value) { return value; }
    // Turns the literal into a std::string first, so the expected value holds text and not a
    // pointer.
    static AnalyticsParameterValue Text(const char* value) { return std::string(value); }
};

TEST_F(AdEventsTest, TheFirstViewEverHasIndexOneAndNoPreviousTicksAndTheViewIsCountedAndTimed) {
    // Taken before the call, since the view must carry this very time and also store it for the
    // next one.
    const int64_t firstView = Now();
    component.LogAdView(AdType::INTERSTITIAL, Ad(0.002), 1.5, 0.75, 1);
    const auto& view = PrimaryEvent("c_ad_view");
    EXPECT_EQ(Names(view),
              (std::vector<std::string>{"ad_type", "placement", "view_index", "session_view_index",
                                        "prev_ticks", "cur_ticks", "session_length", "revenue", "ads_ltv",
                                        "ecpm_sma", "normalized_ecpm_sma", "ad_country_code", "network_name",
                                        "ad_unit_id", "ad_network_placement", "creativeId"}));
    EXPECT_EQ(Value(view, "ad_type"), Int(3));  // the number for a view
    EXPECT_EQ(Value(view, "view_index"), Int(1));
    // No view has been stored yet, so the previous time is 0, not the current one.
    EXPECT_EQ(Value(view, "prev_ticks"), Int(0));
    EXPECT_EQ(Value(view, "cur_ticks"), Int(firstView));
    EXPECT_EQ(Value(view, "ad_country_code"), Text("DE"));
    EXPECT_EQ(Value(view, "creativeId"), Text("cr-1"));
    // The store keeps the index the next view will get: the first view is sent as 1 and leaves 2
    // behind.
    EXPECT_EQ(store->GetInt("FirebaseLogLastINTERSTITIALShowAdIndex"), 2);
    EXPECT_EQ(store->GetLong("FirebaseLogLastINTERSTITIALShowAdTicks"), firstView);
    EXPECT_EQ(attribution.events, (std::vector<RecordedEvent>{{"interstitial", {}}}));

    // The same ad loading: its type's name, the stored counters as they are now, nothing stored.
    engine.RunFrames(60);
    component.LogAdLoaded(AdType::INTERSTITIAL, Ad(0.002), 1.5, 0.75, 1);
    const auto& loaded = PrimaryEvent("c_ad_loaded");
    EXPECT_EQ(Names(loaded), Names(view));
    EXPECT_EQ(Value(loaded, "ad_type"), Text("INTERSTITIAL"));
    // Loading reports the stored index 2 without using it up, which is why the store still holds 2
    // afterwards. The previous time is now that of the view above.
    EXPECT_EQ(Value(loaded, "view_index"), Int(2));
    EXPECT_EQ(Value(loaded, "prev_ticks"), Int(firstView));
    EXPECT_EQ(store->GetInt("FirebaseLogLastINTERSTITIALShowAdIndex"), 2);
}

TEST_F(AdEventsTest, ViewsAtTheMilestoneIndicesSendTheirConversionFirstAndEachTypeCountsApart) {
    // Indices 1 to 10 pass both milestones, 5 and 10; the eight other views must send no
    // conversion.
    for (int view = 1; view <= 10; ++view) {
        component.LogAdView(AdType::REWARDED_VIDEO, Ad(0.01), 1.0, 1.0, view);
    }
    component.LogAdView(AdType::MREC, Ad(0.01), 1.0, 1.0, 1);
    std::vector<std::string> conversions;
    for (size_t i = 0; i < primary.events.size(); ++i) {
        // rfind with start position 0 can match only at the beginning, so this tests for the
        // prefix.
        if (primary.events[i].name.rfind("c_ad_view_conv_", 0) == 0) {
            conversions.push_back(primary.events[i].name);
            EXPECT_TRUE(primary.events[i].parameters.empty());
            // Protects the look at the next event. The conversion has to come directly before its
            // own view, not just somewhere earlier.
            ASSERT_LT(i + 1, primary.events.size());
            EXPECT_EQ(primary.events[i + 1].name, "c_ad_view");
        }
    }
    EXPECT_EQ(conversions, (std::vector<std::string>{"c_ad_view_conv_5", "c_ad_view_conv_10"}));
    // Ten views leave 11 as the next index, while the MREC view begins its own count at 1.
    EXPECT_EQ(store->GetInt("FirebaseLogLastREWARDED_VIDEOShowAdIndex"), 11);
    EXPECT_EQ(Value(PrimaryEvent("c_ad_view"), "view_index"), Int(1));  // the MREC's own count
    EXPECT_EQ(attribution.events.size(), 10u);                          // none for the MREC
    EXPECT_EQ(attribution.events[0].name, "rewarded_video");
}

TEST_F(AdEventsTest, RevenueAddsToTheLifetimeSumWhichANegativeRevenueNeverLowers) {
    // The sum is kept as revenue times 1000: 0.0025 is stored as 2.5 and reported as a lifetime
    // value of 0.0025 again.
    component.LogAdRevenue(AdType::BANNER, Ad(0.0025), 2.0, 0.5, 4);
    // A negative revenue is taken as 0. The sum stays at 2.5, but the call still sends its events
    // and sets the user property a second time with the same value.
    component.LogAdRevenue(AdType::BANNER, Ad(-1.0), 2.0, 0.5, 5);
    EXPECT_DOUBLE_EQ(store->GetDouble("AdsECPMSum"), 2.5);
    EXPECT_EQ(primary.userProperties, (std::vector<std::pair<std::string, std::string>>{
                                          {"e_ads_ltv", "0.0025"}, {"e_ads_ltv", "0.0025"}}));

    // The first event recorded belongs to the call with 0.0025. Here the format is a number,
    // whereas c_ad_revenue names the type as text.
    const auto& impression = primary.events[0];
    EXPECT_EQ(impression.name, "ad_impression");
    EXPECT_EQ(impression.parameters,
              (std::vector<AnalyticsParameter>{{"ad_platform", std::string("applovin_max")},
                                               {"ad_source", std::string("AppLovin")},
                                               {"ad_unit_name", std::string("unit-7")},
                                               {"ad_format", int64_t{4}},
                                               {"value", 0.0025},
                                               {"currency", std::string("USD")}}));
    const auto& revenue = PrimaryEvent("c_ad_revenue");
    // PrimaryEvent gives the event of the second call here, so the revenue is the 0 that replaced
    // -1, next to an unchanged lifetime value.
    EXPECT_EQ(Value(revenue, "revenue"), AnalyticsParameterValue(0.0));
    EXPECT_EQ(Value(revenue, "ads_ltv"), AnalyticsParameterValue(0.0025));
    EXPECT_EQ(Value(revenue, "ad_type"), Text("BANNER"));
    EXPECT_EQ(Value(revenue, "currency"), Text("USD"));
    EXPECT_EQ(Names(revenue).size(), 17u);
    ASSERT_EQ(secondary.adRevenues.size(), 2u);
    EXPECT_EQ(secondary.adRevenues[0],
              (AdRevenueReport{0.0025, "USD", "AppLovin", "unit-7", "net-place", AdRevenueFormat::Banner}));
    // The secondary service gets the raised amount as well, so no negative revenue is passed on to
    // it.
    EXPECT_EQ(secondary.adRevenues[1].amount, 0.0);
}

TEST_F(AdEventsTest, AFailedLoadNamesTheTypeAndTheError) {
    component.LogAdLoadFailed(AdType::REWARDED_VIDEO, "no fill", 2);
    const auto& failed = PrimaryEvent("c_ad_load_failed");
    // A load that failed has no ad to describe, so placement, revenue, network and creative are
    // absent, while the counters and the lifetime value remain.
    EXPECT_EQ(Names(failed), (std::vector<std::string>{"ad_type", "view_index", "session_view_index",
                                                       "prev_ticks", "cur_ticks", "session_length", "ads_ltv",
                                                       "ad_country_code", "error"}));
    EXPECT_EQ(Value(failed, "ad_type"), Text("REWARDED_VIDEO"));
    EXPECT_EQ(Value(failed, "error"), Text("no fill"));
}

}  // namespace
}  // namespace glyphora::test
