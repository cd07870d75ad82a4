/*
 * Runs the start of the mobile services: Start asks the dependency check, the answer arrives in
 * OnDependencyCheckAnswered, and Initialize then starts the FirebasePart behaviours found on the
 * same node. The status and the done flag are static, so holders share them and a later one
 * neither asks again nor restarts the parts.
 */
#include "config/FirebaseManagersParent.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/FirebasePart.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"

namespace glyphora {
namespace {

constexpr const char* CHECK_MISSING = "The mobile-services holder needs a dependency check";

}  // namespace

FirebaseManagersParent::FirebaseManagersParent(std::unique_ptr<DependencyCheck> dependencyCheck,
                                               std::function<void()> markCrashReporterReady)
    : dependencyCheck(std::move(dependencyCheck)), markCrashReporterReady(std::move(markCrashReporterReady)) {
    // Tests the member, because the parameter of the same name has been moved from and is null by
    // now.
    if (!this->dependencyCheck) {
        throw std::invalid_argument(CHECK_MISSING);
    }
}

FirebaseManagersParent& FirebaseManagersParent::InitializeFirebaseManagersSet(World& world,
                                                                              FirebaseManagersSet set) {
    if (!set.dependencyCheck) {
        // Refused before the node exists, so no empty holder is left behind.
        throw std::invalid_argument(CHECK_MISSING);
    }
    Node& node = world.CreateNode(std::string(OBJECT_NAME));
    world.KeepAcrossScenes(node);
    auto& parent = node.AddBehaviour<FirebaseManagersParent>(std::move(set.dependencyCheck),
                                                             std::move(set.markCrashReporterReady));
    // Goes through the slots in the order in which the parts must start, since Initialize follows
    // the order of the node's behaviours.
    for (const auto* addPart : {&set.fcmManager, &set.firebaseDBManager, &set.firebaseAnalyticsManager,
                                &set.rcManager, &set.dynamicLinksManager}) {
        if (*addPart) {
            (*addPart)(node);
        }
    }
    return parent;
}

void FirebaseManagersParent::Start() {
    // An earlier holder already has the answer, so the check and the event are skipped.
    if (dependencyStatus) {
        Initialize();
        return;
    }
    // The callback holds a Ref and not a bare this, so an answer that comes after the holder is
    // gone does nothing.
    dependencyCheck->CheckAndFixDependenciesAsync(
        [self = Ref<FirebaseManagersParent>(*this)](DependencyStatus status) {
            if (FirebaseManagersParent* parent = self.Get()) {
                parent->OnDependencyCheckAnswered(status);
            }
        });
}

void FirebaseManagersParent::OnDependencyCheckAnswered(DependencyStatus status) {
    // Stored first, so that event handlers and parts can already read it through
    // GetDependencyStatus.
    dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        Initialize();
        Log::Error("Could not resolve all Firebase dependencies: " +
                   std::string(DependencyStatusName(status)));
        return;
    }
    // Comes before the event, so handlers run with the crash reporter already marked ready.
    if (markCrashReporterReady) {
        markCrashReporterReady();
    }
    if (onFirebaseInitialized.Raise(*this) == 0) {
        Log::Info("Firebase is ready; nothing listens to onFirebaseInitialized");
    }
    Initialize();
}

void FirebaseManagersParent::Initialize() {
    if (partsInitialized) {
        return;
    }
    // Set before the parts run, so a part that calls back into Initialize returns at once instead
    // of starting them twice. It also means a part that throws is not tried again.
    partsInitialized = true;
    // Collected first: behaviours added by a part's Initialize are not parts of this start.
    std::vector<FirebasePart*> parts;
    const Node& node = GetNode();
    for (std::size_t i = 0; i < node.BehaviourCount(); ++i) {
        if (auto* part = dynamic_cast<FirebasePart*>(&node.BehaviourAt(i))) {
            parts.push_back(part);
        }
    }
    for (FirebasePart* part : parts) {
        // Caught for each part separately, so one failure does not stop those after it.
        try {
            part->Initialize(DependencyStatus::Available);
        } catch (const std::exception& error) {
            Log::Error(std::string("A mobile-services part failed to initialise: ") + error.what());
        } catch (...) {
            Log::Error("A mobile-services part failed to initialise with an unknown error");
        }
    }
}

// Clears the shared state, so the next holder to start asks its check again.
void FirebaseManagersParent::ResetForTests() {
    dependencyStatus.reset();
    partsInitialized = false;
    onFirebaseInitialized.Clear();
}

}  // namespace glyphora
