#pragma once

#include "config/FirebasePart.h"

namespace glyphora {

class Node;

/// The analytics part of the mobile-services holder: once the services' check has answered it
/// initialises the facade (AndroidIOSAnalyticsManager) and the analytics component of its node.
/// Needs AnalyticsServices configured. Main thread only.
class FirebaseAnalyticsManager final : public FirebasePart {
public:
    /// Adds the analytics component (AndroidIosFirebaseAnalyticsManager) and this part to `holder`:
    /// the holder's analytics slot.
    static void AddTo(Node& holder);

    void Initialize(DependencyStatus status) override;
};

}  // namespace glyphora
