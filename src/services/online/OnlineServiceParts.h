#pragma once

namespace glyphora {

class LinkService;
class OnlineDiagnostics;
class PreferenceStore;
class PushService;
struct FirebaseManagersSet;

/// What the online parts of the mobile-services holder are built on; each must outlive the holder.
struct OnlineServiceBackends {
    PushService& push;
    PreferenceStore& store;
    LinkService& links;
    OnlineDiagnostics& diagnostics;
};

/// Fills the holder's slots of FCMManager, FirebaseDBManager and DynamicLinksManager (the holder adds
/// them in its fixed slot order). FirebaseDBManager::Configure must run before the holder initialises.
void AddOnlineServiceParts(FirebaseManagersSet& set, const OnlineServiceBackends& backends);

}  // namespace glyphora
