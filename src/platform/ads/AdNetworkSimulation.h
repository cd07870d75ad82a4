#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/AdNotification.h"
#include "platform/ads/AdPresentation.h"
#include "platform/ads/SimulatedAdNetworkSettings.h"

namespace glyphora {

/// The decisions of the simulated ad network, without threads or clocks: every call takes the current
/// time in seconds (any origin, never decreasing) and the notifications it causes become due at a time;
/// TakeDue hands out those due by then. Fill outcomes and revenues are drawn from the network's own
/// generator at the moment of each request, so a seed and a sequence of calls give the same answers.
/// Not thread-safe: SimulatedAdNetwork guards it with its lock.
class AdNetworkSimulation {
public:
    using ShowId = uint64_t;

    /// A full-screen show that the presentation must now carry out.
    struct ShowStart {
        ShowId id = 0;
        FullScreenAdView view;
    };

    explicit AdNetworkSimulation(SimulatedAdNetworkSettings settings);

    const SimulatedAdNetworkSettings& Settings() const { return settings; }

    /// Begins the initialisation; a second call does nothing.
    void Initialize(double now);
    /// True from the moment the initialised notification is handed out.
    bool IsInitialized() const { return initialized; }

    /// `format` is Interstitial or Rewarded. Before initialisation the load fails at once.
    void Load(AdFormat format, std::string_view adUnitId, double now);
    bool IsReady(AdFormat format, std::string_view adUnitId) const;
    /// Takes the unit's ad for showing. None, with a display failure due now, when the unit holds no
    /// ad, another full-screen ad is on screen, or `canPresent` is false (the ad is then kept).
    std::optional<ShowStart> StartShow(AdFormat format, std::string_view adUnitId, std::string_view placement,
                                       bool canPresent, double now);
    /// The presentation's answers (FullScreenAdControl); unknown ids and calls out of order are ignored.
    void Displayed(ShowId id, double now);
    void WatchedToEnd(ShowId id, double now);
    void Clicked(ShowId id, double now);
    void Closed(ShowId id, double now);
    void Failed(ShowId id, std::string_view reason, double now);

    /// Creates the unit's banner, hidden, and starts loading it; a second call only moves it.
    void CreateBanner(std::string_view adUnitId, BannerPosition position, double now);
    void SetBannerExtraParameter(std::string_view adUnitId, std::string_view name, std::string_view value);
    void SetBannerBackgroundColor(std::string_view adUnitId, AdColor color);
    /// Marks the banner shown and returns the strip to present; none (logged) for a unit without a banner
    /// or when `canPresent` is false. A loaded ad not yet seen counts its impression now.
    std::optional<BannerStripView> ShowBanner(std::string_view adUnitId, bool canPresent, double now);
    /// True when the banner was shown (the strip must go).
    bool HideBanner(std::string_view adUnitId);

    /// The ad the unit holds now, of any format.
    std::optional<AdInfo> LoadedAdInfo(std::string_view adUnitId) const;

    /// When the next notification becomes due, or none when nothing is pending.
    std::optional<double> NextDueTime() const;
    /// The notifications due at `now`, in the order they became due (requests of one time in call order).
    std::vector<AdNotification> TakeDue(double now);

private:
    enum class Action { Notify, FinishInitialization, FinishLoad, RefreshBanner };
    struct Scheduled {
        double due = 0.0;
        uint64_t sequence = 0;
        Action action = Action::Notify;
        /// Notify: what to hand out. FinishLoad: the drawn outcome, Loaded or LoadFailed.
        AdNotification notification;
        /// FinishLoad and RefreshBanner: the slot's token when scheduled; a changed token drops it.
        uint64_t token = 0;
    };
    struct LaterFirst {
        bool operator()(const Scheduled& a, const Scheduled& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    struct FullScreenSlot {
        bool loading = false;
        std::optional<AdInfo> ad;
        uint64_t loadToken = 0;
    };
    struct BannerSlot {
        BannerStripView strip;
        bool loading = false;
        std::optional<AdInfo> ad;
        bool adSeen = false;
        bool shown = false;
        uint64_t loadToken = 0;
        uint64_t refreshToken = 0;
    };
    enum class ShowStage { Presenting, OnScreen };
    struct Show {
        AdInfo info;
        ShowStage stage = ShowStage::Presenting;
        bool watchedToEnd = false;
    };
    using SlotKey = std::pair<AdFormat, std::string>;

    void Schedule(double due, Action action, AdNotification notification, uint64_t token = 0);
    void Notify(double due, AdNotification::Kind kind, AdInfo info, AdError error = {});
    /// Draws the outcome of a load now and schedules its answer after the latency.
    void StartLoad(AdFormat format, const std::string& adUnitId, uint64_t token, double now);
    void FinishLoad(const Scheduled& event, std::vector<AdNotification>& out);
    void FinishBannerLoad(BannerSlot& slot, const Scheduled& event, std::vector<AdNotification>& out);
    void RefreshBanner(const Scheduled& event);
    /// Starts a new load of the banner; fails at once before initialisation.
    void StartBannerLoad(const std::string& adUnitId, BannerSlot& slot, double now);
    void ScheduleBannerRefresh(const std::string& adUnitId, BannerSlot& slot, double now);
    /// Counts the banner's impression if its ad is loaded, shown and not yet seen.
    void CountBannerImpression(BannerSlot& slot, double now);
    Show* FindShow(ShowId id);

    double Uniform();
    double UnitEcpm(std::string_view adUnitId) const;

    SimulatedAdNetworkSettings settings;
    std::mt19937_64 random;
    bool initializing = false;
    bool initialized = false;
    std::priority_queue<Scheduled, std::vector<Scheduled>, LaterFirst> pending;
    uint64_t nextSequence = 0;
    uint64_t nextToken = 1;
    uint64_t nextCreative = 1;
    std::map<SlotKey, FullScreenSlot> fullScreenSlots;
    std::map<std::string, BannerSlot, std::less<>> banners;
    std::map<ShowId, Show> shows;
    ShowId nextShowId = 1;
};

}  // namespace glyphora
