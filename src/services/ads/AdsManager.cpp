/*
 * Carries out the ad policy between the game and the mediation SDK: it starts the SDK, requests
 * the ad units picked by the eCPM tracking and checks placements, limits and timers before showing
 * ads. Configure must come first, then Init, then OnSdkInitialized, which makes the first
 * requests. Each request stores its unit in a Requested field, and the show methods read that
 * field to address the SDK. Update advances the two timers that space out interstitials.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/node/World.h"
#include "engine/routine/Waits.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/AdsManagerSdkListener.h"
#include "services/ads/AdsRemoteConfig.h"
#include "services/ads/MainThreadAdListener.h"
#include "services/audio/AudioPause.h"

namespace glyphora {

// Members are constructed in the order of their declaration, so `ruleBook` must stay above `ecpm`,
// whose constructor receives it.
struct AdsManager::Session {
    explicit Session(AdsManagerBackends links)
        : backends(links),
          ruleBook(links.remoteConfig),
          ecpm(links.store, links.remoteConfig, ruleBook, InSessionShowIndexes, links.revenueAnalytics) {}

    AdsManagerBackends backends;
    AdRuleBook ruleBook;
    EcpmTracker ecpm;
};

namespace {

constexpr float TABLET_BANNER_HEIGHT = 90.0f;
constexpr float PHONE_BANNER_HEIGHT = 50.0f;
/// The first interstitials of a session may come at 75 % of the interval; from the tenth on at 100 %.
constexpr float FIRST_GAP_SHARE = 0.75f;
constexpr float FULL_GAP_AFTER = 10.0f;

// The clamp stops the result at the two ends: after 20 interstitials t is 2 but counts as 1, so
// the gap share stays at 1.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Counts from 1 in local time: 1 February gives 31 + 1 = 32. The result lies between 1 and 366,
// which leaves -1 free to mean that no day is stored.
int32_t DayOfYear(const Clock& clock) {
    using namespace std::chrono;
    const local_days today = floor<days>(clock.LocalNow());
    const year_month_day date{today};
    return static_cast<int32_t>((today - local_days{date.year() / January / 1}).count()) + 1;
}

// Compares whole names, case included.
bool IsListed(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

AdsManager::AdsManager()
    : pauseAudio(OnAdStarted.Subscribe([] { AudioPause::PauseAll(); })),
      resumeAudio(OnAdFinished.Subscribe([] { AudioPause::ResumeAll(); })) {
    // The first live manager holds the place. A later one does not take it over, and its
    // destructor does not clear it.
    if (instance == nullptr) {
        instance = this;
    }
}

AdsManager::~AdsManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Clears the old state before building the session, so counters and timers start at zero and Init
// can run again.
void AdsManager::Configure(AdsManagerBackends backends) {
    ResetForTests();
    session = std::make_shared<Session>(backends);
}

void AdsManager::ResetForTests() {
    session.reset();
    Initialized = false;
    IsBannerShowed = false;
    RequestedInterstitialAdUnit.reset();
    RequestedRewardedAdUnit.reset();
    RequestedBannerAdUnit.reset();
    RequestedMRECAdUnit.reset();
    InSessionShowIndexes = {};
    _retryInterstitialAttempt = 0;
    _retryRewardedAdAttempt = 0;
    FirstAdShowed = false;
    TimeFromShowCounter = 0.0f;
    TimeFromSessionStart = 0.0f;
    FullScreenAdOnScreen = false;
}

bool AdsManager::IsConfigured() {
    return session != nullptr;
}

// Throws std::logic_error before Configure. The reference points into the session, so do not keep
// it across Configure or ResetForTests.
const AdsManagerBackends& AdsManager::Backends() {
    if (!session) {
        throw std::logic_error("AdsManager used before Configure");
    }
    return session->backends;
}

// Null without a session as well as without a rule book, so callers need only one check.
const AdConfig* AdsManager::GetAdConfig() {
    return session ? session->ruleBook.Get() : nullptr;
}

EcpmTracker& AdsManager::Ecpm() {
    // Called for its check alone: it throws before a missing session could be dereferenced.
    Backends();
    return session->ecpm;
}

// Needs Configure first; once it has succeeded, further calls do nothing. The listener, consent,
// key and user ID are all set before InitializeSdk, so the SDK starts with them and its first
// notifications find a listener.
void AdsManager::Init(std::optional<bool> hasGDPRConsent, std::string_view userID) {
    if (Initialized) {
        return;
    }
    const AdsManagerBackends& links = Backends();
    // One listener carries every notification, revenue included, onto the main thread.
    listener = std::make_shared<MainThreadAdListener>(std::make_shared<AdsManagerSdkListener>());
    links.sdk.SetListener(listener);
    Log::Info(std::string("Initialize ads with ") +
              (hasGDPRConsent ? (*hasGDPRConsent ? "True" : "False") : ""));
    // A given answer is passed on as it is. Without one the compliance flag is negated: flag true
    // means no consent, flag false means consent.
    links.sdk.SetHasUserConsent(hasGDPRConsent ? *hasGDPRConsent
                                               : !links.remoteConfig.GetBool(GDPR_COMPLIANCE_KEY));
    links.sdk.SetSdkKey(links.remoteConfig.GetString(SDK_KEY));
    links.sdk.SetUserId(userID);
    links.sdk.InitializeSdk();
    Initialized = true;
    links.analytics.LogAdsInitialized();
}

// The country code goes first, so that reports of the loads started below can already carry it.
void AdsManager::OnSdkInitialized(const AdSdkConfiguration& configuration) {
    Backends().analytics.SetAdCountryCode(configuration.countryCode);
    LoadInterstitial();
    LoadRewardedAd();
    CreateBanner();
}

// The choice is stored even when it is empty: that clears the previous unit, and CanShow then
// refuses interstitials. LoadRewardedAd works the same way.
void AdsManager::LoadInterstitial() {
    RequestedInterstitialAdUnit = Ecpm().SuitableInterstitialAdUnit();
    if (RequestedInterstitialAdUnit) {
        Backends().sdk.LoadInterstitial(*RequestedInterstitialAdUnit);
    }
}

void AdsManager::LoadRewardedAd() {
    RequestedRewardedAdUnit = Ecpm().SuitableRewardedAdUnit();
    if (RequestedRewardedAdUnit) {
        Backends().sdk.LoadRewardedAd(*RequestedRewardedAdUnit);
    }
}

void AdsManager::CreateBanner() {
    RequestedBannerAdUnit = Ecpm().SuitableBannerAdUnit();
    if (!RequestedBannerAdUnit) {
        return;
    }
    const AdsManagerBackends& links = Backends();
    links.sdk.CreateBanner(*RequestedBannerAdUnit, links.banner.position);
    links.sdk.SetBannerExtraParameter(*RequestedBannerAdUnit, "adaptive_banner", "false");
    if (links.banner.backgroundColor) {
        links.sdk.SetBannerBackgroundColor(*RequestedBannerAdUnit, *links.banner.backgroundColor);
    }
}

// Applies two time rules before trying to show. With an interval of 60 seconds and 5 interstitials
// shown, the share is 0.75 + 0.25 * 0.5 = 0.875, so the gap is 52.5, cut to 52 seconds, and the
// session must have lasted more than 5 * 60 = 300 seconds.
bool AdsManager::ShowInterstitialAdIfNeeded(std::string_view placement) {
    const AdConfig* config = GetAdConfig();
    const auto interval = static_cast<int32_t>(config ? config->GetShowInterval(placement) : 0.0f);
    const int32_t shown = InSessionShowIndexes.Get(AdType::INTERSTITIAL);
    const auto effective =
        static_cast<int32_t>(static_cast<float>(interval) *
                             Lerp(FIRST_GAP_SHARE, 1.0f, static_cast<float>(shown) / FULL_GAP_AFTER));
    // On average the session may not have had more than one interstitial per interval.
    if (TimeFromSessionStart <= static_cast<float>(shown) * static_cast<float>(interval)) {
        return false;
    }
    // Until a first ad has been shown, the configured first delay replaces the interval.
    const int32_t threshold = FirstAdShowed ? effective : ShowFirstInterstitialDelay();
    if (TimeFromShowCounter < static_cast<float>(threshold)) {
        return false;
    }
    return ShowInterstitialAdIfLoaded(placement);
}

// Skips the time rules but restarts the gap. The check comes before the reset, so a refused show
// does not cost the player's accumulated waiting time.
bool AdsManager::ShowInterstitialAdIfLoaded(std::string_view placement) {
    if (!CanShow(AdType::INTERSTITIAL, placement)) {
        return false;
    }
    FirstAdShowed = true;
    TimeFromShowCounter = 0.0f;
    return ShowInterstitialAdsIfCan(placement);
}

bool AdsManager::ShowInterstitialAdsIfCan(std::string_view placement) {
    if (!CanShow(AdType::INTERSTITIAL, placement)) {
        return false;
    }
    // Raised before the SDK call, so a report made during the show already counts this ad.
    InSessionShowIndexes.Raise(AdType::INTERSTITIAL);
    Backends().sdk.ShowInterstitial(*RequestedInterstitialAdUnit, placement);
    return true;
}

// Refuses everything without a session, and a disabled placement for every ad type.
bool AdsManager::CanShow(AdType adType, std::string_view placement) {
    if (!session || IsListed(DisabledPlacements(), placement)) {
        return false;
    }
    const AdMediationSdk& sdk = Backends().sdk;
    switch (adType) {
        case AdType::INTERSTITIAL:
            return RequestedInterstitialAdUnit && !RequestedInterstitialAdUnit->empty() &&
                   sdk.IsInterstitialReady(*RequestedInterstitialAdUnit);
        // Needs only a requested unit; the SDK is not asked whether a banner is ready.
        case AdType::BANNER:
            return RequestedBannerAdUnit && !RequestedBannerAdUnit->empty();
        case AdType::REWARDED_VIDEO:
            // Both limits are strict, so a limit of 0 allows no video. ShowVideoCounter may also
            // write to the store when the day has changed.
            return RequestedRewardedAdUnit && !RequestedRewardedAdUnit->empty() &&
                   ShowVideoCounter() < MaxShowVideoOnDay() &&
                   InSessionShowIndexes.Get(AdType::REWARDED_VIDEO) < MaxShowVideoOnSession() &&
                   sdk.IsRewardedAdReady(*RequestedRewardedAdUnit);
        case AdType::MREC:
            return true;
    }
    return false;
}

void AdsManager::ShowRewardedVideoIfLoaded(std::string_view placement) {
    if (!CanShow(AdType::REWARDED_VIDEO, placement)) {
        return;
    }
    const AdsManagerBackends& links = Backends();
    // When switched on, a video also pushes the next interstitial back, and marking a first ad as
    // shown makes the regular interval apply instead of the first delay.
    if (links.remoteConfig.GetBool(TAKE_BREAK_AFTER_RV_KEY)) {
        FirstAdShowed = true;
        RollbackTimeFromLastShow(static_cast<float>(ResetAfetrRVValue()));
    }
    // The video counts towards both limits when its show is requested, not when it has been
    // watched. ShowVideoCounter runs before the write, so a new day starts again from 0 and stores
    // 1.
    links.store.SetInt(SHOW_VIDEO_COUNTER_KEY, ShowVideoCounter() + 1);
    InSessionShowIndexes.Raise(AdType::REWARDED_VIDEO);
    links.sdk.ShowRewardedAd(*RequestedRewardedAdUnit, placement);
}

// Can only lower the timer: with toValue 10, a timer at 40 drops to 10, and one at 5 stays at 5.
void AdsManager::RollbackTimeFromLastShow(float toValue) {
    TimeFromShowCounter = std::min(toValue, TimeFromShowCounter);
}

void AdsManager::ShowBannerIfLoaded(std::string_view placement, double delay) {
    StartRoutine(ShowBannerAfter(std::string(placement), delay));
}

// By value: the routine outlives the caller's text.
Routine AdsManager::ShowBannerAfter(std::string placement, double delay) {
    WaitForSeconds wait{delay};
    co_await wait;
    // Checked after the wait, so the unit and the disabled placements of that moment decide.
    if (CanShow(AdType::BANNER, placement)) {
        ShowBanner();
    }
}

void AdsManager::ShowBanner() {
    if (!RequestedBannerAdUnit) {
        return;
    }
    Backends().sdk.ShowBanner(*RequestedBannerAdUnit);
    IsBannerShowed = true;
}

// The requested unit is kept, so ShowBanner can bring the same banner back.
void AdsManager::HideBanner() {
    if (!RequestedBannerAdUnit) {
        return;
    }
    Backends().sdk.HideBanner(*RequestedBannerAdUnit);
    IsBannerShowed = false;
}

float AdsManager::BannerHeight() const {
    // The layout asks before the ads may have been configured; a phone's room is the safe answer then.
    return session && Backends().sdk.IsTablet() ? TABLET_BANNER_HEIGHT : PHONE_BANNER_HEIGHT;
}

double AdsManager::GetPredictedEcpm(AdType adType) {
    const std::optional<std::string>* unit = nullptr;
    switch (adType) {
        case AdType::INTERSTITIAL:
            unit = &RequestedInterstitialAdUnit;
            break;
        case AdType::BANNER:
            unit = &RequestedBannerAdUnit;
            break;
        case AdType::REWARDED_VIDEO:
            unit = &RequestedRewardedAdUnit;
            break;
        case AdType::MREC:
            unit = &RequestedMRECAdUnit;
            break;
    }
    // Gives 0 for a type without a case, a unit not requested, or a missing session.
    if (unit == nullptr || !*unit || !session) {
        return 0.0;
    }
    const std::optional<AdInfo> info = Backends().sdk.GetLoadedAdInfo(**unit);
    return info ? info->revenue : 0.0;
}

int32_t AdsManager::ShowFirstInterstitialDelay() {
    return Backends().remoteConfig.GetInt(FIRST_INTERSTITIAL_DELAY_KEY, 0);
}

int32_t AdsManager::ResetAfetrRVValue() {
    return Backends().remoteConfig.GetInt(RESET_AFTER_RV_KEY, 0);
}

int32_t AdsManager::MaxShowVideoOnDay() {
    return Backends().remoteConfig.GetInt(MAX_VIDEOS_ON_DAY_KEY, 0);
}

int32_t AdsManager::MaxShowVideoOnSession() {
    return Backends().remoteConfig.GetInt(MAX_VIDEOS_SESSION_KEY, 0);
}

// Splits the text at line breaks, spaces, bars and commas. "shop, level|end" gives "shop", "level"
// and "end"; the empty piece between comma and space is skipped. An empty text gives an empty
// list.
std::vector<std::string> AdsManager::DisabledPlacements() {
    const std::string text = Backends().remoteConfig.GetString(DISABLED_PLACEMENTS_KEY);
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last separator the search returns npos, and the minimum turns that into the
        // end of the text. The next start then lies past the end and stops the loop.
        const std::size_t end = std::min(text.find_first_of("\n\r |,", start), text.size());
        if (end > start) {
            names.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

// Resets the stored count when the stored day differs from today, then returns it. With no day
// stored, -1 never matches, so the first call starts at 0. Read the count through this method, or
// yesterday's videos would count today.
int32_t AdsManager::ShowVideoCounter() {
    const AdsManagerBackends& links = Backends();
    const int32_t today = DayOfYear(links.clock);
    if (links.store.GetInt(LAST_SHOW_VIDEO_DATE_KEY, -1) != today) {
        links.store.SetInt(LAST_SHOW_VIDEO_DATE_KEY, today);
        links.store.SetInt(SHOW_VIDEO_COUNTER_KEY, 0);
    }
    return links.store.GetInt(SHOW_VIDEO_COUNTER_KEY, 0);
}

// Both timers grow by the same frame time, but only TimeFromShowCounter is set back by shows;
// TimeFromSessionStart runs on until the state is reset.
void AdsManager::Update() {
    const auto step = static_cast<float>(GetWorld().GetClock().DeltaTime());
    TimeFromShowCounter += step;
    TimeFromSessionStart += step;
}

}  // namespace glyphora
