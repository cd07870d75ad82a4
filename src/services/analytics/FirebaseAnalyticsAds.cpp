// AndroidIosFirebaseAnalyticsManager: the ad events and the resource-change event, with their counters in
// the preference store.

#include "platform/store/PreferenceStore.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"

#include <algorithm>

namespace glyphora {
namespace {

// Holds the lifetime revenue multiplied by 1000, so whatever reads it for "ads_ltv" divides by
// 1000 again.
constexpr std::string_view ADS_ECPM_SUM_KEY = "AdsECPMSum";
constexpr std::string_view REVENUE_CURRENCY = "USD";

// The label is part of the stored key, so changing the text AdTypeLabel returns would make that
// type's counters start afresh.
std::string ShowAdTicksKey(AdType type) {
    return "FirebaseLogLast" + AdTypeLabel(type) + "ShowAdTicks";
}
std::string ShowAdIndexKey(AdType type) {
    return "FirebaseLogLast" + AdTypeLabel(type) + "ShowAdIndex";
}
// Ticks are kept per resource, so a change to one resource leaves the "prev_ticks" of the others
// alone.
std::string ChangeTicksKey(ResourceItem resource) {
    return "FirebaseLogLast" + ResourceItemName(resource) + "ChangeTicks";
}

PreferenceStore& Store() {
    return AnalyticsServices::Get().store;
}

// The store holds the index of the next view to be logged, not of the last one. With nothing
// stored the first view gets index 1.
int32_t StoredViewIndex(AdType type) {
    return Store().GetInt(ShowAdIndexKey(type), 1);
}

// The argument order matters: std::max returns its first argument when the comparison is false, as
// it is with NaN, so 0.0 must stay first.
double Revenue(const AdInfo& info) {
    // Networks report -1 for an unknown revenue; it must not lower the lifetime sum. NaN counts as 0 too.
    return std::max(0.0, info.revenue);
}

// Null means the type has no attribution event, as for MREC; LogAdView tests for it before
// tracking.
const char* AttributionEvent(AdType type) {
    switch (type) {
        case AdType::INTERSTITIAL:
            return "interstitial";
        case AdType::REWARDED_VIDEO:
            return "rewarded_video";
        case AdType::BANNER:
            return "banner";
        case AdType::MREC:
            break;
    }
    return nullptr;
}

// The switch has no default case, so compilers that warn about unhandled enumerators can point out
// a new AdType. A value outside the enumeration falls through to Other.
AdRevenueFormat RevenueFormat(AdType type) {
    switch (type) {
        case AdType::INTERSTITIAL:
            return AdRevenueFormat::Interstitial;
        case AdType::BANNER:
            return AdRevenueFormat::Banner;
        case AdType::REWARDED_VIDEO:
            return AdRevenueFormat::Rewarded;
        case AdType::MREC:
            return AdRevenueFormat::Mrec;
    }
    return AdRevenueFormat::Other;
}

}  // namespace

// Reads the counters and the lifetime sum as they stand at the call, so a caller that also updates
// them must build the parameters first. The adType argument is only the form in which the type is
// sent, a number or a name, while type selects the stored keys. With a stored sum of 14.5,
// "ads_ltv" is 0.0145.
EventDictionary AndroidIosFirebaseAnalyticsManager::AdViewParameters(EventValue adType, AdType type,
                                                                     const AdInfo& info, double ecpmSma,
                                                                     double normalizedEcpmSma,
                                                                     int32_t sessionViewIndex,
                                                                     int64_t now) const {
    return {{"ad_type", std::move(adType)},
            {"placement", info.placement},
            {"view_index", StoredViewIndex(type)},
            {"session_view_index", sessionViewIndex},
            {"prev_ticks", Store().GetLong(ShowAdTicksKey(type), 0)},
            {"cur_ticks", now},
            {"session_length", AnalyticsServices::SessionLength()},
            {"revenue", Revenue(info)},
            {"ads_ltv", Store().GetDouble(ADS_ECPM_SUM_KEY, 0.0) / 1000.0},
            {"ecpm_sma", ecpmSma},
            {"normalized_ecpm_sma", normalizedEcpmSma},
            {"ad_country_code", adCountryCode},
            {"network_name", info.networkName},
            {"ad_unit_id", info.adUnitIdentifier},
            {"ad_network_placement", info.networkPlacement},
            {"creativeId", info.creativeIdentifier}};
}

void AndroidIosFirebaseAnalyticsManager::LogAdView(AdType type, const AdInfo& info, double ecpmSma,
                                                   double normalizedEcpmSma, int32_t sessionViewIndex) {
    // Read once and used for both "cur_ticks" and the stored ticks, so the next view's
    // "prev_ticks" equals this view's "cur_ticks" exactly.
    const int64_t now = AnalyticsServices::NowTicks();
    // This event carries the type as its number, whereas the other ad events carry its name.
    const EventDictionary parameters = AdViewParameters(static_cast<int32_t>(type), type, info, ecpmSma,
                                                        normalizedEcpmSma, sessionViewIndex, now);
    // Nothing has written to the store since the parameters were built, so this is the same index
    // they carry as "view_index".
    const int32_t viewIndex = StoredViewIndex(type);
    // With a stored index of 5 this sends "c_ad_view_conv_5", stores 6, and "c_ad_view" still
    // reports 5. The next view, at 6, is not in the list and sends no conversion event.
    if (std::find(AD_VIEW_CONVERSIONS.begin(), AD_VIEW_CONVERSIONS.end(), viewIndex) !=
        AD_VIEW_CONVERSIONS.end()) {
        SendEvent("c_ad_view_conv_" + std::to_string(viewIndex), EventDictionary{});
    }
    // The parameters above hold the values read before this store, so "prev_ticks" is the previous view's.
    Store().RunInTransaction([&] {
        // Index and ticks describe the same view, so they are written in one transaction. It runs
        // before "c_ad_view" is sent, so a failing send cannot make the next view reuse this
        // index.
        Store().SetInt(ShowAdIndexKey(type), viewIndex + 1);
        Store().SetLong(ShowAdTicksKey(type), now);
    });
    SendEvent("c_ad_view", parameters);
    // The names are string literals, so the lambda can hold the bare pointer. The guard is
    // separate from the one in SendEvent, so a failed "c_ad_view" does not stop the attribution
    // event.
    if (const char* attribution = AttributionEvent(type)) {
        AnalyticsServices::Guarded(
            attribution, [attribution] { AnalyticsServices::Get().attribution.TrackEvent(attribution, {}); });
    }
}

void AndroidIosFirebaseAnalyticsManager::SendAdEvent(std::string_view eventName, AdType type,
                                                     const AdInfo& info, double ecpmSma,
                                                     double normalizedEcpmSma, int32_t sessionViewIndex) {
    // Reads the counters without advancing them, so these events share "view_index" and
    // "prev_ticks" until the next LogAdView of the type. After a view was logged with index 5,
    // they carry 6 and the ticks of view 5.
    SendEvent(eventName,
              AdViewParameters(EnumMember{AdTypeLabel(type)}, type, info, ecpmSma, normalizedEcpmSma,
                               sessionViewIndex, AnalyticsServices::NowTicks()));
}

void AndroidIosFirebaseAnalyticsManager::LogAdLoaded(AdType type, const AdInfo& info, double ecpmSma,
                                                     double normalizedEcpmSma, int32_t sessionViewIndex) {
    SendAdEvent("c_ad_loaded", type, info, ecpmSma, normalizedEcpmSma, sessionViewIndex);
}

void AndroidIosFirebaseAnalyticsManager::LogAdFailedToDisplay(AdType type, const AdInfo& info, double ecpmSma,
                                                              double normalizedEcpmSma,
                                                              int32_t sessionViewIndex) {
    SendAdEvent("c_ad_failed_display", type, info, ecpmSma, normalizedEcpmSma, sessionViewIndex);
}

void AndroidIosFirebaseAnalyticsManager::LogAdHidden(AdType type, const AdInfo& info, double ecpmSma,
                                                     double normalizedEcpmSma, int32_t sessionViewIndex) {
    SendAdEvent("c_ad_hidden", type, info, ecpmSma, normalizedEcpmSma, sessionViewIndex);
}

void AndroidIosFirebaseAnalyticsManager::LogAdLoadFailed(AdType type, std::string_view error,
                                                         int32_t sessionViewIndex) {
    // This method receives no AdInfo, so the placement, revenue and network entries of the other
    // ad events are absent. The counters are only read, so a failed load does not use up a view
    // index.
    SendEvent("c_ad_load_failed", {{"ad_type", EnumMember{AdTypeLabel(type)}},
                                   {"view_index", StoredViewIndex(type)},
                                   {"session_view_index", sessionViewIndex},
                                   {"prev_ticks", Store().GetLong(ShowAdTicksKey(type), 0)},
                                   {"cur_ticks", AnalyticsServices::NowTicks()},
                                   {"session_length", AnalyticsServices::SessionLength()},
                                   {"ads_ltv", Store().GetDouble(ADS_ECPM_SUM_KEY, 0.0) / 1000.0},
                                   {"ad_country_code", adCountryCode},
                                   {"error", std::string(error)}});
}

void AndroidIosFirebaseAnalyticsManager::LogAdRevenue(AdType type, const AdInfo& info, double ecpmSma,
                                                      double normalizedEcpmSma, int32_t sessionViewIndex) {
    // Clamped once here, so the stored sum and the reports below all use the same non-negative
    // amount.
    const double revenue = Revenue(info);
    // With 12.5 stored and a revenue of 0.002, the sum becomes 12.5 + 2.0 = 14.5 and the lifetime
    // value 0.0145.
    const double sum = Store().GetDouble(ADS_ECPM_SUM_KEY, 0.0) + revenue * 1000.0;
    // Stored before anything is sent, so the revenue counts even if a report fails. Ad events
    // built later read a sum that already includes it.
    Store().SetDouble(ADS_ECPM_SUM_KEY, sum);
    const double lifetimeValue = sum / 1000.0;
    const std::string value(PrimaryAnalyticsNames::PARAMETER_VALUE);
    const std::string currency(PrimaryAnalyticsNames::PARAMETER_CURRENCY);

    // Uses LogEvent rather than SendEvent because the predefined impression event is meant for the
    // primary service alone. The format travels as the enumeration's number, widened to the 64-bit
    // integer that parameters use.
    LogEvent(PrimaryAnalyticsNames::EVENT_AD_IMPRESSION, {{"ad_platform", std::string("applovin_max")},
                                                          {"ad_source", info.networkName},
                                                          {"ad_unit_name", info.adUnitIdentifier},
                                                          {"ad_format", int64_t{static_cast<int32_t>(type)}},
                                                          {value, revenue},
                                                          {currency, std::string(REVENUE_CURRENCY)}});
    // The shortest text that reads back as the same number, with a point whatever the locale.
    SetUserProperty("e_ads_ltv", TextForm(lifetimeValue));
    // Goes to both services. The amount appears twice, as "revenue" and under the primary
    // service's predefined value name. "ads_ltv" takes the local total, so it includes this
    // revenue without reading the store again.
    SendEvent("c_ad_revenue", {{"ad_type", EnumMember{AdTypeLabel(type)}},
                               {"placement", info.placement},
                               {"view_index", StoredViewIndex(type)},
                               {"session_view_index", sessionViewIndex},
                               {"cur_ticks", AnalyticsServices::NowTicks()},
                               {"session_length", AnalyticsServices::SessionLength()},
                               {"revenue", revenue},
                               {"ads_ltv", lifetimeValue},
                               {"ecpm_sma", ecpmSma},
                               {"normalized_ecpm_sma", normalizedEcpmSma},
                               {value, revenue},
                               {currency, std::string(REVENUE_CURRENCY)},
                               {"ad_country_code", adCountryCode},
                               {"network_name", info.networkName},
                               {"ad_unit_id", info.adUnitIdentifier},
                               {"ad_network_placement", info.networkPlacement},
                               {"creativeId", info.creativeIdentifier}});
    // Unlike the dictionary event above, this is the secondary service's typed revenue call. It
    // has its own guard and is therefore attempted even if the earlier sends failed.
    AnalyticsServices::Guarded("ad_revenue", [&] {
        AnalyticsServices::Get().secondary.LogAdRevenue({revenue, std::string(REVENUE_CURRENCY),
                                                         info.networkName, info.adUnitIdentifier,
                                                         info.networkPlacement, RevenueFormat(type)});
    });
}

void AndroidIosFirebaseAnalyticsManager::LogResourceChange(ResourceItem resource, int32_t change,
                                                           int32_t newQuantity, std::string_view purpose) {
    // Taken once so that the ticks stored below match the "cur_ticks" sent, and the next change
    // can link back to this one.
    const int64_t now = AnalyticsServices::NowTicks();
    // The previous quantity is worked out backwards: 120 after a change of +20 gives 100. The
    // subtraction is done in 64 bits because 2147483647 after a change of -1 gives 2147483648,
    // which does not fit in 32 bits.
    SendEvent("resource_change", {{"resource", EnumMember{ResourceItemName(resource)}},
                                  {"prev_quantity", int64_t{newQuantity} - change},
                                  {"new_quantity", newQuantity},
                                  {"change_quantity", change},
                                  {"purpose", std::string(purpose)},
                                  {"prev_ticks", Store().GetLong(ChangeTicksKey(resource), 0)},
                                  {"cur_ticks", now},
                                  {"session_length", AnalyticsServices::SessionLength()}});
    // Must follow the building of the event: stored earlier, "prev_ticks" would equal "cur_ticks".
    // A send failure is caught inside SendEvent, so the ticks are still updated.
    Store().SetLong(ChangeTicksKey(resource), now);
}

}  // namespace glyphora
