/*
 * Turns each rating action into an address to open, a report to send, or both. Addresses are read
 * from RCManager at the moment of the call and leave through ShareManager::OpenURL, while reports
 * go to the object set by Configure. The methods that just open something do not touch that
 * object.
 */
#include "services/social/RateHelper.h"

#include <stdexcept>
#include <string>

#include "config/RCManager.h"
#include "services/social/MailText.h"
#include "services/social/ShareManager.h"
#include "services/social/SocialAnalytics.h"
#include "services/social/SocialTexts.h"

namespace glyphora {

void RateHelper::Configure(SocialAnalytics& socialAnalytics) {
    analytics = &socialAnalytics;
}

SocialAnalytics& RateHelper::Analytics() {
    if (analytics == nullptr) {
        throw std::logic_error("RateHelper used before Configure");
    }
    return *analytics;
}

void RateHelper::RequestNativeReview() {
    // Fetched before the page opens, so a missing Configure throws before anything has happened.
    // The report below does not depend on whether the page was handed over.
    SocialAnalytics& reports = Analytics();
    OpenGooglePlayPage();
    reports.LogUserRatedApp("rate dialog");
}

bool RateHelper::WriteEmail() {
    return ShareManager::OpenURL(MailtoAddress(RCManager::GetString("support_email"),
                                               TranslatedTerm("rate email subject"), std::nullopt));
}

void RateHelper::ReportUserRatedApp(std::string_view place) {
    Analytics().LogUserRatedApp(place);
}

bool RateHelper::OpenStore() {
    return OpenGooglePlayPage();
}

bool RateHelper::OpenGooglePlayPage() {
    return ShareManager::OpenURL(RCManager::GetString("google_play_url"));
}

bool RateHelper::OpenAppStorePage() {
    return ShareManager::OpenURL(RCManager::GetString("app_store_url"));
}

}  // namespace glyphora
