/*
 * Reports an activation at Awake and on each return from pause, directly or once the SDK's Init
 * completes.
 */
#include "services/online/FacebookManager.h"

#include "engine/time/ApplicationEvents.h"
#include "platform/online/SocialSdk.h"

namespace glyphora {

void FacebookManager::Awake() {
    ReportActivation();
    pauseSubscription = application.applicationPause.Subscribe([this](bool paused) {
        if (!paused) {
            ReportActivation();
        }
    });
}

void FacebookManager::ReportActivation() {
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // Captures the SDK and not this behaviour, so the callback does not depend on the behaviour
    // still existing.
    sdk.Init([&activated = sdk] { activated.ActivateApp(); });
}

}  // namespace glyphora
