/*
 * Passes the game's analytics reports on to two managers, by two routes. Reports for the Firebase
 * component look it up through Component on each call and are given up when it returns null; the
 * rest go straight to static functions of AndroidIOSAnalyticsManager, with no check here. Nothing
 * is stored between calls, so a report made while the component is missing is not sent later.
 */
#include "app/GamePorts.h"

#include <string>

#include "engine/log/Log.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"

namespace glyphora {
namespace {

// Logs the warning itself when it returns null, so a caller needs just the if around its report.
// The event text is a label for that warning and is not sent from here.
AndroidIosFirebaseAnalyticsManager* Component(std::string_view event) {
    AndroidIosFirebaseAnalyticsManager* component = AndroidIosFirebaseAnalyticsManager::Instance();
    if (component == nullptr) {
        Log::Warning("No analytics component: " + std::string(event) + " is dropped");
    }
    return component;
}

}  // namespace

void RemoteConfigAnalyticsPort::LogUndedAB(std::string_view key, std::string_view value,
                                           std::string_view cachedString, float cachedFloat,
                                           int32_t cachedInt) {
    if (AndroidIosFirebaseAnalyticsManager* component = Component("ab report")) {
        component->LogUndedAB(key, value, cachedString, cachedFloat, cachedInt);
    }
}

void DeviceAnalyticsPort::SetUserProperty(std::string_view name, std::string_view value) {
    AndroidIOSAnalyticsManager::SetUserProperty(name, value);
}

void DeviceAnalyticsPort::LogBatteryStatus(double initLevel, double endLevel) {
    AndroidIOSAnalyticsManager::LogBatteryStatus(initLevel, endLevel);
}

void SocialAnalyticsPort::LogSharePack(std::string_view packId) {
    if (AndroidIosFirebaseAnalyticsManager* component = Component("share")) {
        component->LogSharePack(packId);
    }
}

void SocialAnalyticsPort::LogShare(std::string_view contentType, std::string_view itemId) {
    if (AndroidIosFirebaseAnalyticsManager* component = Component("share")) {
        component->LogShare(contentType, itemId);
    }
}

void SocialAnalyticsPort::RateHit(int32_t location) {
    if (AndroidIosFirebaseAnalyticsManager* component = Component("rate")) {
        // The component takes the location as text: 3 goes out as "3".
        component->RateHit(std::to_string(location));
    }
}

void SocialAnalyticsPort::LogUserRatedApp(std::string_view place) {
    AndroidIOSAnalyticsManager::LogUserRatedApp(place);
}

void SocialAnalyticsPort::LogLikeGamePressed(bool like) {
    if (AndroidIosFirebaseAnalyticsManager* component = Component("like_game_pressed")) {
        // The flag is sent as 1 or 0, so both answers produce an event.
        component->SendEvent("like_game_pressed", "like", int32_t{like ? 1 : 0});
    }
}

}  // namespace glyphora
