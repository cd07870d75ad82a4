/*
 * Drives the routine of NativeReviewRequest that prepares a review, waits out a delay and launches
 * it. Two tests use the local review service, which opens a store page through a recording opener;
 * the others use a scripted service whose preparation the test completes by hand. Frames are
 * counted exactly, because the tests pin down when the launch happens as well as whether it does.
 * Failures are read from the recording crash reporter, which keeps log lines apart from
 * exceptions.
 */
#include "services/social/NativeReviewRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/RCManager.h"
#include "engine/EngineTestSupport.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/os/AddressOpener.h"
#include "services/ServicesTestSupport.h"
#include "services/social/LocalReviewService.h"

namespace glyphora::test {
namespace {

/// A review service whose flow request the test answers when it likes.
class ScriptedReviewService final : public InAppReviewService {
public:
    // Hands out an operation that is still open and keeps a share of it in `request`, so the test
    // can complete it later, after any number of frames.
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        calls.push_back("request");
        request = std::make_shared<ReviewOperation>();
        return request;
    }
    // Unlike the request, the launch is already complete when it is returned, with `launchError`
    // as its result. The flow id goes into the call line to show which prepared review was
    // launched.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
        calls.push_back("launch " + info.flowId);
        auto launch = std::make_shared<ReviewOperation>();
        launch->Complete(launchError);
        return launch;
    }

    std::vector<std::string> calls;
    std::shared_ptr<ReviewOperation> request;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
};

class NativeReviewRequestTest : public ServicesTest {
protected:
    void Use(InAppReviewService& service) { NativeReviewRequest::Configure({service, crashReporter, clock}); }
    // Starting the routine runs it up to its first wait, so the preparation has been requested
    // when this returns; tests use `service.request` right away without running a frame.
    RoutineHandle Request(double delay) {
        return host.StartRoutine(NativeReviewRequest::RequestReviewSimple(delay));
    }

    RecordingAddressOpener opener;
    RecordingCrashReporter crashReporter;
    Host& host = engine.GetWorld().CreateNode("Review").AddBehaviour<Host>();
};

TEST_F(NativeReviewRequestTest, TheLocalReviewOpensTheStorePageOnceTheDelayHasPassed) {
    ServeAndFetch(R"({"google_play_url": "https://server.example/play"})");
    LocalReviewService service(opener, [] { return RCManager::GetString("google_play_url"); });
    Use(service);

    const RoutineHandle review = Request(2.0);
    EXPECT_TRUE(NativeReviewRequest::HasPreparedReview());
    // The 2.0 second delay ends on frame 120, that is, at 1/60 second a frame. After 119 frames
    // the page must still be closed, and the single frame below opens it.
    engine.RunFrames(119);
    EXPECT_TRUE(opener.opened.empty());

    engine.RunFrame();

    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://server.example/play"});
    // The launch uses up the prepared review, so another request would have to prepare its own.
    EXPECT_FALSE(NativeReviewRequest::HasPreparedReview());
    EXPECT_FALSE(host.IsRoutineRunning(review));
    EXPECT_TRUE(crashReporter.logs.empty());
}

TEST_F(NativeReviewRequestTest, AStorePageTheOpenerRefusesIsAFailedLaunch) {
    // The opener refuses this address, so it is absent from `opened`, and the refusal comes back
    // as the launch error ErrorLaunchingFlow.
    ServeAndFetch(R"({"google_play_url": "market://details?id=glyphora"})");
    LocalReviewService service(opener, [] { return RCManager::GetString("google_play_url"); });
    Use(service);

    Request(0.0);
    engine.RunFrames(2);

    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(crashReporter.logs, std::vector<std::string>{"Rate request failed: ErrorLaunchingFlow"});
}

TEST_F(NativeReviewRequestTest, ASlowPreparationLongerThanTheDelayLaunchesOneFrameAfterIt) {
    ScriptedReviewService service;
    Use(service);
    Request(1.0);

    // At 1/60 second a frame this is 3 seconds, well past the 1.0 second delay, yet nothing
    // launches while the preparation is open.
    engine.RunFrames(180);
    EXPECT_EQ(service.calls, std::vector<std::string>{"request"});
    service.request->Complete(ReviewErrorCode::NoError, ReviewInfo{"flow-7"});
    engine.RunFrame();
    // The first frame after the completion only ends the wait for the preparation; the launch
    // follows on the second.
    EXPECT_EQ(service.calls, std::vector<std::string>{"request"});
    engine.RunFrame();

    EXPECT_EQ(service.calls, (std::vector<std::string>{"request", "launch flow-7"}));
}

TEST_F(NativeReviewRequestTest, APreparationErrorIsLoggedAndNothingIsLaunched) {
    ScriptedReviewService service;
    Use(service);
    Request(0.0);

    // An error code from the preparation ends in a log line, not an exception, and the five frames
    // give a wrong launch time to show itself.
    service.request->Complete(ReviewErrorCode::PlayStoreNotFound);
    engine.RunFrames(5);

    EXPECT_EQ(service.calls, std::vector<std::string>{"request"});
    EXPECT_EQ(crashReporter.logs,
              std::vector<std::string>{"Rate preparing request failed: PlayStoreNotFound"});
    EXPECT_TRUE(crashReporter.exceptions.empty());
}

TEST_F(NativeReviewRequestTest, AnUnreadablePreparationIsReportedWithItsCause) {
    ScriptedReviewService service;
    Use(service);
    Request(0.0);

    // Success without a ReviewInfo is a case of its own: it is reported as an exception whose
    // cause names the absent information, instead of as a log line.
    service.request->Complete(ReviewErrorCode::NoError, std::nullopt);
    engine.RunFrames(5);

    EXPECT_EQ(service.calls, std::vector<std::string>{"request"});
    // ASSERT rather than EXPECT, because the lines below index element 0 and must not run on an
    // empty vector.
    ASSERT_EQ(crashReporter.exceptions.size(), 1u);
    EXPECT_EQ(crashReporter.exceptions[0].message, "Rate preparing request failed");
    ASSERT_EQ(crashReporter.exceptions[0].causes.size(), 1u);
    EXPECT_EQ(crashReporter.exceptions[0].causes[0].message,
              "the review operation holds no review information");
}

}  // namespace
}  // namespace glyphora::test
