#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/time/Clock.h"
#include "services/ads/IAdUnit.h"
#include "services/ads/PromoPictureLoader.h"

namespace glyphora {

class AddressOpener;
class Button;
class Image;
class Label;
class Node;
class PromoBannerAnalytics;

/// What every banner space works on; all must outlive the spaces (the composition root owns them).
struct FirebaseAdBannerBackends {
    PromoPictureLoader& pictures;
    /// The one way out to the browser; refuses anything but http(s) and mailto.
    AddressOpener& opener;
    PromoBannerAnalytics& analytics;
};

/// The promo banner's only type.
enum class BannerType : int32_t { URL = 0 };

/// A promo-banner space on a screen: when first shown it picks one banner of its placement (fresh ones,
/// shown fewer than twice, first; a coin banner leaves the rotation after its first click, any banner
/// after its "max_times" shows), loads its picture, fills the texts and colours and shows it. A click
/// opens the banner's link and, the first time in the placement, pays its coins through
/// PromoBannerRewards. One banner per life of the space, with retries: every 2 s until remote values
/// are active, 5 s after a failed load, afresh when a load is still running after
/// LOADING_TIMEOUT_SECONDS.
///
/// The layout sets the fields before the node is first active. Needs Configure and CustomAdsManager.
/// Main thread only.
class FirebaseAdBanner final : public Behaviour, public IAdUnit {
public:
    static constexpr float LOADING_TIMEOUT_SECONDS = 10.0f;
    static constexpr double NOT_INITED_RETRY_SECONDS = 2.0;
    static constexpr double FAILED_RETRY_SECONDS = 5.0;
    static constexpr double HIDE_AFTER_COIN_CLICK_SECONDS = 1.0;
    /// The button's colour when the configured one cannot be read.
    static constexpr Color DEFAULT_BUTTON_COLOR{75, 180, 173, 255};

    static void Configure(FirebaseAdBannerBackends backends);
    static void ResetForTests();

    // Set by the layout.
    std::string Placement;
    Ref<Node> Content;
    Ref<Node> PlaceHolder;
    Ref<glyphora::Image> Image;
    Ref<glyphora::Image> BgImage;
    Ref<glyphora::Image> BtnImage;
    Ref<Label> TitleText;
    Ref<Label> DescriptionText;
    Ref<Label> ButtonText;

    std::string CurrentBannerName;
    bool IsLoading = false;
    LocalTimePoint LoadingStart{};

    void Load() override;
    void OnLoadSuccess(std::optional<PromoPicture> picture) override;
    void OnLoadFailed(std::string_view msg) override;
    void Show() override;
    void Hide() override;
    /// Bound to the banner's button.
    void Click() override;
    /// Bound to the banner's close control.
    void Close();
    /// Makes `button` call Click and `closeControl` (if any) call Close for the life of this space.
    void BindButtons(Button& button, Button* closeControl);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static const FirebaseAdBannerBackends& Backends();
    Routine LoadRoutine();
    void FitPicture(const PromoPicture& picture);
    int32_t TimesShown() const;

    static inline std::optional<FirebaseAdBannerBackends> links;
    bool shownOnce = false;
    Subscription onButton;
    Subscription onClose;
};

/// The banner's type from its text; anything but "URL" is logged and taken as URL.
BannerType ParseBannerType(std::string_view text);
/// Six hexadecimal digits RRGGBB as an opaque colour, or none.
std::optional<Color> ParseBannerColor(std::string_view text);

}  // namespace glyphora
