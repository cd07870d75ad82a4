#pragma once

#include <string_view>

namespace glyphora {

class SocialAnalytics;

/// The rating actions of the rating dialog and the shop: the store page, the review request and the
/// mail to support, with links and the support address from remote configuration ("google_play_url",
/// "app_store_url", "support_email"). Opens through ShareManager::OpenURL, which must be configured.
///
/// Static, main thread only. Configure must run first (std::logic_error otherwise).
class RateHelper {
public:
    /// `analytics` must outlive the use of RateHelper.
    static void Configure(SocialAnalytics& analytics);

    /// Opens the store page and reports "user_rated_app" from "rate dialog". The desktop has no review
    /// dialog of its own, so the store page is the review.
    static void RequestNativeReview();
    /// Opens "mailto:" + the remote "support_email" + "?subject=" + the escaped translation of "rate
    /// email subject", without a body.
    static bool WriteEmail();
    /// OpenGooglePlayPage.
    static bool OpenStore();
    /// Reports "user_rated_app" from `place` ("shop").
    static void ReportUserRatedApp(std::string_view place);
    /// Opens the remote "google_play_url"; whether it was handed over.
    static bool OpenGooglePlayPage();
    /// Opens the remote "app_store_url".
    static bool OpenAppStorePage();

private:
    static SocialAnalytics& Analytics();

    static inline SocialAnalytics* analytics = nullptr;
};

}  // namespace glyphora
