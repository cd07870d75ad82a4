#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/node/Behaviour.h"
#include "platform/ads/AdTypes.h"
#include "services/ads/AdRuleBook.h"
#include "services/ads/EcpmTracker.h"
#include "services/ads/IAdsManager.h"
#include "services/ads/SessionShowIndexes.h"

namespace glyphora {

class AdMediationSdk;
class AdRevenueAnalytics;
class AdSdkListener;
class AdsAnalytics;
class AdsRemoteConfig;
class Clock;
class PreferenceStore;

/// Where and how the banner is created (the settings asset's banner fields).
struct AdBannerSettings {
    BannerPosition position = BannerPosition::BottomCenter;
    /// Set on the banner when present.
    std::optional<AdColor> backgroundColor;
};

/// What AdsManager works on. Every reference must outlive the manager's use (the composition root owns
/// them for the process; a test for the test).
struct AdsManagerBackends {
    AdMediationSdk& sdk;
    /// "ShowVideoCounter", "LastShowVideoDate" and the eCPM averages.
    PreferenceStore& store;
    const AdsRemoteConfig& remoteConfig;
    AdsAnalytics& analytics;
    AdRevenueAnalytics& revenueAnalytics;
    /// The local date of the daily video counter.
    const Clock& clock;
    AdBannerSettings banner;
};

/// The ad display policy: when an interstitial, a rewarded video or the banner may be shown, the loads
/// and retries behind them, and the SDK's notifications turned into the game's events.
///
/// State is per process (a session), static, and starts clean at Configure; the manager object is a
/// behaviour on the persistent service node that counts the session's game time, runs the retries and
/// the banner's delayed show, and carries the events. The first one created is the Instance.
///
/// Rules (all values read from remote configuration at every use):
/// - an interstitial needs the session to have run longer than (shown so far) × the placement's
///   interval, and the time since the last one to reach the first-show delay before the first one,
///   then the interval scaled from 75 % (second ad) up to 100 % (eleventh on);
/// - a rewarded video needs fewer than "promo_show_max_videos_on_day" started today (local day of the
///   year) and fewer than "promo_show_max_videos_session" this session;
/// - any placement in "disabled_placements" shows nothing;
/// - no rule book, or no unit of a type in it: that type is never requested nor shown.
/// After the SDK is initialised one interstitial and one rewarded ad are kept loading: again after
/// each close or display failure, and after a load failure in 2, 4, 8 … 64 s (then 64 s) of game time.
///
/// Threads: every SDK notification reaches the manager on the main thread (MainThreadAdListener), in
/// the SDK's order; all of this class runs there.
class AdsManager final : public Behaviour, public IAdsManager {
public:
    static constexpr const char* SDK_KEY = "applovin_max_sdk_key";
    static constexpr const char* GDPR_COMPLIANCE_KEY = "request_gdpr_compliance";
    static constexpr const char* FIRST_INTERSTITIAL_DELAY_KEY = "promo_show_first_interstitial_delay";
    static constexpr const char* DISABLED_PLACEMENTS_KEY = "disabled_placements";
    static constexpr const char* TAKE_BREAK_AFTER_RV_KEY = "take_break_after_rv";
    static constexpr const char* RESET_AFTER_RV_KEY = "reset_int_timer_after_rv_to";
    static constexpr const char* MAX_VIDEOS_ON_DAY_KEY = "promo_show_max_videos_on_day";
    static constexpr const char* MAX_VIDEOS_SESSION_KEY = "promo_show_max_videos_session";
    static constexpr const char* SHOW_VIDEO_COUNTER_KEY = "ShowVideoCounter";
    static constexpr const char* LAST_SHOW_VIDEO_DATE_KEY = "LastShowVideoDate";
    /// The longest retry back-off is 2^6 s.
    static constexpr int32_t MAX_RETRY_EXPONENT = 6;

    AdsManager();
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    /// Installs the backends and starts a clean session (every static below back to its initial value).
    static void Configure(AdsManagerBackends backends);
    /// Forgets the backends and the session (tests).
    static void ResetForTests();
    static bool IsConfigured();

    /// The live manager, or null.
    static AdsManager* Instance() { return instance; }

    /// Starts the SDK once per process: consent (the stored answer, else the negation of
    /// "request_gdpr_compliance"), the SDK key, the user id, then the SDK's initialisation, which loads
    /// the first interstitial and rewarded ad and creates the banner. Sends "ads_initialized".
    void Init(std::optional<bool> hasGDPRConsent, std::string_view userID);

    bool ShowInterstitialAdIfNeeded(std::string_view placement) override;
    /// Starts an interstitial without the timing rules; it still restarts the gap.
    bool ShowInterstitialAdIfLoaded(std::string_view placement);
    /// Counts and shows the loaded interstitial.
    bool ShowInterstitialAdsIfCan(std::string_view placement);
    /// Whether an ad of the type may be shown in the placement now (reads the daily counter, which
    /// turns over at a new local day).
    static bool CanShow(AdType adType, std::string_view placement);
    /// Starts the rewarded video when CanShow allows it; its outcome arrives as RewardReceivedEvent
    /// (watched to the end), then RewardedAdHiddenEvent, or RewardedAdInterruptedEvent (failed to
    /// display). Counted as started at once, even if it then fails.
    void ShowRewardedVideoIfLoaded(std::string_view placement);
    /// Lowers the time since the last interstitial to `toValue` if it is above it.
    static void RollbackTimeFromLastShow(float toValue);

    void ShowBannerIfLoaded(std::string_view placement, double delay) override;
    void ShowBanner();
    void HideBanner() override;
    bool IsBannerShown() const override { return IsBannerShowed; }
    float BannerHeight() const override;

    /// What the SDK expects the requested unit of the type to pay per impression; 0 for a medium
    /// rectangle or without a loaded ad.
    static double GetPredictedEcpm(AdType adType);

    /// Derived values, read anew at every call.
    static int32_t ShowFirstInterstitialDelay();
    static int32_t ResetAfetrRVValue();
    static int32_t MaxShowVideoOnDay();
    static int32_t MaxShowVideoOnSession();
    static std::vector<std::string> DisabledPlacements();
    /// Videos started today; resets the stored counter first when its day is not today.
    static int32_t ShowVideoCounter();

    /// The rule book, or null when there is none (read once per session).
    static const AdConfig* GetAdConfig();
    /// The eCPM tracking of this session; valid after Configure.
    static EcpmTracker& Ecpm();

    // Session state (main thread only).
    static inline bool Initialized = false;
    static inline bool IsBannerShowed = false;
    static inline std::optional<std::string> RequestedInterstitialAdUnit;
    static inline std::optional<std::string> RequestedRewardedAdUnit;
    static inline std::optional<std::string> RequestedBannerAdUnit;
    /// Never requested: the game shows no medium rectangle.
    static inline std::optional<std::string> RequestedMRECAdUnit;
    static inline SessionShowIndexes InSessionShowIndexes;
    static inline int32_t _retryInterstitialAttempt = 0;
    static inline int32_t _retryRewardedAdAttempt = 0;
    static inline bool FirstAdShowed = false;
    /// Game seconds since the last interstitial was started.
    static inline float TimeFromShowCounter = 0.0f;
    /// Game seconds since the manager began counting.
    static inline float TimeFromSessionStart = 0.0f;
    /// Around a full-screen ad: started when it is on screen, finished when it closes or fails to
    /// display after that. Each manager pauses all audio on the first and resumes it on the second.
    static inline Event<> OnAdStarted;
    static inline Event<> OnAdFinished;
    /// Between OnAdStarted and OnAdFinished.
    static inline bool FullScreenAdOnScreen = false;

    Event<> AdDisplayedEvent;
    /// A rewarded video granted its reward, and also every close of an interstitial.
    Event<> RewardReceivedEvent;
    Event<> RewardedAdHiddenEvent;
    Event<> RewardedAdInterruptedEvent;
    /// A rewarded ad finished loading.
    Event<> RewardedAdLoadedEvent;

    // The SDK's notifications, on the main thread (the manager's SDK listener calls them).
    void OnSdkInitialized(const AdSdkConfiguration& configuration);
    void OnAdLoaded(const AdInfo& info);
    void OnAdLoadFailed(AdFormat format, const AdError& error);
    void OnAdDisplayed(const AdInfo& info);
    void OnAdDisplayFailed(const AdInfo& info, const AdError& error);
    void OnAdHidden(const AdInfo& info);
    void OnAdRevenuePaid(const AdInfo& info);
    void OnRewardReceived();

protected:
    void Update() override;

private:
    struct Session;

    static const AdsManagerBackends& Backends();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ScheduleRetry(int32_t& attempts, const char* name, void (AdsManager::*load)());
    void CreateBanner();
    Routine ShowBannerAfter(std::string placement, double delay);

    static inline AdsManager* instance = nullptr;
    // Shared rather than unique: the deleter is fixed where the session is made, so other sources need
    // not see its definition.
    static inline std::shared_ptr<Session> session;
    /// Leaves a full-screen ad's time on screen, if one was on it.
    static void FinishFullScreenAd();

    std::shared_ptr<AdSdkListener> listener;
    Subscription pauseAudio;
    Subscription resumeAudio;
};

}  // namespace glyphora
