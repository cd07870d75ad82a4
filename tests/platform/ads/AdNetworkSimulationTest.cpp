/*
 * Drives the simulated ad network with times passed in by hand, so latencies and refreshes are
 * checked without waiting. Calls such as Load, StartShow and Displayed lead to notifications with
 * a due time, and TakeDue hands over those due by the given time; the cases compare them, often as
 * text lines. Apart from the first and last cases, each starts from a simulation initialised at 0
 * and drained at 1, so a load asked at 1 answers at 3. The last case covers reading the settings
 * from JSON.
 */
#include "platform/ads/AdNetworkSimulation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/PlatformLog.h"
#include "platform/ads/AdTestSupport.h"

namespace glyphora {
namespace {

using test::Describe;
using Lines = std::vector<std::string>;

// Initialisation ends after 0.5 seconds and a load answers 2 seconds after it is asked; the times
// in the cases below are counted from these. The fixed seed keeps runs repeatable, and the default
// fill rate of 1 fills each load.
SimulatedAdNetworkSettings Quick(double fillRate = 1.0, uint64_t seed = 1) {
    SimulatedAdNetworkSettings settings;
    settings.initializationSeconds = 0.5;
    settings.loadLatencySeconds = 2.0;
    settings.fillRate = fillRate;
    settings.seed = seed;
    return settings;
}

// An initialised simulation at time 1.
AdNetworkSimulation Initialized(SimulatedAdNetworkSettings settings) {
    // Taking what is due at 1 passes the 0.5 second initialisation and drops its notification, so
    // later lists hold only what the case itself causes.
    AdNetworkSimulation simulation(std::move(settings));
    simulation.Initialize(0.0);
    simulation.TakeDue(1.0);
    return simulation;
}

// Turns a step name from the case table into the matching call, so a show can be written as a list
// of words. A name outside these five makes no call.
void Answer(AdNetworkSimulation& simulation, AdNetworkSimulation::ShowId id, const std::string& step,
            double now) {
    if (step == "displayed") {
        simulation.Displayed(id, now);
    } else if (step == "watched") {
        simulation.WatchedToEnd(id, now);
    } else if (step == "clicked") {
        simulation.Clicked(id, now);
    } else if (step == "closed") {
        simulation.Closed(id, now);
    } else if (step == "failed") {
        simulation.Failed(id, "no window", now);
    }
}

// Loads, shows and closes the unit's ads `count` times; the revenue of every paid impression.
std::vector<double> PaidRevenues(AdNetworkSimulation& simulation, const std::string& unit, int count) {
    std::vector<double> revenues;
    // The clock starts at 1, where Initialized left it, and moves on by the latency for each load:
    // with 2 seconds the first is asked at 1 and taken at 3, the second asked at 3 and taken at 5.
    double now = 1.0;
    for (int i = 0; i < count; ++i) {
        simulation.Load(AdFormat::Interstitial, unit, now);
        now += simulation.Settings().loadLatencySeconds;
        simulation.TakeDue(now);
        const auto show = simulation.StartShow(AdFormat::Interstitial, unit, "game", true, now);
        // An unfilled load leaves nothing to show, so that round adds no revenue and the result
        // can be shorter than the count asked for.
        if (!show) {
            continue;
        }
        simulation.Displayed(show->id, now);
        simulation.Closed(show->id, now);
        for (const AdNotification& notification : simulation.TakeDue(now)) {
            if (notification.kind == AdNotification::Kind::RevenuePaid) {
                revenues.push_back(notification.info.revenue);
            }
        }
    }
    return revenues;
}

TEST(AdNetworkSimulation, InitialisationAndLoadsAnswerAfterTheirLatencyAndNotBefore) {
    SimulatedAdNetworkSettings settings = Quick();
    settings.countryCode = "DE";
    AdNetworkSimulation simulation(settings);

    // A load asked before Initialize fails without any latency, so its answer is already due at 0.
    simulation.Load(AdFormat::Interstitial, "early", 0.0);
    simulation.Initialize(0.0);
    EXPECT_EQ(Describe(simulation.TakeDue(0.0)), (Lines{"LoadFailed early -1"}));
    EXPECT_TRUE(simulation.TakeDue(0.49).empty());
    EXPECT_FALSE(simulation.IsInitialized());
    const std::vector<AdNotification> initialized = simulation.TakeDue(0.5);
    ASSERT_EQ(Describe(initialized), (Lines{"Initialized"}));
    EXPECT_EQ(initialized[0].configuration.countryCode, "DE");
    EXPECT_TRUE(simulation.IsInitialized());

    simulation.Load(AdFormat::Interstitial, "inter", 1.0);
    simulation.Load(AdFormat::Interstitial, "inter", 1.5);  // under way: ignored
    simulation.Load(AdFormat::Rewarded, "video", 1.5);
    // The loads fall due at 1 + 2 = 3 for "inter" and 1.5 + 2 = 3.5 for "video". Had the repeated
    // load of "inter" counted, a second "Loaded inter" would turn up in the list taken at 10.
    EXPECT_EQ(simulation.NextDueTime(), 3.0);
    EXPECT_TRUE(simulation.TakeDue(2.99).empty());
    EXPECT_FALSE(simulation.IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_EQ(Describe(simulation.TakeDue(3.0)), (Lines{"Loaded inter"}));
    EXPECT_TRUE(simulation.IsReady(AdFormat::Interstitial, "inter"));
    // Readiness belongs to the pair of format and unit: the loaded interstitial doesn't make the
    // same unit ready as a rewarded ad.
    EXPECT_FALSE(simulation.IsReady(AdFormat::Rewarded, "inter"));
    EXPECT_EQ(Describe(simulation.TakeDue(10.0)), (Lines{"Loaded video"}));
    EXPECT_EQ(simulation.NextDueTime(), std::nullopt);

    simulation.Load(AdFormat::Interstitial, "inter", 11.0);  // holds an ad: reported again at once
    EXPECT_EQ(Describe(simulation.TakeDue(11.0)), (Lines{"Loaded inter"}));
}

TEST(AdNetworkSimulation, TheShareOfFilledLoadsFollowsTheFillRate) {
    constexpr int LOADS = 4000;
    for (const double fillRate : {0.0, 0.25, 0.8, 1.0}) {
        AdNetworkSimulation simulation = Initialized(Quick(fillRate, 42));
        for (int i = 0; i < LOADS; ++i) {
            // Each load gets its own unit, since a repeated load of a unit already under way is
            // ignored and would distort the share.
            simulation.Load(AdFormat::Rewarded, "unit" + std::to_string(i), 1.0);
        }
        int filled = 0;
        for (const AdNotification& notification : simulation.TakeDue(3.0)) {
            filled += notification.kind == AdNotification::Kind::Loaded ? 1 : 0;
            if (notification.kind == AdNotification::Kind::LoadFailed) {
                ASSERT_EQ(notification.error.code, AdErrorCode::NoFill);
            }
        }
        // For independent draws at rate 0.25 the standard deviation of the share is sqrt(0.25 *
        // 0.75 / 4000), about 0.007, so a tolerance of 0.03 leaves more than four of them.
        EXPECT_NEAR(static_cast<double>(filled) / LOADS, fillRate, 0.03) << "fill rate " << fillRate;
    }
}

TEST(AdNetworkSimulation, OneSeedGivesOneSequenceOfFillsAndRevenuesAndAnotherSeedAnother) {
    const auto run = [](uint64_t seed) {
        AdNetworkSimulation simulation = Initialized(Quick(0.5, seed));
        for (int i = 0; i < 64; ++i) {
            simulation.Load(AdFormat::Interstitial, "unit" + std::to_string(i), 1.0);
        }
        std::vector<double> outcomes;
        for (const AdNotification& notification : simulation.TakeDue(3.0)) {
            // A failed load is written as -1 to stand apart from a revenue, so the comparison
            // covers which loads were filled as well as what they pay.
            outcomes.push_back(notification.kind == AdNotification::Kind::Loaded ? notification.info.revenue
                                                                                 : -1.0);
        }
        return outcomes;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(AdNetworkSimulation, ImpressionsPayAroundTheUnitsConfiguredEcpm) {
    SimulatedAdNetworkSettings settings = Quick();
    settings.unitEcpm = {{"low", 4.0}, {"high", 12.0}};
    settings.defaultEcpm = 2.0;
    settings.revenueSpread = 0.3;
    for (const auto& [unit, ecpm] :
         std::vector<std::pair<std::string, double>>{{"low", 4.0}, {"high", 12.0}, {"unlisted", 2.0}}) {
        AdNetworkSimulation simulation = Initialized(settings);
        const std::vector<double> revenues = PaidRevenues(simulation, unit, 3000);
        ASSERT_EQ(revenues.size(), 3000u) << unit;
        double sum = 0.0;
        for (const double revenue : revenues) {
            // eCPM is the revenue of a thousand impressions, so the unit at 4 pays about 0.004
            // each time, and a spread of 0.3 keeps each payment between 0.0028 and 0.0052.
            ASSERT_GE(revenue, ecpm / 1000.0 * 0.7) << unit;
            ASSERT_LE(revenue, ecpm / 1000.0 * 1.3) << unit;
            sum += revenue;
        }
        EXPECT_NEAR(sum / revenues.size() * 1000.0, ecpm, ecpm * 0.02) << unit;
    }

    // Without a spread each payment is exactly the eCPM over 1000, here 12 / 1000 = 0.012.
    settings.revenueSpread = 0.0;
    AdNetworkSimulation exact = Initialized(settings);
    EXPECT_EQ(PaidRevenues(exact, "high", 3), (std::vector<double>{0.012, 0.012, 0.012}));
}

// One show: the answers the presentation gives, in order, and the notifications that must come of
// them. The Loaded line is left out, as it is taken before the show starts.
struct ShowCase {
    AdFormat format;
    Lines steps;
    Lines expected;
};

TEST(AdNetworkSimulation, AFullScreenAdReportsWhatThePresentationAnsweredAndRewardsOnlyAWatchedVideo) {
    // Revenue is paid with the display, a reward needs a rewarded ad watched to its end before it
    // closes, and repeated answers count once. An ad that closes or fails before it was displayed
    // gives a single DisplayFailed, and answers that come before the display or after the end are
    // dropped.
    const std::vector<ShowCase> cases = {
        {AdFormat::Interstitial, {"displayed", "closed"}, {"Displayed ad", "RevenuePaid ad", "Hidden ad"}},
        {AdFormat::Interstitial,
         {"displayed", "watched", "clicked", "closed"},
         {"Displayed ad", "RevenuePaid ad", "Clicked ad", "Hidden ad"}},
        {AdFormat::Rewarded,
         {"displayed", "watched", "closed"},
         {"Displayed ad", "RevenuePaid ad", "RewardReceived ad", "Hidden ad"}},
        {AdFormat::Rewarded, {"displayed", "closed"}, {"Displayed ad", "RevenuePaid ad", "Hidden ad"}},
        {AdFormat::Rewarded,
         {"displayed", "closed", "watched"},
         {"Displayed ad", "RevenuePaid ad", "Hidden ad"}},
        {AdFormat::Rewarded,
         {"displayed", "watched", "watched", "displayed", "closed", "closed"},
         {"Displayed ad", "RevenuePaid ad", "RewardReceived ad", "Hidden ad"}},
        {AdFormat::Rewarded, {"watched", "clicked", "closed"}, {"DisplayFailed ad -5"}},
        {AdFormat::Rewarded, {"failed", "displayed", "closed"}, {"DisplayFailed ad -5"}},
    };
    for (const ShowCase& show : cases) {
        SCOPED_TRACE(testing::PrintToString(show.steps));
        AdNetworkSimulation simulation = Initialized(Quick());
        simulation.Load(show.format, "ad", 1.0);
        simulation.TakeDue(3.0);
        const auto start = simulation.StartShow(show.format, "ad", "shop", true, 3.0);
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(start->view.placement, "shop");
        EXPECT_EQ(start->view.countdownSeconds, show.format == AdFormat::Rewarded ? 15.0 : 5.0);
        // Starting the show uses up the loaded ad, unlike the refused shows in the next case.
        EXPECT_FALSE(simulation.IsReady(show.format, "ad"));
        for (const std::string& step : show.steps) {
            Answer(simulation, start->id, step, 4.0);
        }
        const std::vector<AdNotification> notifications = simulation.TakeDue(4.0);
        EXPECT_EQ(Describe(notifications), show.expected);
        for (const AdNotification& notification : notifications) {
            EXPECT_EQ(notification.info.placement, "shop");
        }
    }
}

TEST(AdNetworkSimulation, AShowIsRefusedWithoutAnAdWithoutAPresentationAndOverAnotherAd) {
    AdNetworkSimulation simulation = Initialized(Quick());
    // Each reason for a refusal has its own code: -24 here, where nothing is loaded, then -5 for a
    // missing presentation and -23 for a show over another ad.
    EXPECT_FALSE(simulation.StartShow(AdFormat::Interstitial, "a", "game", true, 1.0));
    EXPECT_EQ(Describe(simulation.TakeDue(1.0)), (Lines{"DisplayFailed a -24"}));
    simulation.Load(AdFormat::Interstitial, "a", 1.0);
    simulation.Load(AdFormat::Rewarded, "b", 1.0);
    simulation.TakeDue(3.0);

    EXPECT_FALSE(simulation.StartShow(AdFormat::Interstitial, "a", "game", false, 3.0));
    EXPECT_TRUE(simulation.IsReady(AdFormat::Interstitial, "a"));  // kept for a later show
    const auto first = simulation.StartShow(AdFormat::Interstitial, "a", "game", true, 3.0);
    ASSERT_TRUE(first.has_value());
    // Refused because the first ad is still up. The loaded rewarded ad is kept, so it can be shown
    // once the first has closed.
    EXPECT_FALSE(simulation.StartShow(AdFormat::Rewarded, "b", "shop", true, 3.0));
    EXPECT_TRUE(simulation.IsReady(AdFormat::Rewarded, "b"));
    EXPECT_EQ(Describe(simulation.TakeDue(3.0)), (Lines{"DisplayFailed a -5", "DisplayFailed b -23"}));

    simulation.Displayed(first->id, 3.0);
    simulation.Closed(first->id, 3.0);
    EXPECT_TRUE(simulation.StartShow(AdFormat::Rewarded, "b", "shop", true, 3.0).has_value());
}

TEST(AdNetworkSimulation, ABannerPaysOnceForEachAdSeenAndRefreshesOnlyWhileShown) {
    SimulatedAdNetworkSettings settings = Quick();
    settings.bannerRefreshSeconds = 30.0;
    AdNetworkSimulation simulation = Initialized(settings);
    EXPECT_FALSE(simulation.ShowBanner("banner", true, 1.0));  // not created

    simulation.CreateBanner("banner", BannerPosition::BottomCenter, 1.0);
    simulation.SetBannerBackgroundColor("banner", AdColor{0.1f, 0.2f, 0.3f, 1.0f});
    simulation.SetBannerExtraParameter("banner", "adaptive_banner", "false");
    EXPECT_EQ(Describe(simulation.TakeDue(3.0)), (Lines{"Loaded banner"}));  // loaded hidden: nothing paid

    // Showing pays for the ad already loaded and starts the 30 second refresh: 10 + 30 = 40, plus
    // 2 seconds of loading, gives the 42 below.
    const auto strip = simulation.ShowBanner("banner", true, 10.0);
    ASSERT_TRUE(strip.has_value());
    EXPECT_EQ(strip->position, BannerPosition::BottomCenter);
    EXPECT_EQ(strip->backgroundColor, (AdColor{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(strip->extraParameters.at("adaptive_banner"), "false");
    EXPECT_EQ(Describe(simulation.TakeDue(10.0)), (Lines{"RevenuePaid banner"}));
    // The refresh at 40 s loads a new ad, paid when it arrives after the latency.
    EXPECT_TRUE(simulation.TakeDue(41.9).empty());
    EXPECT_EQ(Describe(simulation.TakeDue(42.0)), (Lines{"Loaded banner", "RevenuePaid banner"}));

    EXPECT_TRUE(simulation.HideBanner("banner"));
    EXPECT_FALSE(simulation.HideBanner("banner"));
    // The refresh stops while the banner is hidden. It counts anew from the next show, so the
    // following ad arrives at 500 + 30 + 2 = 532.
    EXPECT_TRUE(simulation.TakeDue(500.0).empty());
    simulation.ShowBanner("banner", true, 500.0);  // the same ad again: already paid
    EXPECT_TRUE(simulation.TakeDue(500.0).empty());
    EXPECT_EQ(Describe(simulation.TakeDue(532.0)), (Lines{"Loaded banner", "RevenuePaid banner"}));
}

TEST(AdNetworkSimulation, ABannerShownBeforeItsAdArrivesPaysWhenTheAdArrives) {
    AdNetworkSimulation simulation = Initialized(Quick());
    simulation.CreateBanner("banner", BannerPosition::TopCenter, 1.0);
    // No ad has arrived at 1.5, so the show pays nothing yet. The load begun at creation answers
    // at 1 + 2 = 3, and the payment follows its Loaded line at the same time.
    simulation.ShowBanner("banner", true, 1.5);
    EXPECT_TRUE(simulation.TakeDue(2.9).empty());
    EXPECT_EQ(Describe(simulation.TakeDue(3.0)), (Lines{"Loaded banner", "RevenuePaid banner"}));
}

TEST(SimulatedAdNetworkSettings, FieldsReadFromJsonOverTheDefaultsAndAWrongTypeKeepsItsDefault) {
    // Whole numbers such as 3 are accepted for fractional fields, and the unknown key doesn't
    // disturb the others.
    const SimulatedAdNetworkSettings read = SimulatedAdNetworkSettings::FromJson(nlohmann::json::parse(R"({
        "networkName": "Test", "countryCode": "RU", "initializationSeconds": 0.25, "loadLatencySeconds": 3,
        "fillRate": 0.5, "defaultEcpm": 1.5, "unitEcpm": {"inter_high": 12, "inter_low": 4},
        "revenueSpread": 0.1, "interstitialSeconds": 6, "rewardedSeconds": 20, "bannerRefreshSeconds": 45,
        "tablet": true, "seed": 99, "unknown": 1})"));
    EXPECT_EQ(read.networkName, "Test");
    EXPECT_EQ(read.countryCode, "RU");
    EXPECT_EQ(read.initializationSeconds, 0.25);
    EXPECT_EQ(read.loadLatencySeconds, 3.0);
    EXPECT_EQ(read.fillRate, 0.5);
    EXPECT_EQ(read.defaultEcpm, 1.5);
    EXPECT_EQ(read.unitEcpm, (decltype(read.unitEcpm){{"inter_high", 12.0}, {"inter_low", 4.0}}));
    EXPECT_EQ(read.revenueSpread, 0.1);
    EXPECT_EQ(read.interstitialSeconds, 6.0);
    EXPECT_EQ(read.rewardedSeconds, 20.0);
    EXPECT_EQ(read.bannerRefreshSeconds, 45.0);
    EXPECT_TRUE(read.tablet);
    EXPECT_EQ(read.seed, 99u);

    std::vector<std::string> warnings;
    PlatformLog::SetSink([&](PlatformLogLevel, std::string_view line) { warnings.emplace_back(line); });
    // Four wrong values: text for a number, text inside the unit table, a negative seed and a
    // number for a flag. They give four warnings in all, and the bad table entry is left out
    // rather than read as 1.
    const SimulatedAdNetworkSettings wrong = SimulatedAdNetworkSettings::FromJson(
        nlohmann::json::parse(R"({"fillRate": "0.5", "unitEcpm": {"a": "1"}, "seed": -1, "tablet": 1})"));
    // The sink writes into the local list by reference, so it is replaced before that list goes
    // out of scope.
    PlatformLog::SetSink({});
    const SimulatedAdNetworkSettings defaults;
    EXPECT_EQ(wrong.fillRate, defaults.fillRate);
    EXPECT_TRUE(wrong.unitEcpm.empty());
    EXPECT_EQ(wrong.seed, std::nullopt);
    EXPECT_FALSE(wrong.tablet);
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("\"fillRate\""), std::string::npos);
}

}  // namespace
}  // namespace glyphora
