/*
 * Runs the game's logic classes against the real analytics managers and checks what the recording
 * backends receive. A level analyst or DataManager call goes through a port to the managers, which
 * split it into primary, secondary and engine events. Tests read the result from the per-service
 * recorders, or from the shared call order where the sequence between services matters. Time comes
 * from a manual clock, so durations and tick values are exact. The static managers have to be
 * configured before a test body runs, which the fixture's constructor does.
 */
#include "data/records/GeneratedLevelAnalyticData.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "data/time/Ticks.h"
#include "services/analytics/AnalyticsPorts.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora::test {
namespace {

/// The analytics fixture with the logic layer wired to the managers through the ports, as the
/// composition root wires them.
class GameEventsTest : public AnalyticsTest {
protected:
    // The base fixture has already configured AnalyticsServices, and the ports below are built
    // before this body runs, so both Configure calls receive finished objects.
    GameEventsTest() {
        DataManager::Configure({*store, clock, remote, playerPort, crashPort, APP_VERSION});
        PlayedLevelsDataManager::Configure({clock, levelPort, crashPort});
    }

    PlayerDataAnalyticsPort playerPort;
    LevelAnalyticsPort levelPort;
    // Binds to the recorder in the base fixture, which is constructed earlier and destroyed later
    // than this member.
    CrashReporterPort crashPort{crashBackend};
};

// Level 64 is a milestone and level 100 is not. Both send the level_complete record, but only 64
// adds lvl_complete_64 and conv_level_complete_64, each going to the secondary, engine and primary
// service in that order.
TEST_F(GameEventsTest, ASolvedLevelSendsItsRecordThenTheLevelEventAndTheConversionAtMilestones) {
    struct Case {
        int32_t globalLevel;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {64,
         {"primary event level_complete", "secondary event lvl_complete_64",
          "engine custom_event lvl_complete_64", "primary event lvl_complete_64",
          "secondary event conv_level_complete_64", "engine custom_event conv_level_complete_64",
          "primary event conv_level_complete_64"}},
        {100, {"primary event level_complete"}},
    };
    for (const Case& c : cases) {
        // Both cases share the recorders, so the call order is emptied for each. The primary
        // events keep piling up, which does no harm because PrimaryEvent searches from the newest
        // backwards.
        order.clear();
        PlayedLevelAnalyst analyst("animals", 2, c.globalLevel, "lm_nn", "", LevelDescriptor(), {u"cat"});
        // Build has to come before Send; otherwise no event goes out and an error is reported
        // instead.
        analyst.Build();
        analyst.Send();
        EXPECT_EQ(EventOrder(), c.events) << c.globalLevel;
        EXPECT_EQ(PrimaryEvent("level_complete").parameters, analyst.GetGameData().AnalyticParam());
    }
}

// An input reports the play time counted before it. The first input comes 12 seconds after the
// start and still sends level_time 0; the second, at the same clock time, sends 12.
TEST_F(GameEventsTest, PlayInputsCarryTheLevelsIdentityTheWordAndThePlayTimeBefore) {
    PlayedLevelAnalyst analyst("animals", 2, 7, "lm_nn", "", LevelDescriptor(), {u"кот"});
    clock.SetTickCountMs(clock.TickCountMs() + 12'000);
    analyst.InputLevelWord(u"кот");
    analyst.LetterBonusUsed();
    // The level's identity comes first, then the word, then the time. The vectors are compared in
    // order, so the expected list has to be built in that sequence.
    std::vector<AnalyticsParameter> expected = analyst.GetGameData().AnalyticEventParam();
    expected.push_back({"word", std::string("кот")});
    expected.push_back({"level_time", int64_t{0}});
    EXPECT_EQ(PrimaryEvent("input_level_word").parameters, expected);
    EXPECT_EQ(Value(PrimaryEvent("letter_bonus_used"), "level_time"), AnalyticsParameterValue(int64_t{12}));
    EXPECT_EQ(Names(PrimaryEvent("letter_bonus_used")).size(), 6u);
}

// Sending without Build is reported as a non-fatal error and leaves the primary service without
// any event. The check on the crash backend proves that the message crosses the port.
TEST_F(GameEventsTest, SendBeforeBuildReachesTheCrashReporterThroughThePort) {
    PlayedLevelAnalyst("animals", 2, 7, "lm_nn", "", LevelDescriptor(), {}).Send();
    ASSERT_EQ(crashBackend.exceptions.size(), 1u);
    EXPECT_EQ(crashBackend.exceptions[0].type, "NonFatalError");
    EXPECT_EQ(crashBackend.exceptions[0].message, "Analytic data didn't build");
    EXPECT_TRUE(primary.events.empty());
}

TEST_F(GameEventsTest, AResourceChangeIsSentWithTheQuantitiesAndThePreviousChangesTicks) {
    // The clock moves only when told to, so this reading equals the tick value of the first change
    // below.
    const int64_t first = ToTicks(clock.LocalNow());
    DataManager::ChangeQuantity(ResourceItem::Coin, 30, "video_ads_reward");
    // Five seconds are 50'000'000 ticks at 100 nanoseconds a tick. The same step shows up as the
    // 5.0 in session_length.
    clock.AdvanceRealTime(5.0);
    DataManager::ChangeQuantity(ResourceItem::Coin, -10, "buy_Letter");
    const auto& change = PrimaryEvent("resource_change");
    // The quantities trace both changes: 100 coins at the start plus 30 make the previous 130, and
    // minus 10 makes 120. The event for the second change carries the first change's ticks as
    // prev_ticks.
    EXPECT_EQ(change.parameters, (std::vector<AnalyticsParameter>{{"resource", std::string("Coin")},
                                                                  {"prev_quantity", int64_t{130}},
                                                                  {"new_quantity", int64_t{120}},
                                                                  {"change_quantity", int64_t{-10}},
                                                                  {"purpose", std::string("buy_Letter")},
                                                                  {"prev_ticks", first},
                                                                  {"cur_ticks", first + 50'000'000},
                                                                  {"session_length", 5.0}}));
    EXPECT_EQ(secondary.events.back().name, "resource_change");
    // The time of the latest change is stored, which is where the next change of this resource can
    // find its prev_ticks.
    EXPECT_EQ(store->GetLong("FirebaseLogLastCoinChangeTicks"), first + 50'000'000);
}

// The second Initialize call must not repeat the user properties or the install events, while the
// collection setting is applied on both calls.
TEST_F(GameEventsTest, InitializeSendsTheInitialVersionAndLanguageOncePerInstallation) {
    AndroidIOSAnalyticsManager::Initialize();
    AndroidIOSAnalyticsManager::Initialize();
    EXPECT_EQ(primary.userProperties,
              (std::vector<std::pair<std::string, std::string>>{
                  {"initial_version", DataManager::DataVersion()}, {"init_lang", "ru"}}));
    // The language event precedes the one that joins language and version, and each goes out to
    // the secondary, engine and primary service in turn.
    EXPECT_EQ(EventOrder(),
              (std::vector<std::string>{"secondary event init_lang_ru", "engine custom_event init_lang_ru",
                                        "primary event init_lang_ru", "secondary event init_ru_1.6.2",
                                        "engine custom_event init_ru_1.6.2", "primary event init_ru_1.6.2"}));
    EXPECT_EQ(primary.collectionChanges, (std::vector<bool>{true, true}));
}

TEST_F(GameEventsTest, TheComponentNamesThePlayerAndPingsThePlayTimeEveryMinute) {
    component.Initialize();
    const std::string userId = DataManager::UserID();
    EXPECT_EQ(primary.userIds, (std::vector<std::string>{userId}));
    EXPECT_EQ(secondary.profileIds, (std::vector<std::string>{userId}));

    // At 60 frames a second, 3599 frames end just short of the first minute, so nothing may have
    // been sent yet. The next 3601 bring the total to 7200 frames, or two minutes, and with it two
    // pings.
    engine.RunFrames(60 * 60 - 1);
    EXPECT_TRUE(secondary.events.empty());
    engine.RunFrames(60 * 60 + 1);
    ASSERT_EQ(secondary.events.size(), 2u);
    EXPECT_EQ(secondary.events[0].name, "play_time");
    ASSERT_EQ(secondary.events[0].parameters.size(), 2u);
    EXPECT_EQ(secondary.events[0].parameters[0].first, "since_startup");
    // The ping goes out on a frame boundary, so the time is compared with a tolerance rather than
    // exactly.
    EXPECT_NEAR(std::get<double>(secondary.events[0].parameters[0].second), 60.0, 0.1);
    EXPECT_EQ(secondary.events[0].parameters[1],
              (std::pair<std::string, AnalyticsValue>("days_since_first_open", int64_t{0})));
}

TEST_F(GameEventsTest, AScreenShownGoesToAllThreeServicesAtOnce) {
    // The services read this flag through a callback, so changing it after the constructor takes
    // effect. The events below must arrive even though the services are not ready.
    ready = false;
    AndroidIOSAnalyticsManager::SetCurrentScreen("ShopPopup");
    EXPECT_EQ(secondary.events,
              (std::vector<RecordedEvent>{{"open_screen", {{"title", std::string("ShopPopup")}}}}));
    EXPECT_EQ(engineAnalytics.events,
              (std::vector<RecordedEvent>{{"screen", {{"open", std::string("ShopPopup")}}}}));
    EXPECT_EQ(primary.events[0].name, "screen_view");
    // The primary service gets the screen's title both as the parameter's name and as its value.
    EXPECT_EQ(primary.events[0].parameters,
              (std::vector<AnalyticsParameter>{{"ShopPopup", std::string("ShopPopup")}}));
}

// Three parameters are added to the level's own. The scene time is cut to whole seconds, not
// rounded: 12.9 becomes 12.
TEST_F(GameEventsTest, AGeneratedLevelAddsTheLanguageTheSizeHistoryAndTheWholeSecondsSinceTheSceneLoaded) {
    GeneratedLevelAnalyticData data;
    data.gameId = "g";
    sceneSeconds = 12.9;
    levelPort.LogLevelGenerated(data, "5,6");
    const auto& generated = PrimaryEvent("level_generated");
    ASSERT_EQ(generated.parameters.size(), data.AnalyticEventParam().size() + 3);
    EXPECT_EQ(Value(generated, "lang"), AnalyticsParameterValue(std::string("ru")));
    EXPECT_EQ(Value(generated, "prev_dimens"), AnalyticsParameterValue(std::string("5,6")));
    EXPECT_EQ(Value(generated, "time_since_scene_load"), AnalyticsParameterValue(int64_t{12}));
}

// The score is cut to a whole number, so 83.9 is sent as 83. The letter bonus is reported with its
// price of 100 coins.
TEST_F(GameEventsTest, SpendingAndScoresUseThePredefinedNames) {
    DataManager::Buy1LetterBonus();
    AndroidIOSAnalyticsManager::LogCompleteDailyGame(83.9f);
    AndroidIOSAnalyticsManager::LogTutorialCompleted("first");
    EXPECT_EQ(PrimaryEvent("spend_virtual_currency").parameters,
              (std::vector<AnalyticsParameter>{{"item_name", std::string("letter bonus")},
                                               {"virtual_currency_name", std::string("coins")},
                                               {"value", int64_t{100}}}));
    EXPECT_EQ(PrimaryEvent("post_score").parameters,
              (std::vector<AnalyticsParameter>{{"score", int64_t{83}}}));
    EXPECT_EQ(PrimaryEvent("tutorial_complete").parameters,
              (std::vector<AnalyticsParameter>{{"name", std::string("first")}}));
}

}  // namespace
}  // namespace glyphora::test
