/*
 * Gives both review steps operations that are already complete when returned.
 */
#include "services/social/LocalReviewService.h"

#include "platform/os/AddressOpener.h"

namespace glyphora {

std::shared_ptr<ReviewOperation> LocalReviewService::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    // The ReviewInfo must be present, or GetResult would throw despite NoError.
    operation->Complete(ReviewErrorCode::NoError, ReviewInfo{"store-page"});
    return operation;
}

std::shared_ptr<ReviewOperation> LocalReviewService::LaunchReviewFlow(const ReviewInfo& /*info*/) {
    auto operation = std::make_shared<ReviewOperation>();
    // The address is fetched at this moment, and the opener's answer alone picks the code.
    operation->Complete(opener.Open(storeAddress()) ? ReviewErrorCode::NoError
                                                    : ReviewErrorCode::ErrorLaunchingFlow);
    return operation;
}

}  // namespace glyphora
