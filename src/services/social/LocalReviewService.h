#pragma once

#include <functional>
#include <string>

#include "services/social/InAppReviewService.h"

namespace glyphora {

class AddressOpener;

/// The desktop's review service: there is no review dialog outside the phone stores, so a launched flow
/// opens the store page through the address opener (a recording opener keeps the request instead).
/// Both operations answer at once: a flow request always succeeds, a launch fails with
/// ErrorLaunchingFlow when the opener refused the address.
class LocalReviewService final : public InAppReviewService {
public:
    /// `opener` must outlive the service; `storeAddress` is asked at each launch (the composition root
    /// hands in the remote "google_play_url").
    LocalReviewService(AddressOpener& opener, std::function<std::string()> storeAddress)
        : opener(opener), storeAddress(std::move(storeAddress)) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    AddressOpener& opener;
    std::function<std::string()> storeAddress;
};

}  // namespace glyphora
