/*
 * Stores one factory per online part in the holder's set; a part is created only when its factory
 * is called with a node.
 */
#include "services/online/OnlineServiceParts.h"

#include "config/FirebaseManagersParent.h"
#include "engine/node/Node.h"
#include "services/online/DynamicLinksManager.h"
#include "services/online/FCMManager.h"
#include "services/online/FirebaseDBManager.h"

namespace glyphora {

void AddOnlineServiceParts(FirebaseManagersSet& set, const OnlineServiceBackends& backends) {
    // Captured by value, since the factory may outlive the caller's struct; the copy refers to the
    // same services.
    set.fcmManager = [backends](Node& node) { node.AddBehaviour<FCMManager>(backends.push, backends.store); };
    set.firebaseDBManager = [](Node& node) { node.AddBehaviour<FirebaseDBManager>(); };
    set.dynamicLinksManager = [backends](Node& node) {
        node.AddBehaviour<DynamicLinksManager>(backends.links, backends.diagnostics);
    };
}

}  // namespace glyphora
