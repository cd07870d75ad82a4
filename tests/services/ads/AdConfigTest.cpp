/*
 * Pins down how the ad configuration chooses an ad unit and a show interval, how it is read from
 * and written to JSON, and how AdRuleBook holds on to the result. The configuration tests work on
 * values built in place or parsed from literal text. The rule book test goes through a fake remote
 * configuration that counts reads, so it can tell a kept answer from a fresh one. Unreadable text
 * yields no configuration at all, and the rule book turns that into a null pointer.
 */
#include "services/ads/AdConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "services/ads/AdRuleBook.h"
#include "services/ads/AdsTestSupport.h"

namespace glyphora {
namespace {

// Interstitial units A (floor 0), B (floor 5), C (floor 12) in that order, one rewarded unit R (floor 3).
AdConfig FourUnits() {
    return AdConfig{{{"A", AdType::INTERSTITIAL, 0.0f},
                     {"B", AdType::INTERSTITIAL, 5.0f},
                     {"C", AdType::INTERSTITIAL, 12.0f},
                     {"R", AdType::REWARDED_VIDEO, 3.0f}},
                    {}};
}

// One lookup and its answer; nullopt in expected means that the configuration has no unit to offer
// for that type and eCPM.
struct UnitCase {
    AdType type;
    float eCPM;
    std::optional<std::string> expected;
};

TEST(AdConfig, TheUnitIsTheHighestFloorTheExpectedEcpmReaches) {
    const AdConfig config = FourUnits();
    // A floor is reached when the eCPM equals it: 4.99 stays under B's floor of 5 and gives A,
    // while 5.0 gives B. Zero and negative values get the zero-floor unit, so -3.0 gives A and not
    // C, although it too lies below every floor.
    const std::vector<UnitCase> cases = {
        {AdType::INTERSTITIAL, 0.0f, "A"},
        {AdType::INTERSTITIAL, 4.99f, "A"},
        {AdType::INTERSTITIAL, 5.0f, "B"},
        {AdType::INTERSTITIAL, 11.99f, "B"},
        {AdType::INTERSTITIAL, 100.0f, "C"},
        {AdType::INTERSTITIAL, -3.0f, "A"},
        {AdType::REWARDED_VIDEO, 0.0f, std::nullopt},  // no rewarded unit with floor 0
        {AdType::REWARDED_VIDEO, 1.0f, "R"},           // below every floor: the highest-floor unit
        {AdType::BANNER, 7.0f, std::nullopt},
        {AdType::MREC, 0.0f, std::nullopt},
    };
    for (const UnitCase& unit : cases) {
        EXPECT_EQ(config.GetAdUnit(unit.type, unit.eCPM), unit.expected)
            << AdTypeLabel(unit.type) << " at " << unit.eCPM;
    }
}

TEST(AdConfig, BelowEveryFloorTheHighestFloorWinsAndEqualFloorsKeepTheirOrder) {
    const AdConfig config{{{"low", AdType::BANNER, 2.0f},
                           {"first zero", AdType::INTERSTITIAL, 0.0f},
                           {"high", AdType::BANNER, 9.0f},
                           {"second zero", AdType::INTERSTITIAL, 0.0f},
                           {"mid 1", AdType::BANNER, 5.0f},
                           {"mid 2", AdType::BANNER, 5.0f}},
                          {}};
    // Both interstitial units have floor 0, so the one listed first wins, and it still does at 50
    // because no higher floor competes.
    EXPECT_EQ(config.GetAdUnit(AdType::INTERSTITIAL, 0.0f), "first zero");
    EXPECT_EQ(config.GetAdUnit(AdType::INTERSTITIAL, 50.0f), "first zero");
    // 1.0 reaches none of the floors 2, 9 and 5, so the unit with floor 9 is taken, wherever it
    // stands in the list.
    EXPECT_EQ(config.GetAdUnit(AdType::BANNER, 1.0f), "high");
    // 6.0 reaches 2 and both floors of 5; the best floor is shared, so the earlier unit of the two
    // is taken.
    EXPECT_EQ(config.GetAdUnit(AdType::BANNER, 6.0f), "mid 1");
    // An eCPM of exactly 0 does not fall back to the highest floor as 1.0 does: without a
    // zero-floor banner there is no answer.
    EXPECT_EQ(config.GetAdUnit(AdType::BANNER, 0.0f), std::nullopt);
}

TEST(AdConfig, AnIntervalComesFromTheExactPlacementElseTheDefaultElseZero) {
    // Both placements appear twice to show that the first rule counts: 90 and not 10 for game, 60
    // and not 5 for the default.
    const AdConfig rules{{}, {{"default", 60.0f}, {"game", 90.0f}, {"game", 10.0f}, {"default", 5.0f}}};
    const std::vector<std::pair<std::string, float>> cases = {
        {"game", 90.0f}, {"daily_game", 60.0f}, {"Game", 60.0f}, {"", 60.0f}};
    // Matching is on the whole name and its case, so "daily_game" and "Game" both miss the "game"
    // rule and take the default of 60.
    for (const auto& [placement, interval] : cases) {
        EXPECT_EQ(rules.GetShowInterval(placement), interval) << placement;
    }
    EXPECT_EQ(AdConfig{}.GetShowInterval("game"), 0.0f);
    // A rule for another placement does not stand in for a missing default, so the interval is 0.
    EXPECT_EQ((AdConfig{{}, {{"game", 30.0f}}}).GetShowInterval("daily_game"), 0.0f);
}

TEST(AdConfig, TheJsonFormReadsTypesByNumberIgnoresOtherMembersAndLeavesMissingOnesEmpty) {
    // The third unit has only a type and the second rule only an interval; their other members
    // must come out as an empty string or 0 and not make the text unreadable. The type number 7 is
    // kept as read.
    const std::optional<AdConfig> read = AdConfig::FromJsonText(R"({
        "comment": "made by hand",
        "adUnitCeilings": [
            {"adUnit": "inter_low", "adType": 3, "eCPMFloor": 0, "note": 1},
            {"adUnit": "video", "adType": 128, "eCPMFloor": 2.5},
            {"adType": 4},
            {"adUnit": "future", "adType": 7, "eCPMFloor": 1}
        ],
        "placementRules": [{"placement": "game", "interval": 90}, {"interval": 15.5}]
    })");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->adUnitCeilings, (std::vector<AdUnitCeiling>{{"inter_low", AdType::INTERSTITIAL, 0.0f},
                                                                {"video", AdType::REWARDED_VIDEO, 2.5f},
                                                                {"", AdType::BANNER, 0.0f},
                                                                {"future", static_cast<AdType>(7), 1.0f}}));
    EXPECT_EQ(read->placementRules, (std::vector<PlacementRule>{{"game", 90.0f}, {"", 15.5f}}));

    // The absent adUnitCeilings list reads as an empty one, which makes the result equal to a
    // default-built configuration.
    const std::optional<AdConfig> bare = AdConfig::FromJsonText(R"({"placementRules": []})");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(*bare, AdConfig{});
}

TEST(AdConfig, WritingGivesTheMembersInOrderWithShortFloatsAndReadsBackTheSame) {
    const AdConfig config{{{"inter", AdType::INTERSTITIAL, 4.99f}, {"mrec", AdType::MREC, 0.0f}},
                          {{"default", 60.0f}, {"daily_game", 0.1f}}};
    const std::string text = config.ToJsonText();
    // The text is compared byte for byte, so member order matters. Floats are written in short
    // form, 0.1 and not the longer digits the float has when widened to double, and whole values
    // keep their ".0".
    EXPECT_EQ(text, R"({"adUnitCeilings":[{"adUnit":"inter","adType":3,"eCPMFloor":4.99},)"
                    R"({"adUnit":"mrec","adType":512,"eCPMFloor":0.0}],)"
                    R"("placementRules":[{"placement":"default","interval":60.0},)"
                    R"({"placement":"daily_game","interval":0.1}]})");
    EXPECT_EQ(AdConfig::FromJsonText(text), config);
}

TEST(AdConfig, AnEmptyOrUnreadableTextGivesNoRuleBook) {
    const test::LogCapture log;
    // One bad element rejects the whole text. The numbers probe silent conversions: 4294967299 is
    // 2^32 + 3 and would become the valid type 3 if cut to 32 bits, 1e40 is beyond the range of a
    // float, and 3.5 is no integer. The last text holds the byte 0xff, which is not valid UTF-8,
    // and is an ordinary literal because a raw string would not turn the escape into that byte.
    const std::vector<std::string> texts = {
        "",
        " \n\t",
        "not json",
        R"({"adUnitCeilings": [)",
        "[]",
        "null",
        R"({"adUnitCeilings": {"adUnit": "a"}})",
        R"({"adUnitCeilings": ["a"]})",
        R"({"adUnitCeilings": [{"adUnit": 5}]})",
        R"({"adUnitCeilings": [{"adType": "3"}]})",
        R"({"adUnitCeilings": [{"adType": 3.5}]})",
        R"({"adUnitCeilings": [{"adType": 4294967299}]})",
        R"({"adUnitCeilings": [{"eCPMFloor": 1e40}]})",
        R"({"adUnitCeilings": [{"eCPMFloor": null}]})",
        R"({"placementRules": [{"placement": "game", "interval": "60"}]})",
        "{\"placementRules\": [{\"placement\": \"g\xff\"}]}",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(AdConfig::FromJsonText(text), std::nullopt) << text;
    }
    // The warning names the path to the offending member, list index included, so a bad remote
    // value can be located from the log alone.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unreadable at adUnitCeilings[0].adType"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unreadable at placementRules[0].interval"));
}

TEST(AdRuleBook, TheTextIsReadOnceAndItsRuleBookOrItsLackIsKept) {
    const test::LogCapture log;
    test::FakeAdsRemoteConfig remote;
    remote.values[AD_CONFIG_KEY] =
        R"({"adUnitCeilings": [{"adUnit": "inter", "adType": 3, "eCPMFloor": 0}]})";
    AdRuleBook ruleBook(remote);
    ASSERT_NE(ruleBook.Get(), nullptr);
    remote.values[AD_CONFIG_KEY] = "";
    ASSERT_NE(ruleBook.Get(), nullptr);  // kept for the process, whatever the server says later
    EXPECT_EQ(ruleBook.Get()->GetAdUnit(AdType::INTERSTITIAL, 0.0f), "inter");
    // Three calls to Get so far have cost a single read, the one made before the value was
    // emptied.
    EXPECT_EQ(remote.reads[AD_CONFIG_KEY], 1);

    // A second rule book on the same remote starts afresh and meets the emptied value, which
    // brings the read count to 2.
    AdRuleBook unreadable(remote);
    EXPECT_EQ(unreadable.Get(), nullptr);
    // A readable value arriving later changes nothing: the failed read is remembered too, so Get
    // stays null and the count stays at 2.
    remote.values[AD_CONFIG_KEY] = R"({"adUnitCeilings": []})";
    EXPECT_EQ(unreadable.Get(), nullptr);
    EXPECT_EQ(remote.reads[AD_CONFIG_KEY], 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no ads will be requested"));
}

}  // namespace
}  // namespace glyphora
