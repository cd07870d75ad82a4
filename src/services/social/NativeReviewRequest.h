#pragma once

#include <optional>

#include "engine/routine/Routine.h"
#include "services/social/InAppReviewService.h"

namespace glyphora {

class Clock;
class CrashReporterBackend;

/// What NativeReviewRequest works on; all must outlive its use.
struct NativeReviewRequestBackends {
    /// The review manager: handed in rather than made at each request.
    InAppReviewService& reviewManager;
    CrashReporterBackend& crashReporter;
    /// The clock of the routine's runner: its game time measures the delay.
    const Clock& clock;
};

/// The in-app review flow: prepare a review, let at least a given time pass, then show it. Failures go
/// to the crash reporter and the game goes on.
///
/// Static, main thread only. Configure must run first (std::logic_error otherwise).
class NativeReviewRequest {
public:
    /// Installs the backends and forgets any prepared review.
    static void Configure(NativeReviewRequestBackends backends);

    /// A routine: notes the game time, prepares (asks for a review flow and waits for it; on success
    /// keeps the review information, on an error code logs "Rate preparing request failed: " + the
    /// code's name to the crash reporter, and when the result cannot be read records the non-fatal
    /// "Rate preparing request failed" with its cause), waits max(0, start + delayTime − now) game
    /// seconds, then requests the review (launches the flow with the kept information and waits; clears
    /// it; on an error code logs "Rate request failed: " + the code's name). Nothing prepared, nothing
    /// launched.
    static Routine RequestReviewSimple(double delayTime);

    /// Whether review information is kept (between a successful preparation and its launch).
    static bool HasPreparedReview() { return reviewInfo.has_value(); }

private:
    struct Links {
        InAppReviewService* reviewManager;
        CrashReporterBackend* crashReporter;
        const Clock* clock;
    };
    static const Links& Backends();
    static Routine Prepare();
    static Routine RequestReview();
    static Routine PrepareWaitAndRequest(double delayTime);

    static inline std::optional<Links> links;
    static inline std::optional<ReviewInfo> reviewInfo;
};

}  // namespace glyphora
