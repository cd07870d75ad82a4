#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "config/FirebasePart.h"
#include "platform/online/RealtimeDatabase.h"
#include "services/online/OnlineTask.h"

namespace glyphora {

class Clock;
class OnlineDiagnostics;

/// What FirebaseDBManager works on; each must outlive its use (the composition root owns them).
struct FirebaseDBBackends {
    RealtimeDatabase& database;
    OnlineDiagnostics& diagnostics;
    /// Real time (RealTimeSinceStart) measures the time limits, whatever the game's time scale.
    const Clock& clock;
};

/// The game's gateway to the realtime database: the push-token record and four general operations
/// with time limits. The operations are static; the instance is the mobile-services part that
/// switches the store on, and its Update ends the operations whose time is up (so a limit is kept to
/// within a frame). A timed-out write is not cancelled: its data may still land, but its callbacks
/// are not called again. Callbacks and results come on the main thread (the database's Poll).
///
/// Static, main thread only. Configure must have run before anything else (std::logic_error).
class FirebaseDBManager final : public FirebasePart {
public:
    static constexpr double SAVE_PROGRESS_TIMEOUT = 2.0;
    static constexpr double PUSH_STRING_TIMEOUT = 4.0;
    static constexpr double PULL_STRING_TIMEOUT = 2.0;
    static constexpr double PULL_DATA_TIMEOUT = 4.0;

    using Callback = std::function<void()>;
    using Done = std::monostate;

    /// Installs the backends and forgets every earlier state (Inited, operations under way).
    static void Configure(FirebaseDBBackends backends);
    /// True once Initialize ran with the realtime database switched on in the settings asset.
    static bool Inited();

    /// Switches the store on when the settings asset's useRealtimeDatabase is true.
    void Initialize(DependencyStatus status) override;

    /// Writes `token` at "/FCMTokens/{user id}/token" of the authenticated account; does nothing while
    /// none is. A cancelled or failed write is reported to the crash reporter. A user id that is not one
    /// database key (it would address another node) is reported and nothing is written.
    static void SetUserPushToken(const std::string& token);

    /// Merges `value` into the node at `path`, racing a 2 s limit: the limit first → onFail, and the
    /// task fails with "Timeout while SaveProgress"; cancelled → onFail, "Progress saving canceled" to
    /// the crash reporter; failed → onFail, "Progress saving faulted" with the cause; succeeded →
    /// onSuccess. Only the first of these counts. Either callback may be empty.
    static OnlineTask<Done> SaveProgress(const std::map<std::string, nlohmann::json>& value,
                                         std::string_view path, Callback onSuccess, Callback onFail);
    /// Sets the text node at `path`, racing 4 s, with the messages "Timeout while PushString",
    /// "PushString canceled" and "PushString faulted".
    static OnlineTask<Done> PushString(const std::string& value, std::string_view path, Callback onFail);
    /// None at once while no account is authenticated. Otherwise the node's value as text (a text node's
    /// text, other values as compact JSON, "" for no value or a failed read) within 2 s, else the task
    /// fails with "Timeout while PullString"; a cancelled read fails it with "PullString canceled".
    static std::optional<OnlineTask<std::string>> PullString(std::string_view path);
    /// None at once while no account is authenticated. Otherwise the snapshot within 4 s, else the task
    /// fails with "Timeout while PullDataFromRTDB"; a failed or cancelled read fails it too.
    static std::optional<OnlineTask<DataSnapshot>> PullDataFromRTDB(std::string_view path);

    /// Ends the operations whose limit has passed. The instance calls it every frame.
    static void CheckTimeLimits();

    /// Forgets the backends, Inited and the operations under way (tests).
    static void ResetForTests();

protected:
    void Update() override { CheckTimeLimits(); }
};

}  // namespace glyphora
