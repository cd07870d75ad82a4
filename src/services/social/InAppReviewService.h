#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

/// The outcome codes of the in-app review service.
enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

/// The member name ("PlayStoreNotFound").
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

/// What a prepared review flow carries to its launch.
struct ReviewInfo {
    std::string flowId;
};

/// One request to the review service, answered later on the main thread (or at once).
class ReviewOperation {
public:
    bool IsDone() const { return done; }
    /// NoError until done.
    ReviewErrorCode Error() const { return error; }
    /// The prepared flow of a successful flow request. Throws std::runtime_error when there is none to
    /// read (not done, failed, or a launch, which carries none).
    const ReviewInfo& GetResult() const;

    /// Ends the operation (the service).
    void Complete(ReviewErrorCode code, std::optional<ReviewInfo> info = std::nullopt);

private:
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> result;
};

/// The platform's in-app review: a flow is requested (prepared), then launched with what the request
/// gave. Main thread only.
class InAppReviewService {
public:
    virtual ~InAppReviewService() = default;

    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace glyphora
