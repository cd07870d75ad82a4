/*
 * Checks how the Firebase holder starts its parts: a dependency check runs, its answer comes back
 * through the main-thread dispatcher, and then the crash reporter mark, the initialized event and
 * the parts follow in a fixed order. Fake parts and callbacks write lines into one shared journal,
 * so a comparison of the journal proves both what ran and in which order. The status, the event
 * and the dispatcher are process-wide, so the fixture resets them around each test. Frames have to
 * be run for an answer to arrive, which is why the tests wait with RunUntilAnswered before they
 * look at the journal.
 */
#include "config/FirebaseManagersParent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "config/DependencyCheck.h"
#include "config/FirebasePart.h"
#include "engine/EngineTestSupport.h"
#include "engine/dispatch/MainThreadDispatcher.h"

namespace glyphora {
namespace {

using namespace std::chrono_literals;
using Journal = std::vector<std::string>;

// Stands in for a real service and writes its label and the status it was given, such as "fcm
// Available". The label "throwing" makes Initialize throw instead, before anything is written.
class RecordingPart final : public FirebasePart {
public:
    RecordingPart(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}

    void Initialize(DependencyStatus status) override {
        if (label == "throwing") {
            throw std::runtime_error("the service is broken");
        }
        journal.push_back(label + " " + std::string(DependencyStatusName(status)));
    }

private:
    // Borrowed from the fixture, so the journal has to outlive the nodes that carry these parts.
    Journal& journal;
    std::string label;
};

// Answers at once (through the dispatcher, like every check) with a fixed status.
class FixedDependencyCheck final : public DependencyCheck {
public:
    explicit FixedDependencyCheck(DependencyStatus status) : status(status) {}
    void CheckAndFixDependenciesAsync(Completion completion) override {
        // The status is copied into the closure instead of reached through this, so the answer
        // does not depend on the check still being alive when the dispatcher runs it.
        MainThreadDispatcher::Enqueue([completion, answer = status] { completion(answer); });
    }

private:
    DependencyStatus status;
};

// Puts a dispatcher into the test world, because completions are queued there and run from its
// frames. The statics are reset before the test as well as after it, so neither an earlier test
// nor this one leaks a status or a listener.
class FirebaseManagersParentTest : public test::EngineTest {
protected:
    FirebaseManagersParentTest() {
        FirebaseManagersParent::ResetForTests();
        MainThreadDispatcher::ResetForTests();
        Node& node = world.CreateNode("MainThreadDispatcher");
        world.KeepAcrossScenes(node);
        node.AddBehaviour<MainThreadDispatcher>();
    }
    ~FirebaseManagersParentTest() override {
        FirebaseManagersParent::ResetForTests();
        MainThreadDispatcher::ResetForTests();
    }

    // Returns a factory that the holder calls later with a node. The label is captured by value
    // because it must survive this call, while the journal is reached through the fixture.
    std::function<void(Node&)> Part(std::string label) {
        return [this, label](Node& node) { node.AddBehaviour<RecordingPart>(journal, label); };
    }

    // Builds a complete set that takes ownership of the check. Tests replace single members
    // afterwards to try a throwing or an absent part.
    FirebaseManagersSet AllParts(std::unique_ptr<DependencyCheck> check) {
        FirebaseManagersSet set;
        set.dependencyCheck = std::move(check);
        set.markCrashReporterReady = [this] { journal.push_back("crash reporter ready"); };
        set.fcmManager = Part("fcm");
        set.firebaseDBManager = Part("db");
        set.firebaseAnalyticsManager = Part("analytics");
        set.rcManager = Part("rc");
        set.dynamicLinksManager = Part("links");
        return set;
    }

    // Runs frames until the check has answered; the bound only keeps a broken build from hanging.
    void RunUntilAnswered() {
        // The status is an empty optional until the check answers. With at least 1 ms of sleep per
        // round, the bound allows 20 seconds or more.
        for (int frame = 0; frame < 20000 && !FirebaseManagersParent::GetDependencyStatus(); ++frame) {
            engine.RunFrame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(FirebaseManagersParent::GetDependencyStatus().has_value());
    }
};

TEST_F(FirebaseManagersParentTest, TheCheckAnswersOnTheMainThreadThenTheEventAndThePartsInTheirOrder) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Added before the holder is created, so the event cannot be missed. The thread note is part
    // of the journal line, so an answer on another thread would fail the comparison below.
    FirebaseManagersParent::onFirebaseInitialized.Add([&](FirebaseManagersParent& sender) {
        journal.push_back("initialized by " + sender.GetNode().Name() +
                          (std::this_thread::get_id() == mainThread ? "" : " off the main thread"));
    });
    FirebaseManagersParent& parent = FirebaseManagersParent::InitializeFirebaseManagersSet(
        world, AllParts(std::make_unique<DelayedDependencyCheck>(20ms)));
    EXPECT_TRUE(world.IsKeptAcrossScenes(parent.GetNode()));
    EXPECT_EQ(parent.GetNode().Name(), "FirebaseManagers");

    // A single frame is run well within the 20 ms delay, so nothing may have been started yet.
    engine.RunFrame();
    EXPECT_FALSE(FirebaseManagersParent::GetDependencyStatus().has_value()) << "the check takes its time";
    EXPECT_TRUE(journal.empty());

    RunUntilAnswered();
    EXPECT_EQ(FirebaseManagersParent::GetDependencyStatus(), DependencyStatus::Available);
    // The crash reporter is marked ready before listeners are told, and listeners are told before
    // the first part starts.
    EXPECT_EQ(journal, (Journal{"crash reporter ready", "initialized by FirebaseManagers", "fcm Available",
                                "db Available", "analytics Available", "rc Available", "links Available"}));
}

TEST_F(FirebaseManagersParentTest, EveryPartStartsOncePerProcessWhateverCallsOrHoldersFollow) {
    FirebaseManagersParent& first = FirebaseManagersParent::InitializeFirebaseManagersSet(
        world, AllParts(std::make_unique<DelayedDependencyCheck>(0ms)));
    RunUntilAnswered();
    const Journal afterStart = journal;
    // One line for the crash reporter and five for the parts; no listener was added, so the event
    // leaves no line.
    ASSERT_EQ(afterStart.size(), 6u);

    // Repeats the start on the same holder after it has finished, which must add nothing to the
    // journal.
    first.Initialize();
    // A second holder finds the status known and the parts done: its own parts are not started either.
    FirebaseManagersSet second;
    // This check would answer at once, so a part started by the second holder would show up within
    // the three frames.
    second.dependencyCheck = std::make_unique<FixedDependencyCheck>(DependencyStatus::Available);
    second.rcManager = Part("second rc");
    FirebaseManagersParent::InitializeFirebaseManagersSet(world, std::move(second)).Initialize();
    engine.RunFrames(3);

    EXPECT_EQ(journal, afterStart);
}

TEST_F(FirebaseManagersParentTest, AnUnavailableServiceStillStartsEveryPartButRaisesNothingAndLogsTheStatus) {
    FirebaseManagersParent::onFirebaseInitialized.Add(
        [&](FirebaseManagersParent&) { journal.push_back("raised"); });
    FirebaseManagersParent::InitializeFirebaseManagersSet(
        world, AllParts(std::make_unique<FixedDependencyCheck>(DependencyStatus::UnavailableMissing)));
    RunUntilAnswered();

    EXPECT_EQ(FirebaseManagersParent::GetDependencyStatus(), DependencyStatus::UnavailableMissing);
    // The parts are handed Available even though the check reported UnavailableMissing. The crash
    // reporter mark and the event are what an unavailable service holds back.
    EXPECT_EQ(journal, (Journal{"fcm Available", "db Available", "analytics Available", "rc Available",
                                "links Available"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UnavailableMissing"));
}

TEST_F(FirebaseManagersParentTest, APartThatThrowsIsLoggedAndTheLaterPartsStillStart) {
    FirebaseManagersSet set = AllParts(std::make_unique<FixedDependencyCheck>(DependencyStatus::Available));
    // The two changes cover different gaps: one part throws while it starts, the other has an
    // empty factory. Neither leaves a journal line, and rc and links still follow.
    set.firebaseDBManager = Part("throwing");
    set.firebaseAnalyticsManager = nullptr;
    FirebaseManagersParent::InitializeFirebaseManagersSet(world, std::move(set));
    RunUntilAnswered();

    EXPECT_EQ(journal, (Journal{"crash reporter ready", "fcm Available", "rc Available", "links Available"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the service is broken"));
    // An event without listeners is worth an Info line, not an error.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "nothing listens to onFirebaseInitialized"));
}

TEST_F(FirebaseManagersParentTest, ACheckDestroyedBeforeItAnswersDropsTheAnswer) {
    int answers = 0;
    {
        // With a delay of an hour, leaving the scope has to end the wait at once; a destructor
        // that sat it out would hang the test.
        DelayedDependencyCheck check(std::chrono::hours(1));
        check.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answers; });
    }
    engine.RunFrames(3);
    EXPECT_EQ(answers, 0);
}

TEST_F(FirebaseManagersParentTest, TheImmediateCheckAnswersInTheNextPassAndNotOnceDestroyed) {
    std::vector<DependencyStatus> answers;
    auto kept = std::make_unique<ImmediateDependencyCheck>();
    kept->CheckAndFixDependenciesAsync([&](DependencyStatus status) { answers.push_back(status); });
    {
        // Destroyed before the next frame, so of the two requests only the one on the surviving
        // check may be answered.
        ImmediateDependencyCheck dropped;
        dropped.CheckAndFixDependenciesAsync([&](DependencyStatus status) { answers.push_back(status); });
    }
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    engine.RunFrame();
    EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});
}

TEST_F(FirebaseManagersParentTest, AHolderWithoutACheckIsRefused) {
    EXPECT_THROW(FirebaseManagersParent::InitializeFirebaseManagersSet(world, FirebaseManagersSet{}),
                 std::invalid_argument);
    // The refusal comes before any node is left in the world, so a failed call has nothing to tidy
    // up.
    EXPECT_EQ(world.Find("FirebaseManagers"), nullptr);
}

}  // namespace
}  // namespace glyphora
