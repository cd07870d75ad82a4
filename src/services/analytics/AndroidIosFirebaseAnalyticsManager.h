#pragma once

#include "data/player/ResourceItem.h"
#include "engine/node/Behaviour.h"
#include "platform/analytics/AnalyticsTypes.h"
#include "services/analytics/AdTypes.h"
#include "services/analytics/EventValue.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// The analytics component: holds back calls to the primary service until the services' dependency
/// check has answered, sends dictionary events to the primary and secondary services, and reports ads,
/// promo banners and resource changes. It sits on the persistent service node; the first one made is
/// the Instance() until it is destroyed.
///
/// Deferral: SetUserProperty and LogEvent go to the primary service at once when the services are ready
/// and nothing is waiting; otherwise they join a queue that a routine of this behaviour flushes, in the
/// order of the calls, in the routine phase of the first frame on which the services are ready (and any
/// later call flushes it first), so events never overtake one another. No time limit.
///
/// Failures: whatever a send throws (a value that cannot be converted, a failing backend) is logged and
/// reported to the crash reporter as "Exception while sending " + the event's name, never thrown to the
/// caller. Stored counters are updated even when the send fails later.
///
/// Needs AnalyticsServices configured, and DataManager for Initialize. Main thread only.
class AndroidIosFirebaseAnalyticsManager : public Behaviour {
public:
    static constexpr double PING_PERIOD_SECONDS = 60.0;
    /// View indices whose ad view is also sent as the conversion event "c_ad_view_conv_N".
    static constexpr std::array<int32_t, 13> AD_VIEW_CONVERSIONS{5,   10,  20,  40,   70,   100, 150,
                                                                 250, 400, 700, 1100, 1600, 2400};

    AndroidIosFirebaseAnalyticsManager();
    ~AndroidIosFirebaseAnalyticsManager() override;
    AndroidIosFirebaseAnalyticsManager(const AndroidIosFirebaseAnalyticsManager&) = delete;
    AndroidIosFirebaseAnalyticsManager& operator=(const AndroidIosFirebaseAnalyticsManager&) = delete;

    /// The live component, or null when none is.
    static AndroidIosFirebaseAnalyticsManager* Instance();

    /// Once the services are ready: enables collection, sets the primary user id and the secondary
    /// profile id to DataManager::UserID, and starts the "play_time" ping every PING_PERIOD_SECONDS of
    /// game time (the first after one period): "since_startup" (session length) and
    /// "days_since_first_open" (DataManager::DaysFromFirstOpen) to the secondary service.
    void Initialize();

    /// Deferred calls to the primary service.
    void SetUserProperty(std::string_view name, std::string_view value);
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
    /// Calls waiting for the services.
    size_t PendingCalls() const { return pending.size(); }

    /// The dictionary path: the primary service gets the entries as typed parameters (integers as
    /// integers, floating-point numbers as doubles, anything else as its text form; EventValue.h),
    /// deferred; the secondary service gets the dictionary at once. An empty dictionary sends the bare
    /// event to both.
    void SendEvent(std::string_view eventName, const EventDictionary& dictionary);
    /// SendEvent with the one entry {parameterName: value}.
    void SendEvent(std::string_view eventName, std::string_view parameterName, EventValue value);
    /// SendEvent(category + "_" + action, label, value).
    void SendEventHit(std::string_view category, std::string_view action, std::string_view label,
                      int32_t value);

    /// The primary service's predefined share event: content type, item id, method "default"; sent at once.
    void LogShare(std::string_view contentType, std::string_view itemId);
    void LogSharePack(std::string_view packId) { LogShare("pack", packId); }
    void LogShareGame() { LogShare("game", "game"); }
    /// "rate" with the parameter named `location`, value 0 (the store page was opened).
    void RateHit(std::string_view location);

    // Promo banners: "custom_ad_banner_show_" + placement and so on, with the banner's name as the
    // parameter and `timesShown` (how often it was shown at that placement) as its value.
    void SendShowAdBannerHit(std::string_view placement, std::string_view banner, int32_t timesShown);
    void SendClickAdBannerHit(std::string_view placement, std::string_view banner, int32_t timesShown);
    void SendCloseAdBannerHit(std::string_view placement, std::string_view banner, int32_t timesShown);
    /// "custom_ad_banner_load_s_" + placement on success, else "custom_ad_banner_load_f_" (+ reason +
    /// "_" when a reason is given) + placement.
    void SendLoadAdBannerHit(std::string_view placement, std::string_view banner, bool success,
                             std::string_view reason, int32_t timesShown);
    void LogExtraCoinsGrantedAfterBannerClick(int32_t coins, std::string_view placement,
                                              std::string_view banner);
    /// "ab_" + key: the remote value and its cached copies.
    void LogUndedAB(std::string_view key, std::string_view value, std::string_view cachedString,
                    float cachedFloat, int32_t cachedInt);

    // Ads (called by the ad manager). `sessionViewIndex` is the view's index within this session.

    /// The country code of the ad mediation's configuration, sent with every ad event ("" until set).
    void SetAdCountryCode(std::string code) { adCountryCode = std::move(code); }
    /// "c_ad_view" (preceded by "c_ad_view_conv_N" at the AD_VIEW_CONVERSIONS indices), then the
    /// attribution event of the type. Stores the type's next view index and this view's ticks first.
    void LogAdView(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                   int32_t sessionViewIndex);
    /// "c_ad_loaded", "c_ad_failed_display", "c_ad_hidden": the view's parameters with the type's name;
    /// nothing is stored.
    void LogAdLoaded(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                     int32_t sessionViewIndex);
    void LogAdFailedToDisplay(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                              int32_t sessionViewIndex);
    void LogAdHidden(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                     int32_t sessionViewIndex);
    void LogAdLoadFailed(AdType type, std::string_view error, int32_t sessionViewIndex);
    /// Adds the revenue to the stored lifetime sum, then the primary ad-impression event, the "e_ads_ltv"
    /// user property, "c_ad_revenue" and the secondary service's revenue report. A negative revenue
    /// counts as 0.
    void LogAdRevenue(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                      int32_t sessionViewIndex);

    /// "resource_change" after a change of a resource to `newQuantity`; stores the change's ticks.
    void LogResourceChange(ResourceItem resource, int32_t change, int32_t newQuantity,
                           std::string_view purpose);

protected:
    void OnEnable() override;

private:
    struct PrimaryCall {
        enum class Kind { Event, UserProperty } kind;
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        std::string value;
    };

    void Defer(PrimaryCall call);
    void FlushPending();
    static void Perform(const PrimaryCall& call);
    void StartFlushRoutine();
    Routine FlushWhenReady();
    void Ping();

    /// The parameters of "c_ad_view" and its kin, with `adType` as the type's number or name and `now`
    /// as "cur_ticks".
    EventDictionary AdViewParameters(EventValue adType, AdType type, const AdInfo& info, double ecpmSma,
                                     double normalizedEcpmSma, int32_t sessionViewIndex, int64_t now) const;
    void SendAdEvent(std::string_view eventName, AdType type, const AdInfo& info, double ecpmSma,
                     double normalizedEcpmSma, int32_t sessionViewIndex);

    std::deque<PrimaryCall> pending;
    RoutineHandle flushRoutine;
    std::string adCountryCode;
};

}  // namespace glyphora
