/*
 * Runs one promo banner space from choosing a banner to the player's click. The first OnEnable
 * shows the placeholder and calls Load, which picks a name into CurrentBannerName and starts
 * LoadRoutine; that ends in OnLoadSuccess, which fills the widgets and calls Show, or in
 * OnLoadFailed, which queues another Load. Show and click counts live in CustomAdsManager per
 * placement and banner, and they decide both what Load may pick and whether a click pays coins.
 * Configure must have been called before a load or click reaches Backends.
 */
#include "services/ads/FirebaseAdBanner.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data/ports/PromoBannerRewards.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/random/GlobalRandom.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/os/AddressOpener.h"
#include "services/ads/CustomAdsManager.h"
#include "services/ads/PromoBannerAnalytics.h"

namespace glyphora {
namespace {

/// Banners shown fewer times than this are picked before the others.
constexpr int32_t FRESH_BELOW_SHOWS = 2;

// A reference that yields no node is skipped, so a layout may leave such a field unset.
void SetActive(const Ref<Node>& node, bool active) {
    if (Node* target = node.Get()) {
        target->SetActive(active);
    }
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* target = label.Get()) {
        target->text = text;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

BannerType ParseBannerType(std::string_view text) {
    if (text != "URL") {
        Log::Error("'" + std::string(text) + "' is not a member of the BannerType enumeration.");
    }
    return BannerType::URL;
}

std::optional<Color> ParseBannerColor(std::string_view text) {
    // The fixed length keeps the value within 24 bits and turns away a leading '#'. For example
    // "4BB4AD" is read digit by digit to 0x4BB4AD, which is red 75, green 180, blue 173.
    if (text.size() != 6) {
        return std::nullopt;
    }
    uint32_t rgb = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    return Color::FromRgb(rgb);
}

void FirebaseAdBanner::Configure(FirebaseAdBannerBackends backends) {
    // The struct holds references and so cannot be assigned; emplace builds it anew, and a second
    // Configure replaces the first.
    links.emplace(backends);
}

void FirebaseAdBanner::ResetForTests() {
    links.reset();
}

const FirebaseAdBannerBackends& FirebaseAdBanner::Backends() {
    if (!links) {
        throw std::logic_error("FirebaseAdBanner used before Configure");
    }
    return *links;
}

void FirebaseAdBanner::Awake() {
    LoadingStart = GetWorld().GetClock().LocalNow();
}

void FirebaseAdBanner::OnEnable() {
    // Switching the node off and on again must not pick and count another banner, so later
    // activations leave the space as it is.
    if (shownOnce) {
        return;
    }
    shownOnce = true;
    Hide();
    Load();
}

void FirebaseAdBanner::Hide() {
    SetActive(PlaceHolder, true);
    SetActive(Content, false);
}

void FirebaseAdBanner::Load() {
    // A call during a running load does nothing until that load has lasted
    // LOADING_TIMEOUT_SECONDS. Then the flag is cleared before Load calls itself, or the inner
    // call would land in this branch again, and the old routine is stopped so that it cannot fill
    // the space later.
    if (IsLoading) {
        const auto loadingFor = GetWorld().GetClock().LocalNow() - LoadingStart;
        if (loadingFor >= std::chrono::duration<float>(LOADING_TIMEOUT_SECONDS)) {
            IsLoading = false;
            StopAllRoutines();
            Load();
        }
        return;
    }
    if (!CustomAdsManager::Inited) {
        Invoke("Load", NOT_INITED_RETRY_SECONDS, [this] { Load(); });
        return;
    }
    std::vector<std::string> candidates;
    std::vector<std::string> fresh;
    for (const auto& [name, shown] : CustomAdsManager::GetBannerShowedTimesMap(Placement)) {
        const PromoBannerDefinition banner = CustomAdsManager::GetBanner(name);
        const bool paidOut = banner.coins > 0 && CustomAdsManager::GetBannerClickedTimes(Placement, name) > 0;
        // A banner shown 3 times with a maxTimes of 3 is out, since 3 < 3 is false; one shown once
        // is both a candidate and fresh. A banner without coins stays in after clicks.
        if (shown < banner.maxTimes && !paidOut) {
            candidates.push_back(name);
            if (shown < FRESH_BELOW_SHOWS) {
                fresh.push_back(name);
            }
        }
    }
    // No retry is queued here. Past this point the pool has at least one name, because fresh holds
    // nothing that is not in candidates too.
    if (candidates.empty()) {
        return;
    }
    const std::vector<std::string>& pool = fresh.empty() ? candidates : fresh;
    CurrentBannerName =
        pool[static_cast<std::size_t>(GlobalRandom::Range(static_cast<int32_t>(pool.size())))];
    StartRoutine(LoadRoutine());
}

Routine FirebaseAdBanner::LoadRoutine() {
    LoadingStart = GetWorld().GetClock().LocalNow();
    IsLoading = true;
    const PromoBannerDefinition banner = CustomAdsManager::GetBanner(CurrentBannerName);
    if (banner.img.empty()) {
        // A definition with neither picture nor texts counts as a failed load and is retried; one
        // with some text but no picture is shown without it.
        if (banner.title.empty() && banner.text.empty() && banner.buttonText.empty()) {
            OnLoadFailed("");
        } else {
            OnLoadSuccess(std::nullopt);
        }
        NextFrame frame;
        co_await frame;
    } else {
        // Shared with the loader's completion, which may outlive this routine.
        struct Result {
            bool done = false;
            std::optional<PromoPicture> picture;
            std::string error;
        };
        const auto result = std::make_shared<Result>();
        // The completion captures the shared result and not this space, so a download that ends
        // after the routine was stopped writes to a result nobody reads.
        Backends().pictures.Load(banner.img,
                                 [result](std::optional<PromoPicture> picture, std::string error) {
                                     result->done = true;
                                     result->picture = picture;
                                     result->error = std::move(error);
                                 });
        WaitUntil downloaded([result] { return result->done; });
        co_await downloaded;
        if (result->picture) {
            OnLoadSuccess(result->picture);
        } else {
            OnLoadFailed(result->error);
        }
    }
    // Cleared last, after the outcome was handled; in the branch without a picture that is one
    // frame later.
    IsLoading = false;
}

void FirebaseAdBanner::OnLoadSuccess(std::optional<PromoPicture> picture) {
    PromoBannerAnalytics& analytics = Backends().analytics;
    try {
        if (Image.Get() != nullptr && picture) {
            FitPicture(*picture);
        }
        const PromoBannerDefinition banner = CustomAdsManager::GetBanner(CurrentBannerName);
        SetText(TitleText, banner.title);
        SetText(DescriptionText, banner.text);
        SetText(ButtonText, banner.buttonText);
        // The type is qualified because the member named Image hides it inside this class.
        if (glyphora::Image* background = BgImage.Get()) {
            const std::optional<Color> color = ParseBannerColor(banner.bgColor);
            if (!color) {
                Log::Error("Promo banner " + CurrentBannerName + ": the background colour is not RRGGBB");
            }
            background->color = color.value_or(Color{255, 255, 255, 255});
        }
        if (glyphora::Image* button = BtnImage.Get()) {
            const std::optional<Color> color = ParseBannerColor(banner.btnColor);
            if (!color) {
                Log::Error("Promo banner " + CurrentBannerName + ": the button colour is not RRGGBB");
            }
            button->color = color.value_or(DEFAULT_BUTTON_COLOR);
        }
    } catch (const std::exception& error) {
        // Show is not reached from here, so the placeholder stays and no show is counted. This
        // path queues no retry, unlike OnLoadFailed.
        analytics.SendLoadAdBannerHit(Placement, CurrentBannerName, false, "exc", TimesShown());
        Log::Error("Promo banner " + CurrentBannerName + " could not be filled: " + error.what());
        return;
    }
    // Sent before Show raises the count: for a banner new to the placement the load report says 0
    // shows and the show report says 1.
    analytics.SendLoadAdBannerHit(Placement, CurrentBannerName, true, "", TimesShown());
    Show();
}

void FirebaseAdBanner::FitPicture(const PromoPicture& picture) {
    // The caller has checked that Image yields an object; this line relies on it.
    glyphora::Image& image = *Image.Get();
    image.sprite = picture.sprite;
    Node& node = image.GetNode();
    const Node* parent = node.Parent();
    // The sprite is already set, so without a parent or a usable size the picture keeps the
    // layout's own frame; the check also prevents a division by 0 below.
    if (parent == nullptr || picture.size.x <= 0.0f || picture.size.y <= 0.0f) {
        return;
    }
    // The whole picture, centred in the space the layout gave it, keeping its aspect ratio.
    const Rect box = parent->LocalRect();
    // The smaller ratio wins, so neither side overflows: a 400 × 200 picture in a 118 × 118 box
    // gets min(0.295, 0.59) = 0.295 and becomes 118 × 59.
    const float scale = std::min(box.width / picture.size.x, box.height / picture.size.y);
    RectTransform& transform = node.Transform();
    transform.anchorMin = transform.anchorMax = transform.pivot = {0.5f, 0.5f};
    transform.anchoredPosition = {0.0f, 0.0f};
    transform.sizeDelta = {picture.size.x * scale, picture.size.y * scale};
}

void FirebaseAdBanner::OnLoadFailed(std::string_view msg) {
    Log::Error(std::string(msg));
    // The retry goes through Load and so draws again from the pool; it may come up with another
    // banner.
    Invoke("Load", FAILED_RETRY_SECONDS, [this] { Load(); });
    Backends().analytics.SendLoadAdBannerHit(Placement, CurrentBannerName, false, "def", TimesShown());
}

void FirebaseAdBanner::Show() {
    SetActive(PlaceHolder, false);
    SetActive(Content, true);
    CustomAdsManager::IncreaseBannerShowedTimes(Placement, CurrentBannerName);
    Backends().analytics.SendShowAdBannerHit(Placement, CurrentBannerName, TimesShown());
}

void FirebaseAdBanner::Click() {
    // Nothing has been picked yet, so there is no link to open or click to count.
    if (CurrentBannerName.empty()) {
        return;
    }
    const FirebaseAdBannerBackends& backends = Backends();
    const PromoBannerDefinition banner = CustomAdsManager::GetBanner(CurrentBannerName);
    // Called for its log entry on an unknown type; the result is not used, and the address is
    // opened either way.
    ParseBannerType(banner.type);
    backends.opener.Open(banner.url);
    backends.analytics.SendClickAdBannerHit(Placement, CurrentBannerName, TimesShown());
    if (banner.coins > 0) {
        // The coins depend on the count before this click, which is why the increase stands at the
        // end of the method. Moved above this check, it would make the count at least 1 and no
        // click would pay.
        if (CustomAdsManager::GetBannerClickedTimes(Placement, CurrentBannerName) == 0) {
            backends.analytics.LogExtraCoinsGrantedAfterBannerClick(banner.coins, Placement,
                                                                    CurrentBannerName);
            PromoBannerRewards::OnRewardedActionPerformed.Raise(banner.coins, Placement, CurrentBannerName);
        }
        // A coin banner goes away after each click, paid or not. This calls Hide and not Close, so
        // no close report is sent.
        Invoke("Hide", HIDE_AFTER_COIN_CLICK_SECONDS, [this] { Hide(); });
    }
    CustomAdsManager::IncreaseBannerClickedTimes(Placement, CurrentBannerName);
}

void FirebaseAdBanner::BindButtons(Button& button, Button* closeControl) {
    // The handlers capture this space, so their subscriptions are kept in members and not dropped
    // at the end of the call.
    onButton = button.onClick.Subscribe([this] { Click(); });
    if (closeControl != nullptr) {
        onClose = closeControl->onClick.Subscribe([this] { Close(); });
    }
}

void FirebaseAdBanner::Close() {
    Hide();
    Backends().analytics.SendCloseAdBannerHit(Placement, CurrentBannerName, TimesShown());
}

int32_t FirebaseAdBanner::TimesShown() const {
    return CustomAdsManager::GetBannerShowedTimes(Placement, CurrentBannerName);
}

}  // namespace glyphora
