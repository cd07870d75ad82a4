/*
 * Turns the database's callbacks into tasks that also end when a time limit passes. Progress
 * saves, string pushes and both pulls register a Race, and its settled flag lets either the
 * database's completion or CheckTimeLimits decide, while the latecomer does nothing.
 * CheckTimeLimits has to be called repeatedly, because no other code here expires a race or prunes
 * settled ones. The push token is written without a race: its outcome is only reported.
 */
#include "services/online/FirebaseDBManager.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "config/KVSettings.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "platform/online/DatabasePath.h"
#include "services/online/AuthenticateManager.h"
#include "services/online/OnlineDiagnostics.h"

namespace glyphora {
namespace {

constexpr std::string_view DATABASE_CAUSE = "DatabaseException";

/// An operation racing its limit: whichever of its completion and its limit comes first settles it.
struct Race {
    // A point on the RealTimeSinceStart scale, not a duration: started at 12.0 with a limit of
    // 5.0, it is 17.0.
    double deadline = 0.0;
    bool settled = false;
    std::function<void()> expire;
};

struct DBState {
    std::optional<FirebaseDBBackends> backends;
    bool inited = false;
    // Shared with the completion callbacks, so one that arrives after its race was pruned here can
    // still read the settled flag.
    std::vector<std::shared_ptr<Race>> races;
};

DBState& State() {
    static DBState state;
    return state;
}

const FirebaseDBBackends& Backends() {
    if (!State().backends) {
        throw std::logic_error("FirebaseDBManager used before Configure");
    }
    return *State().backends;
}

void Report(std::string_view message, const DatabaseResult& result) {
    // Only a failure has its error text passed on; a cancellation is reported with an empty one.
    const bool faulted = result.outcome == DatabaseOutcome::Failed;
    Backends().diagnostics.LogException(
        OnlineDiagnostics::NonFatal(message, DATABASE_CAUSE, faulted ? std::string_view(result.error) : ""));
}

std::shared_ptr<Race> StartRace(double limit, std::function<void()> expire) {
    auto race = std::make_shared<Race>();
    race->deadline = Backends().clock.RealTimeSinceStart() + limit;
    race->expire = std::move(expire);
    State().races.push_back(race);
    return race;
}

/// True once for the first of completion and limit; the completion calls it.
bool Settle(Race& race) {
    // The exchange returns the old flag and sets it in one step: the first call sees false and
    // wins, a later one sees true and loses.
    return !std::exchange(race.settled, true);
}

struct WriteMessages {
    std::string_view timeout;
    std::string_view cancelled;
    std::string_view faulted;
};

/// The race of a write: `write` starts it with the completion to hand to the database.
OnlineTask<FirebaseDBManager::Done> RaceWrite(
    double limit, const WriteMessages& messages, FirebaseDBManager::Callback onSuccess,
    FirebaseDBManager::Callback onFail, const std::function<void(RealtimeDatabase::WriteCompletion)>& write) {
    OnlinePromise<FirebaseDBManager::Done> promise;
    // Shared because the expiry and the completion both need it; as only one of them wins the
    // race, it runs at most once.
    auto fail = std::make_shared<FirebaseDBManager::Callback>(std::move(onFail));
    const auto callFail = [fail] {
        // Calling an empty std::function throws, so a caller may leave the callback out.
        if (*fail) {
            (*fail)();
        }
    };
    // Registered before the write starts, so a completion that comes back immediately already has
    // a race to settle. The message is copied into a string because the expiry outlives this call.
    const std::shared_ptr<Race> race =
        StartRace(limit, [promise, callFail, timeout = std::string(messages.timeout)]() mutable {
            callFail();
            promise.Fail(timeout);
        });
    write([race, promise, callFail, onSuccess = std::move(onSuccess),
           cancelled = std::string(messages.cancelled),
           faulted = std::string(messages.faulted)](const DatabaseResult& result) mutable {
        if (!Settle(*race)) {
            return;  // the limit came first
        }
        if (result.outcome == DatabaseOutcome::Succeeded) {
            if (onSuccess) {
                onSuccess();
            }
        } else {
            callFail();
            Report(result.outcome == DatabaseOutcome::Cancelled ? cancelled : faulted, result);
        }
        // Cancelled and failed writes also end the task as succeeded. They show only through
        // onFail and the report; the task itself fails on a timeout alone.
        promise.Succeed({});
    });
    return promise.Task();
}

}  // namespace

void FirebaseDBManager::Configure(FirebaseDBBackends backends) {
    ResetForTests();
    State().backends.emplace(backends);
}

void FirebaseDBManager::ResetForTests() {
    DBState& state = State();
    // Drops the races without running expire, so operations still open can no longer time out.
    state.races.clear();
    state.inited = false;
    state.backends.reset();
}

bool FirebaseDBManager::Inited() {
    return State().inited;
}

void FirebaseDBManager::Initialize(DependencyStatus /*status*/) {
    const KVSettings* settings = KVSettings::Instance();
    // Otherwise the store stays not ready, and the push-token routine keeps waiting.
    if (settings != nullptr && settings->useRealtimeDatabase) {
        Backends();  // the database must be there before the store counts as ready
        State().inited = true;
    }
}

void FirebaseDBManager::SetUserPushToken(const std::string& token) {
    if (!AuthenticateManager::Authenticated()) {
        return;
    }
    const std::shared_ptr<const AuthUser> user = AuthenticateManager::User();
    // Possible even when authenticated, since SetAuthenticated can set the flag with no user
    // known.
    if (!user) {
        return;
    }
    // The id becomes one segment of the path below, so a "/" inside it would point the write at
    // another node.
    if (!IsValidDatabaseKey(user->userId)) {
        Backends().diagnostics.LogException(
            OnlineDiagnostics::NonFatal("The push token was not saved: the user id is not a database key"));
        return;
    }
    // For the user id "u1" the path is "/FCMTokens/u1/token".
    Backends().database.SetValue("/FCMTokens/" + user->userId + "/token", token,
                                 [](const DatabaseResult& result) {
                                     if (result.outcome == DatabaseOutcome::Cancelled) {
                                         Report("Push token saving canceled", result);
                                     } else if (result.outcome == DatabaseOutcome::Failed) {
                                         Report("Push token saving faulted", result);
                                     }
                                 });
}

OnlineTask<FirebaseDBManager::Done> FirebaseDBManager::SaveProgress(
    const std::map<std::string, nlohmann::json>& value, std::string_view path, Callback onSuccess,
    Callback onFail) {
    // Fetched first, so that an unconfigured manager throws before a race is registered.
    RealtimeDatabase& database = Backends().database;
    nlohmann::json children(value);
    const std::string target(path);
    return RaceWrite(SAVE_PROGRESS_TIMEOUT,
                     {"Timeout while SaveProgress", "Progress saving canceled", "Progress saving faulted"},
                     std::move(onSuccess), std::move(onFail),
                     [&](RealtimeDatabase::WriteCompletion completion) {
                         // Capturing locals by reference and moving from them works because
                         // RaceWrite calls this lambda once, before it returns.
                         database.UpdateChildren(target, std::move(children), std::move(completion));
                     });
}

OnlineTask<FirebaseDBManager::Done> FirebaseDBManager::PushString(const std::string& value,
                                                                  std::string_view path, Callback onFail) {
    RealtimeDatabase& database = Backends().database;
    const std::string target(path);
    // The empty braces stand for onSuccess, which RaceWrite skips when empty.
    return RaceWrite(PUSH_STRING_TIMEOUT,
                     {"Timeout while PushString", "PushString canceled", "PushString faulted"}, {},
                     std::move(onFail), [&](RealtimeDatabase::WriteCompletion completion) {
                         database.SetValue(target, value, std::move(completion));
                     });
}

std::optional<OnlineTask<std::string>> FirebaseDBManager::PullString(std::string_view path) {
    // Signed out, the caller gets no task at all instead of a failing one, and the database is not
    // touched.
    if (!AuthenticateManager::Authenticated()) {
        return std::nullopt;
    }
    OnlinePromise<std::string> promise;
    const std::shared_ptr<Race> race =
        StartRace(PULL_STRING_TIMEOUT, [promise]() mutable { promise.Fail("Timeout while PullString"); });
    Backends().database.GetValue(
        path, [race, promise](const DatabaseResult& result, const DataSnapshot& snapshot) mutable {
            if (!Settle(*race)) {
                return;
            }
            if (result.outcome == DatabaseOutcome::Cancelled) {
                promise.Fail("PullString canceled");
            } else if (!snapshot.value) {
                // An absent value reads as "", which the caller cannot tell from a stored empty
                // string.
                promise.Succeed("");
            } else {
                // A stored string comes back without quotes; other values come back as JSON text,
                // so the number 42 gives "42" and true gives "true".
                promise.Succeed(snapshot.value->is_string() ? snapshot.value->get<std::string>()
                                                            : snapshot.value->dump());
            }
        });
    return promise.Task();
}

std::optional<OnlineTask<DataSnapshot>> FirebaseDBManager::PullDataFromRTDB(std::string_view path) {
    if (!AuthenticateManager::Authenticated()) {
        return std::nullopt;
    }
    OnlinePromise<DataSnapshot> promise;
    const std::shared_ptr<Race> race =
        StartRace(PULL_DATA_TIMEOUT, [promise]() mutable { promise.Fail("Timeout while PullDataFromRTDB"); });
    Backends().database.GetValue(
        path, [race, promise](const DatabaseResult& result, const DataSnapshot& snapshot) mutable {
            if (!Settle(*race)) {
                return;
            }
            if (result.outcome == DatabaseOutcome::Succeeded) {
                // Hands the snapshot over as it came, even when it holds no value; unlike
                // PullString, nothing is converted to text.
                promise.Succeed(snapshot);
            } else if (result.outcome == DatabaseOutcome::Cancelled) {
                promise.Fail("PullDataFromRTDB canceled");
            } else {
                promise.Fail("PullDataFromRTDB faulted: " + result.error);
            }
        });
    return promise.Task();
}

void FirebaseDBManager::CheckTimeLimits() {
    // Returns quietly instead of throwing, so the check may already run before Configure.
    if (!State().backends) {
        return;
    }
    const double now = Backends().clock.RealTimeSinceStart();
    // A snapshot: an expiry's callback may start another operation.
    const std::vector<std::shared_ptr<Race>> races = State().races;
    for (const std::shared_ptr<Race>& race : races) {
        if (!race->settled && TimeReached(now, race->deadline)) {
            // Marked before expire runs, so a completion triggered from inside the callback finds
            // the race decided and backs off.
            race->settled = true;
            race->expire();
        }
    }
    // Prunes the live list, not the snapshot, so races started by an expiry above are kept for the
    // next check.
    std::erase_if(State().races, [](const std::shared_ptr<Race>& race) { return race->settled; });
}

}  // namespace glyphora
