/*
 * Attaches the analytics component and this part to one node, and later initialises the facade
 * before that component.
 */
#include "services/analytics/FirebaseAnalyticsManager.h"

#include "engine/node/Node.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"

namespace glyphora {

void FirebaseAnalyticsManager::AddTo(Node& holder) {
    holder.AddBehaviour<AndroidIosFirebaseAnalyticsManager>();
    holder.AddBehaviour<FirebaseAnalyticsManager>();
}

// `status` is not consulted, so the facade is initialised whatever the check answered; the
// component is skipped when Instance() gives null.
void FirebaseAnalyticsManager::Initialize(DependencyStatus status) {
    static_cast<void>(status);
    AndroidIOSAnalyticsManager::Initialize();
    if (AndroidIosFirebaseAnalyticsManager* component = AndroidIosFirebaseAnalyticsManager::Instance()) {
        component->Initialize();
    }
}

}  // namespace glyphora
