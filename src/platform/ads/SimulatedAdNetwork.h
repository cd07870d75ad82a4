#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/AdPresentation.h"
#include "platform/ads/SimulatedAdNetworkSettings.h"

namespace glyphora {

/// What the network shares with its worker and the presentation's controls (defined in the source).
struct SimulatedAdNetworkState;

/// The game's own ad network behind the mediation SDK's calls: it fills loads after the configured
/// latency with the configured fill rate, pays each impression around the unit's configured eCPM, and
/// has the game present its ads through an AdPresentation (none set: every show fails to display).
///
/// Threads: the SDK calls may come from any thread (the game uses its main thread); every notification
/// is delivered from the network's one worker thread, in order, at its due time (AdSdkListener). The
/// presentation is called on the calling thread (AdPresentation).
///
/// Consent and user id are accepted and unused: the simulated network has no server to send them to.
/// The SDK key is required to initialise and is never logged.
///
/// Destruction stops the worker and drops undelivered notifications; presentation answers that come
/// later are ignored. Do not destroy the network from inside one of its notifications, nor while the
/// main thread holds a lock that a notification handler waits for (a dispatcher pass).
class SimulatedAdNetwork final : public AdMediationSdk {
public:
    explicit SimulatedAdNetwork(SimulatedAdNetworkSettings settings = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    /// Who puts ads on screen; null means nobody can.
    void SetPresentation(std::shared_ptr<AdPresentation> presentation);

    void SetListener(std::shared_ptr<AdSdkListener> listener) override;
    void SetHasUserConsent(bool hasConsent) override;
    void SetSdkKey(std::string_view sdkKey) override;
    void SetUserId(std::string_view userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;

    void LoadInterstitial(std::string_view adUnitId) override;
    bool IsInterstitialReady(std::string_view adUnitId) const override;
    void ShowInterstitial(std::string_view adUnitId, std::string_view placement) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) const override;
    void ShowRewardedAd(std::string_view adUnitId, std::string_view placement) override;

    void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(std::string_view adUnitId, std::string_view name,
                                 std::string_view value) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;

    bool IsTablet() const override;
    std::optional<AdInfo> GetLoadedAdInfo(std::string_view adUnitId) const override;

private:
    void ShowFullScreen(AdFormat format, std::string_view adUnitId, std::string_view placement);

    std::shared_ptr<SimulatedAdNetworkState> shared;
    std::thread worker;
};

}  // namespace glyphora
