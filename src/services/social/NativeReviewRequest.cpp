/*
 * Runs the review flow as one routine made of smaller ones: prepare, wait out what is left of the
 * delay, launch. The two ends meet in the static reviewInfo, which Prepare fills and RequestReview
 * uses up, so their order matters. An error code from either step goes to the crash reporter and
 * the routine still ends normally.
 */
#include "services/social/NativeReviewRequest.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/routine/Waits.h"
#include "engine/time/Clock.h"
#include "platform/analytics/CrashReporterBackend.h"

namespace glyphora {

namespace {

/// Waits until the operation is done; checked once a frame, so an operation done already costs no frame.
Routine WaitFor(std::shared_ptr<ReviewOperation> operation) {
    // The lambda's reference is to the parameter held in this coroutine's own frame, which lives
    // across the suspension; taking the shared_ptr by value also keeps the operation alive while
    // waiting.
    WaitUntil done([&operation] { return operation->IsDone(); });
    co_await done;
}

}  // namespace

void NativeReviewRequest::Configure(NativeReviewRequestBackends backends) {
    // The struct is a copy but its members are references, so these addresses are those of the
    // caller's objects and stay good after this call returns.
    links = Links{&backends.reviewManager, &backends.crashReporter, &backends.clock};
    reviewInfo.reset();
}

const NativeReviewRequest::Links& NativeReviewRequest::Backends() {
    if (!links) {
        throw std::logic_error("NativeReviewRequest used before Configure");
    }
    return *links;
}

Routine NativeReviewRequest::RequestReviewSimple(double delayTime) {
    Backends();  // refuse here, not later inside the routine where the runner would only log it
    return PrepareWaitAndRequest(delayTime);
}

Routine NativeReviewRequest::PrepareWaitAndRequest(double delayTime) {
    const Clock& clock = *Backends().clock;
    const double start = clock.GameTime();
    co_await Prepare();
    // Preparation time counts towards the delay. With delayTime 2, a preparation of 0.5 seconds
    // leaves 1.5 to wait, and one of 3 seconds gives -1, which max turns into 0.
    co_await WaitForSeconds(std::max(0.0, start + delayTime - clock.GameTime()));
    co_await RequestReview();
}

Routine NativeReviewRequest::Prepare() {
    const Links& backends = Backends();
    const std::shared_ptr<ReviewOperation> request = backends.reviewManager->RequestReviewFlow();
    co_await WaitFor(request);
    if (request->Error() != ReviewErrorCode::NoError) {
        backends.crashReporter->Log("Rate preparing request failed: " +
                                    std::string(ReviewErrorCodeName(request->Error())));
        co_return;
    }
    try {
        // An exception here skips the assignment, so reviewInfo stays as it was before this
        // preparation.
        reviewInfo = request->GetResult();
    } catch (const std::exception& error) {
        ExceptionReport report{"Exception", "Rate preparing request failed", "", {}};
        report.causes.push_back({"std::exception", error.what()});
        backends.crashReporter->RecordException(report);
    }
}

Routine NativeReviewRequest::RequestReview() {
    const Links& backends = Backends();
    if (!reviewInfo) {
        co_return;
    }
    const std::shared_ptr<ReviewOperation> launch = backends.reviewManager->LaunchReviewFlow(*reviewInfo);
    co_await WaitFor(launch);
    // Cleared before the error check, so a failed launch uses up the information too and the next
    // request has to prepare again.
    reviewInfo.reset();
    if (launch->Error() != ReviewErrorCode::NoError) {
        backends.crashReporter->Log("Rate request failed: " +
                                    std::string(ReviewErrorCodeName(launch->Error())));
    }
}

}  // namespace glyphora
