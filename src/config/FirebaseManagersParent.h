#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "config/DependencyCheck.h"
#include "config/DependencyStatus.h"
#include "engine/event/ConcurrentEvent.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Node;
class World;

/// What the mobile-services holder is built from. Each part slot adds that part's behaviour (a
/// FirebasePart) to the holder's node; the slots are added, and later initialised, in the order listed
/// here. An empty slot is a service this build does not have.
struct FirebaseManagersSet {
    /// Must not be null.
    std::unique_ptr<DependencyCheck> dependencyCheck;
    /// Called when the check answered Available, before anything else: the crash reporter may send.
    std::function<void()> markCrashReporterReady;

    std::function<void(Node&)> fcmManager;
    std::function<void(Node&)> firebaseDBManager;
    std::function<void(Node&)> firebaseAnalyticsManager;
    std::function<void(Node&)> rcManager;
    std::function<void(Node&)> dynamicLinksManager;
};

/// The controller of the mobile-services holder, the node "FirebaseManagers" kept across scenes. In the
/// frame the holder first updates it asks the dependency check; when the answer comes back (on the main
/// thread) it keeps the status, and, when the services are Available, marks the crash reporter ready and
/// raises onFirebaseInitialized; then, whatever the answer, it initialises every part. Each part is
/// initialised once per process: later holders, and later calls, find the parts done.
///
/// Main thread only, except onFirebaseInitialized's Add and Remove (any thread).
class FirebaseManagersParent final : public Behaviour {
public:
    static constexpr std::string_view OBJECT_NAME = "FirebaseManagers";

    /// Raised on the main thread when the dependency check answered Available, before the parts are
    /// initialised; the sender is the holder. Subscribers that come later are not called.
    static inline ConcurrentEvent<FirebaseManagersParent&> onFirebaseInitialized;

    /// `dependencyCheck` must not be null (std::invalid_argument).
    FirebaseManagersParent(std::unique_ptr<DependencyCheck> dependencyCheck,
                           std::function<void()> markCrashReporterReady);

    /// Creates the holder node kept across scenes: this controller first, then the parts of `set` in
    /// their order. The node lives until the World ends. A set without a dependency check is refused
    /// (std::invalid_argument) before any node is made.
    static FirebaseManagersParent& InitializeFirebaseManagersSet(World& world, FirebaseManagersSet set);

    /// None until the dependency check has answered (in this process), then its answer.
    static std::optional<DependencyStatus> GetDependencyStatus() { return dependencyStatus; }

    /// Calls Initialize(Available) on every FirebasePart of this node, in the order they were added. Only
    /// the first call in the process does anything. A part that throws is logged; the rest still start.
    void Initialize();

    /// Forgets the status, the initialised parts and every handler of onFirebaseInitialized.
    static void ResetForTests();

protected:
    void Start() override;

private:
    void OnDependencyCheckAnswered(DependencyStatus status);

    std::unique_ptr<DependencyCheck> dependencyCheck;
    std::function<void()> markCrashReporterReady;

    static inline std::optional<DependencyStatus> dependencyStatus;
    static inline bool partsInitialized = false;
};

}  // namespace glyphora
