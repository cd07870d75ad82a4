/*
 * Checks how events sent through the component arrive at the recording primary and secondary
 * backends. A test calls a send method on the fixture's component, which passes the event on
 * synchronously, and then reads back what the recorders stored. The same dictionary value can
 * reach the two services in different types, so both sides are compared. Later tests cover the
 * helpers that build an event name out of their arguments.
 */
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/EventValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

class DictionaryPathTest : public AnalyticsTest {};

// Integers of every width are widened to int64_t and floats to double for both services. They
// differ on bool: the primary service gets the text "True" or "False", while the secondary keeps a
// real bool.
TEST_F(DictionaryPathTest, IntegersBecomeIntegersFloatsDoublesAndAnythingElseItsTextForm) {
    struct Case {
        const char* name;
        EventValue value;
        bool integer;
        bool decimal;
        AnalyticsParameterValue primaryValue;
        AnalyticsValue secondaryValue;
    };
    // The large values catch narrowing: 4'000'000'000 does not fit a signed 32-bit integer, and
    // 9'223'372'036'854'775'807 is the largest int64_t. The float case expects double{0.1f}, not
    // 0.1, because widening keeps the float's rounding error.
    const std::vector<Case> cases = {
        {"int8", int8_t{-8}, true, false, int64_t{-8}, int64_t{-8}},
        {"int16", int16_t{-1600}, true, false, int64_t{-1600}, int64_t{-1600}},
        {"int32", int32_t{-32}, true, false, int64_t{-32}, int64_t{-32}},
        {"int64 minimum", std::numeric_limits<int64_t>::min(), true, false,
         std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
        {"uint8", uint8_t{200}, true, false, int64_t{200}, int64_t{200}},
        {"uint16", uint16_t{65535}, true, false, int64_t{65535}, int64_t{65535}},
        {"uint32", uint32_t{4'000'000'000u}, true, false, int64_t{4'000'000'000}, int64_t{4'000'000'000}},
        {"uint64 at the signed limit", uint64_t{9'223'372'036'854'775'807u}, true, false,
         int64_t{9'223'372'036'854'775'807}, int64_t{9'223'372'036'854'775'807}},
        {"float", 0.1f, false, true, double{0.1f}, double{0.1f}},
        {"double", 2.5, false, true, 2.5, 2.5},
        {"bool", true, false, false, std::string("True"), true},
        {"bool false", false, false, false, std::string("False"), false},
        {"text", std::string("shop"), false, false, std::string("shop"), std::string("shop")},
        {"enumeration member", EnumMember{"INTERSTITIAL"}, false, false, std::string("INTERSTITIAL"),
         std::string("INTERSTITIAL")},
    };
    EventDictionary dictionary;
    // All cases go into one dictionary, so the position in `cases` is also the expected parameter
    // position at both services.
    for (const Case& c : cases) {
        EXPECT_EQ(IsIntegerNumber(c.value), c.integer) << c.name;
        EXPECT_EQ(IsDecimalNumber(c.value), c.decimal) << c.name;
        dictionary.emplace_back(c.name, c.value);
    }
    component.SendEvent("typed", dictionary);

    const auto& sent = PrimaryEvent("typed");
    // The sizes must match before the loop below indexes both lists with the same i, hence ASSERT
    // rather than EXPECT.
    ASSERT_EQ(sent.parameters.size(), cases.size());
    ASSERT_EQ(secondary.events.size(), 1u);
    const AnalyticsDictionary& values = secondary.events[0].parameters;
    ASSERT_EQ(values.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(sent.parameters[i], (AnalyticsParameter{cases[i].name, cases[i].primaryValue}))
            << cases[i].name;
        EXPECT_EQ(values[i], (std::pair<std::string, AnalyticsValue>(cases[i].name, cases[i].secondaryValue)))
            << cases[i].name;
    }
}

TEST_F(DictionaryPathTest, AnEmptyDictionarySendsTheBareEventToBothServices) {
    component.SendEvent("ads_initialized", EventDictionary{});
    EXPECT_EQ(EventOrder(),
              (std::vector<std::string>{"primary event ads_initialized", "secondary event ads_initialized"}));
    EXPECT_TRUE(primary.events[0].parameters.empty());
    EXPECT_TRUE(secondary.events[0].parameters.empty());
}

// The placement ends the name and the banner becomes the parameter. A successful load ignores the
// reason: "timeout" with true gives custom_ad_banner_load_s_main. A failed load inserts it, and an
// empty reason leaves no doubled underscore, as in custom_ad_banner_load_f_shop.
TEST_F(DictionaryPathTest, HitsAndPromoBannerEventsAreNamedFromTheirPartsWithTheBannerAsParameter) {
    component.SendShowAdBannerHit("main", "winter", 3);
    component.SendLoadAdBannerHit("main", "winter", true, "timeout", 1);
    component.SendLoadAdBannerHit("main", "winter", false, "timeout", 1);
    component.SendLoadAdBannerHit("shop", "winter", false, "", 2);
    component.RateHit("settings");
    component.SendEvent("data_user_consent", "True", 0);
    std::vector<std::string> names;
    for (const auto& event : primary.events) {
        names.push_back(event.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"custom_ad_banner_show_main", "custom_ad_banner_load_s_main",
                                               "custom_ad_banner_load_f_timeout_main",
                                               "custom_ad_banner_load_f_shop", "rate", "data_user_consent"}));
    EXPECT_EQ(primary.events[0].parameters, (std::vector<AnalyticsParameter>{{"winter", int64_t{3}}}));
    // The event at index 4 is the rate hit, whose place becomes a parameter name with the value 0.
    EXPECT_EQ(primary.events[4].parameters, (std::vector<AnalyticsParameter>{{"settings", int64_t{0}}}));
}

// The comparison covers order as well as types. 0.5f converts to double exactly, so the plain
// literal 0.5 can be compared for equality.
TEST_F(DictionaryPathTest, AnAbReportCarriesTheValueAndItsCachedCopiesEachInItsType) {
    component.LogUndedAB("level_manager_id", "lm_nn", "lm_simple", 0.5f, 7);
    EXPECT_EQ(PrimaryEvent("ab_level_manager_id").parameters,
              (std::vector<AnalyticsParameter>{{"value", std::string("lm_nn")},
                                               {"cachedStrValue", std::string("lm_simple")},
                                               {"cachedIntValue", int64_t{7}},
                                               {"cachedFloatValue", 0.5}}));
}

}  // namespace
}  // namespace glyphora::test
