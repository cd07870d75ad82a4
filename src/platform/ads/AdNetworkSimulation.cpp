/*
 * Simulates an ad network as a queue of timed events driven by the caller's clock. Calls such as
 * Load, CreateBanner or Displayed change the slots and schedule events; TakeDue applies those that
 * are due and returns the notifications to pass on, and NextDueTime tells when it is next needed.
 * A full-screen ad goes from its slot into a show, which runs from StartShow through Displayed to
 * Closed, or ends in Failed. Tokens kept in the slots expose outdated events. No lock is taken
 * here, so the owner must serialise the calls.
 */
#include "platform/ads/AdNetworkSimulation.h"

#include <algorithm>
#include <utility>

#include "platform/PlatformLog.h"

namespace glyphora {
namespace {

constexpr const char* REVENUE_PRECISION = "exact";
constexpr const char* REWARD_LABEL = "reward";
constexpr int32_t REWARD_AMOUNT = 1;

// NaN counts as the lower bound, so a broken setting can only make the network quieter.
double ClampUnit(double value) {
    return value > 0.0 ? std::min(value, 1.0) : 0.0;
}

double NotNegative(double value) {
    // The comparison is false for NaN too, which therefore becomes 0.
    return value > 0.0 ? value : 0.0;
}

// Brings durations and the default eCPM to at least 0 and the two shares into 0 to 1, so later
// code can use them unchecked. The per-unit eCPM values are left as given; UnitEcpm bounds them on
// lookup.
SimulatedAdNetworkSettings InRange(SimulatedAdNetworkSettings settings) {
    settings.initializationSeconds = NotNegative(settings.initializationSeconds);
    settings.loadLatencySeconds = NotNegative(settings.loadLatencySeconds);
    settings.fillRate = ClampUnit(settings.fillRate);
    settings.defaultEcpm = NotNegative(settings.defaultEcpm);
    settings.revenueSpread = ClampUnit(settings.revenueSpread);
    settings.interstitialSeconds = NotNegative(settings.interstitialSeconds);
    settings.rewardedSeconds = NotNegative(settings.rewardedSeconds);
    settings.bannerRefreshSeconds = NotNegative(settings.bannerRefreshSeconds);
    return settings;
}

// A given seed makes fills and revenues repeat for the same sequence of calls. Without one, two
// draws from the random device fill the upper and lower halves of the seed.
uint64_t SeedOf(const SimulatedAdNetworkSettings& settings) {
    if (settings.seed) {
        return *settings.seed;
    }
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

AdInfo UnitOnly(AdFormat format, std::string_view adUnitId) {
    AdInfo info;
    info.adUnitIdentifier = std::string(adUnitId);
    info.adFormat = format;
    return info;
}

}  // namespace

// The seed is read from the member, not from the parameter, which has been moved from by then.
// This needs the settings member to be declared before the generator.
AdNetworkSimulation::AdNetworkSimulation(SimulatedAdNetworkSettings settings)
    : settings(InRange(std::move(settings))), random(SeedOf(this->settings)) {}

void AdNetworkSimulation::Initialize(double now) {
    if (initializing || initialized) {
        return;
    }
    // Stays set, so a repeated call schedules nothing. The SDK counts as initialised once TakeDue
    // reaches the event, and a Load made before that still fails.
    initializing = true;
    Schedule(now + settings.initializationSeconds, Action::FinishInitialization, {});
}

void AdNetworkSimulation::Load(AdFormat format, std::string_view adUnitId, double now) {
    if (!initialized) {
        Notify(now, AdNotification::Kind::LoadFailed, UnitOnly(format, adUnitId),
               {AdErrorCode::NotInitialized, "the SDK is not initialised"});
        return;
    }
    // Creates the slot on the unit's first request. A call refused above leaves no slot behind.
    FullScreenSlot& slot = fullScreenSlots[{format, std::string(adUnitId)}];
    if (slot.loading) {
        return;
    }
    if (slot.ad) {
        Notify(now, AdNotification::Kind::Loaded, *slot.ad);
        return;
    }
    slot.loading = true;
    // Marks this load as the slot's current one; FinishLoad compares the number carried by the
    // event with it.
    slot.loadToken = nextToken++;
    StartLoad(format, std::string(adUnitId), slot.loadToken, now);
}

bool AdNetworkSimulation::IsReady(AdFormat format, std::string_view adUnitId) const {
    const auto found = fullScreenSlots.find({format, std::string(adUnitId)});
    return found != fullScreenSlots.end() && found->second.ad.has_value();
}

// Tests for a loaded ad, then for another show, then for a presenter, and reports the first
// obstacle. A refused show leaves the ad in its slot for a later attempt. On success the caller
// presents the returned view and reports its progress with the id.
std::optional<AdNetworkSimulation::ShowStart> AdNetworkSimulation::StartShow(AdFormat format,
                                                                             std::string_view adUnitId,
                                                                             std::string_view placement,
                                                                             bool canPresent, double now) {
    const auto found = fullScreenSlots.find({format, std::string(adUnitId)});
    const bool hasAd = found != fullScreenSlots.end() && found->second.ad.has_value();
    AdInfo info = hasAd ? *found->second.ad : UnitOnly(format, adUnitId);
    info.placement = std::string(placement);
    std::optional<AdError> refusal;
    if (!hasAd) {
        refusal = AdError{AdErrorCode::AdNotReady, "no ad is loaded"};
    } else if (!shows.empty()) {
        refusal = AdError{AdErrorCode::AlreadyShowing, "another full-screen ad is on screen"};
    } else if (!canPresent) {
        refusal = AdError{AdErrorCode::PresentationFailed, "nothing can present the ad"};
    }
    if (refusal) {
        Notify(now, AdNotification::Kind::DisplayFailed, std::move(info), std::move(*refusal));
        return std::nullopt;
    }
    // The iterator is valid here, since a missing slot has led to a refusal above. Emptying the
    // slot now lets the unit load its next ad while this one is on screen.
    found->second.ad.reset();
    const ShowId id = nextShowId++;
    const double countdown =
        format == AdFormat::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    ShowStart start{
        id, FullScreenAdView{format, info.adUnitIdentifier, info.placement, info.networkName, countdown}};
    // Moved last, after the view has copied the fields it needs.
    shows[id] = Show{std::move(info)};
    return start;
}

// Takes effect once per show, as a second call no longer finds it presenting. The revenue is paid
// on display, however soon the ad is closed.
void AdNetworkSimulation::Displayed(ShowId id, double now) {
    Show* show = FindShow(id);
    if (show == nullptr || show->stage != ShowStage::Presenting) {
        return;
    }
    show->stage = ShowStage::OnScreen;
    Notify(now, AdNotification::Kind::Displayed, show->info);
    Notify(now, AdNotification::Kind::RevenuePaid, show->info);
}

// Has to come between Displayed and Closed: earlier the stage is wrong, and later the show is
// gone. The flag limits a show to one reward, and an interstitial sets it without earning any.
void AdNetworkSimulation::WatchedToEnd(ShowId id, double now) {
    Show* show = FindShow(id);
    if (show == nullptr || show->stage != ShowStage::OnScreen || show->watchedToEnd) {
        return;
    }
    show->watchedToEnd = true;
    if (show->info.adFormat == AdFormat::Rewarded) {
        AdNotification reward;
        reward.kind = AdNotification::Kind::RewardReceived;
        reward.info = show->info;
        reward.reward = AdReward{REWARD_LABEL, REWARD_AMOUNT};
        // Scheduled directly because Notify has no parameter for a reward.
        Schedule(now, Action::Notify, std::move(reward));
    }
}

void AdNetworkSimulation::Clicked(ShowId id, double now) {
    Show* show = FindShow(id);
    if (show != nullptr && show->stage == ShowStage::OnScreen) {
        Notify(now, AdNotification::Kind::Clicked, show->info);
    }
}

void AdNetworkSimulation::Closed(ShowId id, double now) {
    Show* show = FindShow(id);
    if (show == nullptr) {
        return;
    }
    // Closing an overlay that never came on screen is its failure to display, so no show stays open.
    if (show->stage == ShowStage::Presenting) {
        Notify(now, AdNotification::Kind::DisplayFailed, show->info,
               {AdErrorCode::PresentationFailed, "closed before it was displayed"});
    } else {
        Notify(now, AdNotification::Kind::Hidden, show->info);
    }
    // Erased after the notification has taken its copy of the info. From here on calls with this
    // id are ignored, and StartShow can accept another ad.
    shows.erase(id);
}

// Applies to a show that has not come on screen yet; one that has is ended through Closed.
void AdNetworkSimulation::Failed(ShowId id, std::string_view reason, double now) {
    Show* show = FindShow(id);
    if (show == nullptr || show->stage != ShowStage::Presenting) {
        return;
    }
    PlatformLog::Warning("Ad presentation failed: " + std::string(reason));
    Notify(now, AdNotification::Kind::DisplayFailed, show->info,
           {AdErrorCode::PresentationFailed, std::string(reason)});
    shows.erase(id);
}

void AdNetworkSimulation::CreateBanner(std::string_view adUnitId, BannerPosition position, double now) {
    const std::string unit(adUnitId);
    // An existing banner keeps its ad, its parameters and any load under way.
    const auto [found, created] = banners.try_emplace(unit);
    BannerSlot& slot = found->second;
    slot.strip.adUnitId = unit;
    slot.strip.position = position;
    if (!created) {
        PlatformLog::Warning("Banner created twice; only its position changes: " + unit);
        return;
    }
    slot.refreshToken = nextToken++;
    // Loading begins while the banner is still hidden. If this fails, for example before
    // initialisation, ShowBanner tries again.
    StartBannerLoad(unit, slot, now);
}

void AdNetworkSimulation::SetBannerExtraParameter(std::string_view adUnitId, std::string_view name,
                                                  std::string_view value) {
    const auto found = banners.find(adUnitId);
    if (found == banners.end()) {
        PlatformLog::Warning("Banner parameter for a unit without a banner: " + std::string(adUnitId));
        return;
    }
    found->second.strip.extraParameters[std::string(name)] = std::string(value);
}

void AdNetworkSimulation::SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) {
    const auto found = banners.find(adUnitId);
    if (found == banners.end()) {
        PlatformLog::Warning("Banner colour for a unit without a banner: " + std::string(adUnitId));
        return;
    }
    found->second.strip.backgroundColor = color;
}

// An already visible banner just gets its strip returned, without a second impression or a second
// chain of refreshes.
std::optional<BannerStripView> AdNetworkSimulation::ShowBanner(std::string_view adUnitId, bool canPresent,
                                                               double now) {
    const auto found = banners.find(adUnitId);
    if (found == banners.end() || !canPresent) {
        PlatformLog::Warning(found == banners.end()
                                 ? "Show of a unit without a banner: " + std::string(adUnitId)
                                 : std::string("Banner not shown: nothing can present it"));
        return std::nullopt;
    }
    BannerSlot& slot = found->second;
    if (!slot.shown) {
        slot.shown = true;
        if (!slot.ad && !slot.loading) {
            StartBannerLoad(found->first, slot, now);  // the first load failed: try again now it is wanted
        }
        // Pays for an ad that arrived while the banner was hidden. If none is there yet,
        // FinishBannerLoad pays when it comes.
        CountBannerImpression(slot, now);
        ScheduleBannerRefresh(found->first, slot, now);
    }
    return slot.strip;
}

bool AdNetworkSimulation::HideBanner(std::string_view adUnitId) {
    const auto found = banners.find(adUnitId);
    if (found == banners.end() || !found->second.shown) {
        return false;
    }
    found->second.shown = false;
    // Invalidates the refresh already queued. Otherwise hiding and showing again within one period
    // would leave two refresh chains running. A load under way keeps its own token and still
    // completes.
    found->second.refreshToken = nextToken++;
    return true;
}

// Compares the unit alone, whatever the format, and looks at banners last. An ad being shown is no
// longer found, because StartShow has emptied its slot.
std::optional<AdInfo> AdNetworkSimulation::LoadedAdInfo(std::string_view adUnitId) const {
    for (const auto& [key, slot] : fullScreenSlots) {
        if (key.second == adUnitId && slot.ad) {
            return slot.ad;
        }
    }
    const auto banner = banners.find(adUnitId);
    return banner != banners.end() ? banner->second.ad : std::nullopt;
}

std::optional<double> AdNetworkSimulation::NextDueTime() const {
    return pending.empty() ? std::nullopt : std::optional<double>(pending.top().due);
}

// Events added during the loop are handled in the same call if they are due as well. With a
// refresh period of 30 and the first refresh due at 30, a call at 100 runs those of 30, 60 and 90
// and leaves one for 120.
std::vector<AdNotification> AdNetworkSimulation::TakeDue(double now) {
    std::vector<AdNotification> out;
    while (!pending.empty() && pending.top().due <= now) {
        // Copied because pop destroys the element that top refers to, and the handlers below may
        // push new events.
        const Scheduled event = pending.top();
        pending.pop();
        switch (event.action) {
            case Action::Notify:
                out.push_back(event.notification);
                break;
            case Action::FinishInitialization: {
                // From this event on loads are accepted, including those requested by events later
                // in the same call.
                initialized = true;
                AdNotification done;
                done.kind = AdNotification::Kind::SdkInitialized;
                done.configuration.countryCode = settings.countryCode;
                out.push_back(std::move(done));
                break;
            }
            case Action::FinishLoad:
                FinishLoad(event, out);
                break;
            case Action::RefreshBanner:
                RefreshBanner(event);
                break;
        }
    }
    return out;
}

// Stamps the event with a rising sequence number, which tells events with the same due time apart.
// The token matters to loads and refreshes.
void AdNetworkSimulation::Schedule(double due, Action action, AdNotification notification, uint64_t token) {
    pending.push(Scheduled{due, nextSequence++, action, std::move(notification), token});
}

void AdNetworkSimulation::Notify(double due, AdNotification::Kind kind, AdInfo info, AdError error) {
    AdNotification notification;
    notification.kind = kind;
    notification.info = std::move(info);
    notification.error = std::move(error);
    Schedule(due, Action::Notify, std::move(notification));
}

void AdNetworkSimulation::StartLoad(AdFormat format, const std::string& adUnitId, uint64_t token,
                                    double now) {
    AdNotification outcome;
    outcome.info = UnitOnly(format, adUnitId);
    // The outcome is drawn at once and travels with the event, so the slot learns of it after the
    // latency. Uniform stays below 1, so a fill rate of 1 always fills and a rate of 0 never does.
    if (Uniform() < settings.fillRate) {
        outcome.kind = AdNotification::Kind::Loaded;
        outcome.info.networkName = settings.networkName;
        outcome.info.networkPlacement = "test_" + adUnitId;
        outcome.info.creativeIdentifier = "test-creative-" + std::to_string(nextCreative++);
        // The factor lies between 1 - spread and 1 + spread. With a spread of 0.2, a draw of 0.75
        // gives 1 + 0.2 * 0.5 = 1.1, and an eCPM of 5, the price of a thousand impressions,
        // becomes 5 / 1000 * 1.1 = 0.0055.
        const double factor = 1.0 + settings.revenueSpread * (2.0 * Uniform() - 1.0);
        outcome.info.revenue = UnitEcpm(adUnitId) / 1000.0 * factor;
        outcome.info.revenuePrecision = REVENUE_PRECISION;
    } else {
        outcome.kind = AdNotification::Kind::LoadFailed;
        outcome.error = AdError{AdErrorCode::NoFill, "no fill"};
    }
    Schedule(now + settings.loadLatencySeconds, Action::FinishLoad, std::move(outcome), token);
}

void AdNetworkSimulation::FinishLoad(const Scheduled& event, std::vector<AdNotification>& out) {
    const AdInfo& info = event.notification.info;
    if (info.adFormat == AdFormat::Banner) {
        const auto banner = banners.find(info.adUnitIdentifier);
        // A result from a load that is no longer current is dropped without a notification.
        if (banner != banners.end() && banner->second.loadToken == event.token) {
            FinishBannerLoad(banner->second, event, out);
        }
        return;
    }
    const auto found = fullScreenSlots.find({info.adFormat, info.adUnitIdentifier});
    if (found == fullScreenSlots.end() || found->second.loadToken != event.token) {
        return;
    }
    // Cleared on failure too, so that the unit can be requested again.
    found->second.loading = false;
    if (event.notification.kind == AdNotification::Kind::Loaded) {
        found->second.ad = info;
    }
    out.push_back(event.notification);
}

void AdNetworkSimulation::FinishBannerLoad(BannerSlot& slot, const Scheduled& event,
                                           std::vector<AdNotification>& out) {
    slot.loading = false;
    out.push_back(event.notification);
    if (event.notification.kind != AdNotification::Kind::Loaded) {
        return;  // a failed refresh keeps the ad on show
    }
    slot.ad = event.notification.info;
    slot.adSeen = false;
    if (slot.shown) {
        // An ad arriving on a visible banner counts as seen at once. Its payment goes straight
        // into the output, right after the loaded notification; on a hidden banner it waits for
        // ShowBanner.
        slot.adSeen = true;
        AdNotification paid;
        paid.kind = AdNotification::Kind::RevenuePaid;
        paid.info = *slot.ad;
        out.push_back(std::move(paid));
    }
}

void AdNetworkSimulation::RefreshBanner(const Scheduled& event) {
    const auto found = banners.find(event.notification.info.adUnitIdentifier);
    if (found == banners.end() || found->second.refreshToken != event.token) {
        return;
    }
    BannerSlot& slot = found->second;
    // A load still under way is not doubled, but the chain of refreshes goes on.
    if (!slot.loading) {
        StartBannerLoad(found->first, slot, event.due);
    }
    // Counts from the time the event was due, not from the time it was handled, so late calls of
    // TakeDue do not shift the rhythm.
    ScheduleBannerRefresh(found->first, slot, event.due);
}

// When refused, the slot is not marked as loading, which is what lets ShowBanner start a new
// attempt.
void AdNetworkSimulation::StartBannerLoad(const std::string& adUnitId, BannerSlot& slot, double now) {
    if (!initialized) {
        Notify(now, AdNotification::Kind::LoadFailed, UnitOnly(AdFormat::Banner, adUnitId),
               {AdErrorCode::NotInitialized, "the SDK is not initialised"});
        return;
    }
    slot.loading = true;
    slot.loadToken = nextToken++;
    StartLoad(AdFormat::Banner, adUnitId, slot.loadToken, now);
}

void AdNetworkSimulation::ScheduleBannerRefresh(const std::string& adUnitId, BannerSlot& slot, double now) {
    if (settings.bannerRefreshSeconds <= 0.0) {
        return;  // no refresh at all: a zero period would refresh for ever at one instant
    }
    AdNotification target;
    target.info = UnitOnly(AdFormat::Banner, adUnitId);
    // Carries the slot's present token, so that a later HideBanner makes this event void.
    Schedule(now + settings.bannerRefreshSeconds, Action::RefreshBanner, std::move(target),
             slot.refreshToken);
}

void AdNetworkSimulation::CountBannerImpression(BannerSlot& slot, double now) {
    // An ad pays once, however often its banner is hidden and shown again.
    if (slot.ad && slot.shown && !slot.adSeen) {
        slot.adSeen = true;
        Notify(now, AdNotification::Kind::RevenuePaid, *slot.ad);
    }
}

// The pointer holds until the show is erased; an unknown or finished id gives null.
AdNetworkSimulation::Show* AdNetworkSimulation::FindShow(ShowId id) {
    const auto found = shows.find(id);
    return found != shows.end() ? &found->second : nullptr;
}

double AdNetworkSimulation::Uniform() {
    // 53 random bits make a double in [0, 1) that is the same on every standard library.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

double AdNetworkSimulation::UnitEcpm(std::string_view adUnitId) const {
    const auto found = settings.unitEcpm.find(adUnitId);
    // A negative value set for a unit yields 0, not the default.
    return found != settings.unitEcpm.end() ? NotNegative(found->second) : settings.defaultEcpm;
}

}  // namespace glyphora
