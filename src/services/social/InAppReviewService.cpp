/*
 * Names the review outcomes and keeps the state of one request, which Complete writes and
 * GetResult reads.
 */
#include "services/social/InAppReviewService.h"

#include <stdexcept>
#include <utility>

namespace glyphora {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

const ReviewInfo& ReviewOperation::GetResult() const {
    if (!result) {
        throw std::runtime_error("the review operation holds no review information");
    }
    return *result;
}

// Overwrites all three fields, so a second call replaces the first outcome, and leaving out `info`
// clears an earlier result.
void ReviewOperation::Complete(ReviewErrorCode code, std::optional<ReviewInfo> info) {
    done = true;
    error = code;
    result = std::move(info);
}

}  // namespace glyphora
