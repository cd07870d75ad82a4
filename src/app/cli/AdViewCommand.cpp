/*
 * Shows one kind of ad in a demo window, on a plain screen, until the ad closes or the window's
 * run ends. The command checks its options, builds the world, then sets up either a full-screen
 * ad, a banner strip or an end popup with a promo banner. Promo alone needs configured services,
 * fed by the sample values and the picture written here, and these are reset after the run. A
 * screenshot can be taken at a fixed frame.
 */
#include "app/cli/CliCommand.h"
#include "app/cli/DemoWindow.h"
#include "engine/dispatch/MainThreadDispatcher.h"
#include "engine/files/AssetsRoot.h"
#include "engine/loop/Engine.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/style/Style.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "platform/http/HttpClient.h"
#include "platform/os/AddressOpener.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdOverlayPresentation.h"
#include "services/ads/AdsRemoteConfig.h"
#include "services/ads/CustomAdsManager.h"
#include "services/ads/FirebaseAdBanner.h"
#include "services/ads/PromoBannerAnalytics.h"
#include "services/ads/PromoBannerSpace.h"
#include "services/ads/PromoPictureDownloader.h"
#include "ui/popups/PopupLayout.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace glyphora::cli {
namespace {

// The demo has no network behind the ad: the answers only end the demo when the ad closes.
class DemoControl final : public FullScreenAdControl {
public:
    void Displayed() override {}
    void WatchedToEnd() override {}
    void Clicked() override {}
    void Closed() override { closed = true; }
    // A failed ad ends the demo just as a closed one does; otherwise the frame loop would wait for
    // a close that never comes.
    void Failed(std::string_view) override { closed = true; }

    bool closed = false;
};

// The sample promo banner's remote values, as the server would send them.
class SampleRemoteConfig final : public AdsRemoteConfig {
public:
    // The strings depend on one another: the first key ends in the end_popup given to
    // PromoBannerSpace::Build, and its value, sample, is the name inside the other keys. Change
    // them together.
    explicit SampleRemoteConfig(std::string pictureAddress) {
        values = {
            {"promo_placement_banners_end_popup", "sample"},
            {"promo_banner_sample_img", std::move(pictureAddress)},
            {"promo_banner_sample_title", "Glyphora Daily"},
            {"promo_banner_sample_text", "A fresh board every morning. Tap to learn more and get 50 coins."},
            {"promo_banner_sample_button_text", "Get 50 coins"},
            {"promo_banner_sample_bg_color", "FFF9F0"},
            {"promo_banner_sample_btn_color", "FF7A45"},
            {"promo_banner_sample_url", "https://example.com/glyphora-daily"},
            {"promo_banner_sample_coins", "50"}};
    }
    // An unknown key reads as an empty string, which the typed getters below build on.
    std::string GetString(std::string_view key) const override {
        const auto found = values.find(key);
        return found != values.end() ? found->second : std::string();
    }
    // The default stands in for a missing or empty value only; text that is not a number gives 0
    // through atoi.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        const std::string text = GetString(key);
        return text.empty() ? defaultValue : std::atoi(text.c_str());
    }
    // A missing key gives 0, since atof finds no number in an empty string.
    float GetFloat(std::string_view key) const override {
        return static_cast<float>(std::atof(GetString(key).c_str()));
    }
    bool GetBool(std::string_view key) const override { return GetString(key) == "true"; }

private:
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string first.
    std::map<std::string, std::string, std::less<>> values;
};

// Lets the banner report its events as usual while the demo sends nothing anywhere.
class NoPromoAnalytics final : public PromoBannerAnalytics {
public:
    void SendShowAdBannerHit(std::string_view, std::string_view, int32_t) override {}
    void SendClickAdBannerHit(std::string_view, std::string_view, int32_t) override {}
    void SendCloseAdBannerHit(std::string_view, std::string_view, int32_t) override {}
    void SendLoadAdBannerHit(std::string_view, std::string_view, bool, std::string_view, int32_t) override {}
    void LogExtraCoinsGrantedAfterBannerClick(int32_t, std::string_view, std::string_view) override {}
};

// A sample banner picture written as a PNG file, so the demo loads it as a configured one would be.
std::filesystem::path WriteSamplePicture() {
    constexpr int SIDE = 236;
    // The RGBA32 format lays the bytes out as red, green, blue, alpha on any byte order, which the
    // indexed writes below count on.
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw std::runtime_error(std::string("cannot make the sample picture: ") + SDL_GetError());
    }
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Rows are stepped by pitch, not by SIDE * 4, because SDL may pad them.
            uint8_t* pixel = pixels + y * surface->pitch + x * 4;
            // 236 / 59 makes a checkerboard of four by four squares. At x 60, y 10 the sum is 1 +
            // 0, odd, so the pixel is 52, 179, 163. The gradients peak at 95 and 151, so no
            // channel overflows its byte.
            const bool tile = (x / 59 + y / 59) % 2 == 0;
            pixel[0] = static_cast<uint8_t>(tile ? 255 : 37 + x / 4);
            pixel[1] = static_cast<uint8_t>(tile ? 122 + y / 8 : 179);
            pixel[2] = static_cast<uint8_t>(tile ? 69 : 163);
            pixel[3] = 255;
        }
    }
    // The process id keeps demos running side by side from overwriting or removing each other's
    // picture.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("glyphora-promo-sample-" + std::to_string(::getpid()) + ".png");
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error(std::string("cannot write the sample picture: ") + IMG_GetError());
    }
    return file;
}

// Frames drawn before the screenshot: two seconds of the countdown have passed.
constexpr uint64_t SCREENSHOT_FRAME = 120;

}  // namespace

// Throws CliError for wrong arguments and std::runtime_error when the assets or the sample picture
// cannot be had; otherwise returns what PrintDemoReport answers.
int RunAdViewCommand(CliArguments& arguments, std::ostream& out) {
    const std::optional<std::string> kind = arguments.TakeOption("--kind");
    const std::optional<std::string> screenshot = arguments.TakeOption("--screenshot");
    // Checked after both options are taken, so that what is left among the positionals is surplus,
    // and before a window is opened.
    if (!arguments.Positionals().empty() || !kind ||
        (*kind != "interstitial" && *kind != "rewarded" && *kind != "banner" && *kind != "promo")) {
        throw CliError("expected --kind interstitial|rewarded|banner|promo");
    }
    // An empty path stands for no folder found, so one test covers both cases.
    const std::filesystem::path assets = FindAssetsRoot().value_or(std::filesystem::path());
    if (assets.empty()) {
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }
    const bool banner = *kind == "banner";

    // Only the banner kind passes a strip height to the layout; the others pass 0.
    DemoWindow demo(assets, {{}, banner ? AdOverlayPresentation::BANNER_HEIGHT : 0.0f});
    const StyleSheet style;
    SystemClock clock;
    Engine engine(clock);
    World& world = engine.GetWorld();
    PointerDispatcher dispatcher(engine, demo.Frame());
    world.SetCanvasRect(demo.Layout().CanvasRect());

    // A plain screen behind the ad: the game's background with a sunken well where a board would be.
    Node& screen = world.CreateNode("Screen");
    screen.AddBehaviour<Canvas>();
    Node& well = world.CreateNode("Well", &screen);
    well.Transform().sizeDelta = {480.0f, 480.0f};
    Image& wellImage = well.AddBehaviour<Image>();
    wellImage.color = style.palette.surfaceSunken;
    wellImage.cornerRadius = style.radii.panel;

    AdOverlayPresentation presentation(world, style);
    // Shared between the presentation and the frame callback. Only the full-screen kinds hand it
    // over, so for banner and promo closed stays false and never ends the run.
    const auto control = std::make_shared<DemoControl>();
    // The promo banner's services, used by --kind promo only.
    const auto store = PreferenceStore::OpenInMemory();
    // Declared outside the promo branch, like the services around them, because what is configured
    // there is still in use while demo.Run goes on.
    std::optional<std::filesystem::path> samplePicture;
    std::optional<SampleRemoteConfig> remoteConfig;
    HttpClient http;
    const SdlPictureDecoder decoder;
    PromoPictureDownloader pictures(http, decoder, demo.Renderer());
    RecordingAddressOpener opener;
    NoPromoAnalytics promoAnalytics;
    if (*kind == "promo") {
        samplePicture = WriteSamplePicture();
        remoteConfig.emplace("file://" + samplePicture->string());
        Node& services = world.CreateNode("Services");
        services.AddBehaviour<MainThreadDispatcher>();
        // The order matters: the stores are configured before Init, and both managers are set up
        // before the banner space is built below.
        CustomAdsManager::Configure({*store, *remoteConfig});
        CustomAdsManager::Init();
        FirebaseAdBanner::Configure({pictures, opener, promoAnalytics});
        // The end popup's look, with its promo banner row.
        Node& popup = world.CreateNode("EndPopup", &screen);
        PopupLayout layout(popup, style);
        layout.Title("Level complete");
        PromoBannerSpace::Build(layout.Row("PromoRow", PromoBannerSpace::HEIGHT), "end_popup", style);
        layout.WideButton("Next", "Next level", true);
        // Comes after the last row, so that the title, the promo row and the button are all in
        // place.
        layout.Fit();
    } else if (banner) {
        BannerStripView strip;
        strip.adUnitId = "demo-banner";
        presentation.PresentBanner(strip);
    } else {
        FullScreenAdView ad;
        ad.format = *kind == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
        ad.adUnitId = "demo-" + *kind;
        ad.placement = "game";
        ad.networkName = "Glyphora Test Network";
        // Both countdowns outlast the screenshot frame: two seconds in, about 3 of 5 or 13 of 15
        // seconds remain.
        ad.countdownSeconds = ad.format == AdFormat::Rewarded ? 15.0 : 5.0;
        presentation.PresentFullScreen(ad, control);
    }

    // Without this option no end frame is set, and the demo stays open for someone to try the ad.
    if (screenshot) {
        demo.EndAt(SCREENSHOT_FRAME, screenshot);
    }
    // Returning false ends the run. The client is polled on each frame that goes on, whatever the
    // kind, although only promo gives it a picture to load.
    const bool saved = demo.Run(engine, style.palette.background, [&] {
        if (control->closed) {
            return false;
        }
        http.Poll();
        return true;
    });
    // Set for promo only, so it also tells whether the services were configured. They are reset
    // here, while the store, downloader and other locals handed to them still exist, and the
    // picture is deleted once the run no longer needs it.
    if (samplePicture) {
        FirebaseAdBanner::ResetForTests();
        CustomAdsManager::ResetForTests();
        std::filesystem::remove(*samplePicture);
    }

    return PrintDemoReport({{"kind", *kind}}, screenshot, saved, out);
}

}  // namespace glyphora::cli
