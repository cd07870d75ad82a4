/*
 * Checks the static reads and writes of FirebaseDBManager against a local database whose latency
 * and cancellation the tests control. A call returns a task, and the outcome shows in three
 * places: the task, the counted callbacks and the recorded exceptions. Time limits run on the
 * engine's clock, which is moved by hand, while real completions are awaited by pumping. Reads and
 * push tokens need a signed-in account; SaveProgress and PushString do not.
 */
#include "services/online/FirebaseDBManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "services/online/OnlineTestSupport.h"

namespace glyphora {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

class FirebaseDBManagerTest : public test::OnlineServicesTest {
protected:
    // `part` is initialised before this body runs, although it is declared below, so the store is
    // ready in every test.
    FirebaseDBManagerTest() { part.Initialize(DependencyStatus::Available); }

    FirebaseDBManager& part = holder.AddBehaviour<FirebaseDBManager>();
    int successes = 0;
    int failures = 0;
    FirebaseDBManager::Callback onSuccess = [this] { ++successes; };
    FirebaseDBManager::Callback onFail = [this] { ++failures; };
};

TEST_F(FirebaseDBManagerTest, ASaveProgressSlowerThanTwoSecondsFailsWithItsMessageAndNeverCallsSuccess) {
    // The limit passes on the hand-moved clock, so the write is still pending when the two seconds
    // are over, even with one second of latency.
    database->SetLatency(1000ms);
    const auto task = FirebaseDBManager::SaveProgress({{"level", 7}}, "/progress/p1", onSuccess, onFail);

    clock.AdvanceRealTime(1.9);
    engine.RunFrame();
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(failures, 0);
    // 1.9 + 0.1 reaches the limit of 2.0 even without the time the frames add.
    clock.AdvanceRealTime(0.1);
    engine.RunFrame();
    EXPECT_EQ(failures, 1);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.Error(), "Timeout while SaveProgress");

    // The write was not cancelled: its data lands (the read queues behind it), and no callback runs again.
    database->SetLatency(0ms);
    EXPECT_EQ(Read("/progress/p1"), json({{"level", 7}}));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(diagnostics.exceptions.empty());
}

TEST_F(FirebaseDBManagerTest, EveryOperationKeepsItsOwnTimeLimit) {
    SignInAnonymously();  // the reads need an account
    // Each probe answers none while its task is pending, else its error ("" for none).
    using Probe = std::function<std::optional<std::string>()>;
    // Wraps tasks of different result types in one function type, so that all four fit into the
    // table below. Each probe keeps its own copy of the task.
    const auto probe = [](auto task) -> Probe {
        return [task] { return task.IsDone() ? task.Error().value_or("") : std::optional<std::string>(); };
    };
    database->SetLatency(10s);
    // Filling the table starts all four operations, so their limits begin together, just before
    // `start` is taken. The latency of ten seconds keeps them from finishing on their own.
    const struct {
        const char* name;
        double limit;
        const char* message;
        Probe probe;
    } limits[] = {
        {"SaveProgress", 2.0, "Timeout while SaveProgress",
         probe(FirebaseDBManager::SaveProgress({{"a", 1}}, "/x", onSuccess, onFail))},
        {"PushString", 4.0, "Timeout while PushString",
         probe(FirebaseDBManager::PushString("t", "/y", onFail))},
        {"PullString", 2.0, "Timeout while PullString", probe(FirebaseDBManager::PullString("/x").value())},
        {"PullDataFromRTDB", 4.0, "Timeout while PullDataFromRTDB",
         probe(FirebaseDBManager::PullDataFromRTDB("/x").value())},
    };
    const double start = clock.RealTimeSinceStart();
    // Each mark lies 0.05 s to one side of a limit. At 2.05 SaveProgress and PullString have
    // failed while the other two are pending; at 4.05 all have failed.
    for (const double mark : {1.95, 2.05, 3.95, 4.05}) {
        // RunFrame adds one fixed delta itself, so that is left out here and the frame lands
        // exactly on the mark: at first the step is 1.95 minus the delta.
        clock.AdvanceRealTime(start + mark - clock.RealTimeSinceStart() - clock.FixedDelta());
        engine.RunFrame();
        for (const auto& limit : limits) {
            if (mark < limit.limit) {
                EXPECT_EQ(limit.probe(), std::nullopt) << limit.name << " at " << mark;
            } else {
                EXPECT_EQ(limit.probe(), limit.message) << limit.name << " at " << mark;
            }
        }
    }
    EXPECT_EQ(failures, 2) << "SaveProgress and PushString call onFail at their limits";
    // Ends the operations that are still open behind their expired tasks.
    database->CancelPending();
    engine.RunFrame();
    EXPECT_EQ(failures, 2) << "a late completion changes nothing";
    EXPECT_TRUE(diagnostics.exceptions.empty());
}

TEST_F(FirebaseDBManagerTest, EachEndOfAWriteCallsOneCallbackAndReportsWhatWentWrong) {
    // The three ways a write can end within its limit. The doubled slash in the second path makes
    // the write fault, and only that case has an underlying cause to report.
    const struct {
        const char* name;
        const char* path;
        bool cancel;
        int successes;
        int failures;
        const char* report;
        bool withCause;
    } cases[] = {
        {"succeeded", "/progress/p2", false, 1, 0, nullptr, false},
        {"faulted", "/progress//p2", false, 0, 1, "Progress saving faulted", true},
        {"canceled", "/progress/p2", true, 0, 1, "Progress saving canceled", false},
    };
    for (const auto& testCase : cases) {
        successes = failures = 0;
        diagnostics.exceptions.clear();
        // The case to be cancelled needs a write that is still pending when CancelPending is
        // called; the others should finish at once.
        database->SetLatency(testCase.cancel ? 10s : 0ms);
        const auto task = FirebaseDBManager::SaveProgress({{"stars", 3}}, testCase.path, onSuccess, onFail);
        if (testCase.cancel) {
            database->CancelPending();
        }
        ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); })) << testCase.name;
        // Even a failed write leaves its task unfaulted: the failure shows in onFail and the
        // diagnostics. Only running over the time limit faults the task.
        EXPECT_FALSE(task.IsFaulted()) << testCase.name;
        EXPECT_EQ(successes, testCase.successes) << testCase.name;
        EXPECT_EQ(failures, testCase.failures) << testCase.name;
        if (testCase.report == nullptr) {
            EXPECT_TRUE(diagnostics.exceptions.empty()) << testCase.name;
            continue;
        }
        ASSERT_EQ(diagnostics.exceptions.size(), 1u) << testCase.name;
        EXPECT_EQ(diagnostics.exceptions[0].message, testCase.report);
        EXPECT_EQ(diagnostics.exceptions[0].causes.size(), testCase.withCause ? 1u : 0u) << testCase.name;
    }
    // The last case left ten seconds of latency, which would hold up this read.
    database->SetLatency(0ms);
    EXPECT_EQ(Read("/progress/p2/stars"), json(3));
}

TEST_F(FirebaseDBManagerTest, ReadsNeedAnAccountAndGiveTheNodeAsText) {
    // Without an account a read gives no task at all, rather than one that fails later.
    EXPECT_FALSE(FirebaseDBManager::PullString("/texts/a").has_value());
    EXPECT_FALSE(FirebaseDBManager::PullDataFromRTDB("/texts").has_value());

    SignInAnonymously();
    FirebaseDBManager::PushString("hello", "/texts/a", onFail);
    // Saving to the parent merges: "a" from the line before survives next to "n", as the snapshot
    // below shows. An empty success callback is accepted.
    FirebaseDBManager::SaveProgress({{"n", 5}}, "/texts", {}, onFail);
    const struct {
        const char* path;
        const char* text;
    } cases[] = {{"/texts/a", "hello"}, {"/texts/n", "5"}, {"/texts/none", ""}};
    // A string comes back without quotes, a number as its digits, and a node that does not exist
    // as the empty text.
    for (const auto& [path, text] : cases) {
        const auto task = FirebaseDBManager::PullString(path).value();
        ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); })) << path;
        EXPECT_EQ(task.Value(), text) << path;
    }
    const auto snapshot = FirebaseDBManager::PullDataFromRTDB("/texts").value();
    ASSERT_TRUE(PumpUntil([&] { return snapshot.IsDone(); }));
    EXPECT_EQ(snapshot.Value().value, json({{"a", "hello"}, {"n", 5}}));
    EXPECT_EQ(failures, 0);
}

TEST_F(FirebaseDBManagerTest, TheStoreStaysOffWhenTheSettingsSwitchItOff) {
    EXPECT_TRUE(FirebaseDBManager::Inited());
    FirebaseDBManager::Configure({*database, diagnostics, clock});
    // The settings must be written before Initialize, whose outcome depends on them. The store was
    // on until then, through the fixture's constructor.
    WriteSettings(false);
    part.Initialize(DependencyStatus::Available);
    EXPECT_FALSE(FirebaseDBManager::Inited());
}

TEST_F(FirebaseDBManagerTest, APushTokenIsWrittenOnlyForAnAuthenticatedAccount) {
    // Nobody is signed in yet, so there is no account id to store this token under.
    FirebaseDBManager::SetUserPushToken("token-before");
    const std::string userId = SignInAnonymously();
    FirebaseDBManager::SetUserPushToken("token-after");
    EXPECT_EQ(Read("/FCMTokens"), json({{userId, {{"token", "token-after"}}}}));
}

}  // namespace
}  // namespace glyphora
