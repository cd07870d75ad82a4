/*
 * Queues calls to the primary service until the services are ready, and sends dictionary events to
 * the primary and secondary services. SetUserProperty and LogEvent end in Defer, which performs
 * the call at once or appends it to pending. A waiting routine, Initialize or the next deferred
 * call made once the services are ready then empties that queue in call order through Perform.
 * SendEvent converts a dictionary for both services and is the path the banner, rating and A/B
 * helpers use. Sends run inside AnalyticsServices::Guarded, so a failure stays with the event that
 * caused it.
 */
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"

#include "data/player/DataManager.h"
#include "engine/routine/Waits.h"
#include "services/analytics/AnalyticsServices.h"

namespace glyphora {
namespace {

// A function-local static is initialised on first use, so a component built during static
// initialisation still finds a valid pointer. It is returned by reference because the constructor
// and destructor assign through it.
AndroidIosFirebaseAnalyticsManager*& RegisteredInstance() {
    static AndroidIosFirebaseAnalyticsManager* instance = nullptr;
    return instance;
}

}  // namespace

AndroidIosFirebaseAnalyticsManager::AndroidIosFirebaseAnalyticsManager() {
    // The first live component keeps the registration. One made while another is registered is
    // never promoted later, so after the registered one dies Instance() is null until a new
    // component is constructed.
    if (RegisteredInstance() == nullptr) {
        RegisteredInstance() = this;
    }
}

AndroidIosFirebaseAnalyticsManager::~AndroidIosFirebaseAnalyticsManager() {
    // Destroying an unregistered duplicate must not clear the pointer to the live instance.
    if (RegisteredInstance() == this) {
        RegisteredInstance() = nullptr;
    }
}

AndroidIosFirebaseAnalyticsManager* AndroidIosFirebaseAnalyticsManager::Instance() {
    return RegisteredInstance();
}

void AndroidIosFirebaseAnalyticsManager::Initialize() {
    // Nothing here checks readiness: the calls below and FlushPending go straight to the backends,
    // so the caller must wait until the services are ready.
    const AnalyticsManagerBackends& backends = AnalyticsServices::Get();
    // One guard covers all three steps. If UserID throws, neither id is set, but the flush and the
    // ping timer below still run.
    AnalyticsServices::Guarded("user_id", [&] {
        backends.primary.SetCollectionEnabled(true);
        const std::string userId = DataManager::UserID();
        backends.primary.SetUserId(userId);
        backends.secondary.SetProfileId(userId);
    });
    // Flushed after the user id is set, so events held back since startup are sent with the id
    // already in place.
    FlushPending();
    // Cancelled first so that a second Initialize restarts the timer instead of adding another and
    // doubling the pings.
    CancelInvoke("play_time");
    InvokeRepeating("play_time", PING_PERIOD_SECONDS, PING_PERIOD_SECONDS, [this] { Ping(); });
}

void AndroidIosFirebaseAnalyticsManager::Ping() {
    AnalyticsServices::Guarded("play_time", [] {
        // The braces around both values accept only conversions that cannot narrow, so a change of
        // either return type that could lose digits fails to compile.
        AnalyticsServices::Get().secondary.LogEvent(
            "play_time", {{"since_startup", double{AnalyticsServices::SessionLength()}},
                          {"days_since_first_open", int64_t{DataManager::DaysFromFirstOpen()}}});
    });
}

// Deferral.

void AndroidIosFirebaseAnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
    // The name and value are copied into strings because the call may sit in the queue long after
    // the caller's views have expired.
    Defer({PrimaryCall::Kind::UserProperty, std::string(name), {}, std::string(value)});
}

void AndroidIosFirebaseAnalyticsManager::LogEvent(std::string_view name,
                                                  std::vector<AnalyticsParameter> parameters) {
    Defer({PrimaryCall::Kind::Event, std::string(name), std::move(parameters), {}});
}

void AndroidIosFirebaseAnalyticsManager::Defer(PrimaryCall call) {
    // Older calls are flushed before this one, since the services may become ready before the
    // waiting routine has run. With A queued and B arriving now, the order sent is A, B;
    // performing B directly would let it overtake A.
    if (AnalyticsServices::ServicesReady()) {
        FlushPending();
        Perform(call);
        return;
    }
    pending.push_back(std::move(call));
    StartFlushRoutine();
}

void AndroidIosFirebaseAnalyticsManager::FlushPending() {
    // Taken out first: a call made while flushing (a backend calling back) queues behind or goes at once.
    std::deque<PrimaryCall> due;
    due.swap(pending);
    // Each call is guarded on its own in Perform, so one failure does not hold up the rest. The
    // calls have already left the queue, so a failed one is not retried.
    for (const PrimaryCall& call : due) {
        Perform(call);
    }
}

void AndroidIosFirebaseAnalyticsManager::Perform(const PrimaryCall& call) {
    AnalyticsServices::Guarded(call.name, [&call] {
        PrimaryAnalyticsBackend& primary = AnalyticsServices::Get().primary;
        if (call.kind == PrimaryCall::Kind::UserProperty) {
            primary.SetUserProperty(call.name, call.value);
        } else {
            primary.LogEvent(call.name, call.parameters);
        }
    });
}

void AndroidIosFirebaseAnalyticsManager::StartFlushRoutine() {
    // One routine empties the whole queue, so calls that arrive while it waits need no routine of
    // their own.
    if (IsRoutineRunning(flushRoutine) || !IsActiveAndEnabled()) {
        return;  // an inactive component flushes when enabled again, or at the next call once ready
    }
    flushRoutine = StartRoutine(FlushWhenReady());
}

Routine AndroidIosFirebaseAnalyticsManager::FlushWhenReady() {
    WaitUntil ready([] { return AnalyticsServices::ServicesReady(); });
    co_await ready;
    // The queue may already be empty here if Initialize or a later call flushed it; the flush then
    // does nothing.
    FlushPending();
}

void AndroidIosFirebaseAnalyticsManager::OnEnable() {
    // Resumes the wait for calls that were queued while the component was inactive and could not
    // start a routine.
    if (!pending.empty()) {
        StartFlushRoutine();
    }
}

// The dictionary path.

void AndroidIosFirebaseAnalyticsManager::SendEvent(std::string_view eventName,
                                                   const EventDictionary& dictionary) {
    AnalyticsServices::Guarded(eventName, [&] {
        // Everything is converted before anything is sent: a value that cannot be sent stops the event
        // for both services.
        std::vector<AnalyticsParameter> parameters;
        // Two lists are needed because the services type values differently: a bool true becomes
        // the text "True" for the primary service but stays a bool here.
        AnalyticsDictionary values;
        for (const auto& [name, value] : dictionary) {
            parameters.push_back({name, ToParameterValue(value)});
            values.emplace_back(name, ToDictionaryValue(value));
        }
        // The primary copy may wait in the queue while the secondary one goes out now, so the two
        // can arrive at different times. A primary backend failure is caught inside Perform and
        // does not stop the secondary send.
        LogEvent(eventName, std::move(parameters));
        AnalyticsServices::Get().secondary.LogEvent(eventName, values);
    });
}

void AndroidIosFirebaseAnalyticsManager::SendEvent(std::string_view eventName, std::string_view parameterName,
                                                   EventValue value) {
    SendEvent(eventName, EventDictionary{{std::string(parameterName), std::move(value)}});
}

void AndroidIosFirebaseAnalyticsManager::SendEventHit(std::string_view category, std::string_view action,
                                                      std::string_view label, int32_t value) {
    // The label becomes the parameter's name, not its value: category "a", action "b", label "c"
    // and value 3 send the event "a_b" with {"c": 3}.
    SendEvent(Joined({category, "_", action}), label, value);
}

// Other events of the component.

void AndroidIosFirebaseAnalyticsManager::LogShare(std::string_view contentType, std::string_view itemId) {
    const std::string_view name = PrimaryAnalyticsNames::EVENT_SHARE;
    // Goes straight to the primary service, so it neither waits in the queue nor flushes it.
    AnalyticsServices::Guarded(name, [&] {
        AnalyticsServices::Get().primary.LogEvent(
            name, {{std::string(PrimaryAnalyticsNames::PARAMETER_CONTENT_TYPE), std::string(contentType)},
                   {std::string(PrimaryAnalyticsNames::PARAMETER_ITEM_ID), std::string(itemId)},
                   {std::string(PrimaryAnalyticsNames::PARAMETER_METHOD), std::string("default")}});
    });
}

void AndroidIosFirebaseAnalyticsManager::RateHit(std::string_view location) {
    SendEvent("rate", location, 0);
}

void AndroidIosFirebaseAnalyticsManager::SendShowAdBannerHit(std::string_view placement,
                                                             std::string_view banner, int32_t timesShown) {
    SendEventHit("custom_ad_banner_show", placement, banner, timesShown);
}

void AndroidIosFirebaseAnalyticsManager::SendClickAdBannerHit(std::string_view placement,
                                                              std::string_view banner, int32_t timesShown) {
    SendEventHit("custom_ad_banner_click", placement, banner, timesShown);
}

void AndroidIosFirebaseAnalyticsManager::SendCloseAdBannerHit(std::string_view placement,
                                                              std::string_view banner, int32_t timesShown) {
    SendEventHit("custom_ad_banner_close", placement, banner, timesShown);
}

void AndroidIosFirebaseAnalyticsManager::SendLoadAdBannerHit(std::string_view placement,
                                                             std::string_view banner, bool success,
                                                             std::string_view reason, int32_t timesShown) {
    // The reason is used only on failure. For placement "menu", success gives
    // "custom_ad_banner_load_s_menu", a failure without a reason "custom_ad_banner_load_f_menu",
    // and one with reason "timeout" "custom_ad_banner_load_f_timeout_menu".
    const std::string category = success          ? std::string("custom_ad_banner_load_s")
                                 : reason.empty() ? std::string("custom_ad_banner_load_f")
                                                  : Joined({"custom_ad_banner_load_f_", reason});
    SendEventHit(category, placement, banner, timesShown);
}

void AndroidIosFirebaseAnalyticsManager::LogExtraCoinsGrantedAfterBannerClick(int32_t coins,
                                                                              std::string_view placement,
                                                                              std::string_view banner) {
    SendEvent("extra_coins_granted_custom_ad_click", {{"coins_number", coins},
                                                      {"placement", std::string(placement)},
                                                      {"bannerName", std::string(banner)}});
}

void AndroidIosFirebaseAnalyticsManager::LogUndedAB(std::string_view key, std::string_view value,
                                                    std::string_view cachedString, float cachedFloat,
                                                    int32_t cachedInt) {
    // The float is widened to a double for both services, so a cached 0.1f arrives as roughly
    // 0.100000001.
    SendEvent(Joined({"ab_", key}), {{"value", std::string(value)},
                                     {"cachedStrValue", std::string(cachedString)},
                                     {"cachedIntValue", cachedInt},
                                     {"cachedFloatValue", cachedFloat}});
}

}  // namespace glyphora
