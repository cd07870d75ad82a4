/*
 * Tests how analytics calls behave while the services are not ready, when the component is gone
 * and when sending fails. Primary calls made too early wait in the component and are sent in their
 * original order on the first ready frame, or just before a later call that finds the services
 * ready. Secondary and engine calls don't wait, and neither does the screen call. A failure while
 * sending is logged and reported to the crash backend but never reaches the caller.
 */
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

class AnalyticsDeferralTest : public AnalyticsTest {};

TEST_F(AnalyticsDeferralTest, PrimaryCallsBeforeTheServicesAreReadyArriveInOrderOnTheFirstReadyFrame) {
    ready = false;
    AndroidIOSAnalyticsManager::LogPackUnlocked("B");
    AndroidIOSAnalyticsManager::SetUserProperty("game_lang", "ru");
    component.SendEvent("rate", "store", 0);               // its secondary half goes at once
    AndroidIOSAnalyticsManager::SetCurrentScreen("Main");  // direct: at once everywhere
    AndroidIOSAnalyticsManager::LogGiftCoinsReceived(100);
    engine.RunFrames(5);
    // Five frames without readiness send none of the waiting calls; what is listed here went out
    // during the calls themselves.
    EXPECT_EQ(order, (AnalyticsCallOrder{"secondary event rate", "secondary event open_screen",
                                         "engine custom_event screen", "primary event screen_view"}));
    // Waiting are the pack event, the user property, the primary half of "rate" and the gift
    // event. The screen call isn't among them.
    EXPECT_EQ(component.PendingCalls(), 4u);

    order.clear();
    ready = true;
    engine.RunFrame();
    // The user property keeps its place between the events, so an event logged after it is also
    // sent after it.
    EXPECT_EQ(order, (AnalyticsCallOrder{"primary event pack_unlocked", "primary user_property game_lang",
                                         "primary event rate", "primary event gift_coins_received"}));
    EXPECT_EQ(component.PendingCalls(), 0u);
    engine.RunFrames(3);
    // The four are screen_view, sent earlier, and the three events that waited; the user property
    // is recorded apart from them. A repeated send would raise the number.
    EXPECT_EQ(primary.events.size(), 4u);  // nothing sent twice
}

TEST_F(AnalyticsDeferralTest, ACallOnceReadyGoesAtOnceButNeverOvertakesCallsStillWaiting) {
    ready = false;
    AndroidIOSAnalyticsManager::LogResetPack("A");
    ready = true;  // answered in the middle of a frame, before the routine phase
    // No frame runs in this test, so it is this call that must first send the waiting "A" and then
    // its own "B".
    AndroidIOSAnalyticsManager::LogResetPack("B");
    EXPECT_EQ(order, (AnalyticsCallOrder{"primary event reset_pack", "primary event reset_pack"}));
    EXPECT_EQ(Value(primary.events[0], "pack_id"), AnalyticsParameterValue(std::string("A")));
    EXPECT_EQ(Value(primary.events[1], "pack_id"), AnalyticsParameterValue(std::string("B")));
}

TEST_F(AnalyticsDeferralTest, WithoutAComponentPrimaryEventsAreDroppedWithAWarningAndTheRestStillGoes) {
    engine.GetWorld().Destroy(component.GetNode());
    // The destroyed component is gone only after a frame, and Instance must be null before the
    // calls below mean anything.
    engine.RunFrame();
    ASSERT_EQ(AndroidIosFirebaseAnalyticsManager::Instance(), nullptr);
    // This event goes through the component, which would hold it until ready, so without one it is
    // dropped. LogEvent reaches the primary service directly and still arrives.
    AndroidIOSAnalyticsManager::LogPackUnlocked("B");
    AndroidIOSAnalyticsManager::LogEvent("init_lang_ru");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "pack_unlocked dropped"));
    EXPECT_EQ(EventOrder(),
              (std::vector<std::string>{"secondary event init_lang_ru", "engine custom_event init_lang_ru",
                                        "primary event init_lang_ru"}));
}

/// A secondary service whose every event throws, as a broken integration would.
class ThrowingSecondary final : public SecondaryAnalyticsBackend {
public:
    void LogEvent(std::string_view, const AnalyticsDictionary&) override {
        // Only events throw; the other two calls do nothing, so a failure in the test can come
        // from LogEvent alone.
        throw std::runtime_error("socket closed");
    }
    void SetProfileId(std::string_view) override {}
    void LogAdRevenue(const AdRevenueReport&) override {}
};

TEST_F(AnalyticsDeferralTest, AFailureWhileSendingIsLoggedAndReportedNeverThrownAndLaterEventsStillGo) {
    struct Case {
        const char* name;
        std::string eventName;
        std::function<void()> send;
        std::string causeType;
    };
    ThrowingSecondary throwing;
    // Each case fails at a different stage: converting a number, converting text and calling a
    // service. The last one replaces the secondary service and nothing puts it back, so a case
    // added after it would run with the throwing service too.
    const std::vector<Case> cases = {
        {"an unsigned value beyond the integer range", "big",
         [&] { component.SendEvent("big", "count", uint64_t{1} << 63); }, "std::overflow_error"},
        {"a word that is not text", "input_level_word",
         [&] {
             // A single U+D800 is half of a surrogate pair and stands for no character, so it
             // can't be converted to valid text.
             AndroidIOSAnalyticsManager::LogInputLevelWord(PlayedLevelData{}, 3,
                                                           std::u16string(1, u'\xD800'));
         },
         "std::invalid_argument"},
        {"a failing service", "like_game_pressed",
         [&] {
             // The same crash backend is passed again, so the report of this failure lands in the
             // recorder checked below.
             AnalyticsServices::Configure(
                 {primary, throwing, engineAnalytics, attribution, crashBackend, *store, clock, {}, {}, {}});
             component.SendEvent("like_game_pressed", "like", 1);
         },
         "std::runtime_error"},
    };
    for (const Case& c : cases) {
        // Reports and primary events are cleared for each case, so the count of 1 below belongs to
        // this case alone. The log isn't cleared, but each case has its own event name in the
        // message.
        crashBackend.exceptions.clear();
        primary.events.clear();
        EXPECT_NO_THROW(c.send()) << c.name;
        ASSERT_EQ(crashBackend.exceptions.size(), 1u) << c.name;
        const ExceptionReport& report = crashBackend.exceptions[0];
        EXPECT_EQ(report.message, "Exception while sending " + c.eventName) << c.name;
        ASSERT_EQ(report.causes.size(), 1u) << c.name;
        EXPECT_EQ(report.causes[0].type, c.causeType) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception while sending " + c.eventName)) << c.name;
    }
    // The overflow stopped its event for both services; the failing service did not stop the primary half.
    EXPECT_EQ(primary.events.size(), 1u);
    // The primary list was last emptied before the third case, so its one event is the half that
    // went through although the secondary service threw.
    EXPECT_EQ(primary.events[0].name, "like_game_pressed");
    // This list is never cleared in the loop, so it also shows that the overflowing number was not
    // sent to the secondary service before the failure.
    EXPECT_TRUE(secondary.events.empty());
}

}  // namespace
}  // namespace glyphora::test
