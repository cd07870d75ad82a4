#include "app/cli/CliCommand.h"
#include "engine/files/AssetsRoot.h"
#include "engine/input/InputFrame.h"
#include "engine/loop/Engine.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/style/Style.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "services/ads/AdOverlayPresentation.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace glyphora::cli {
namespace {

// The demo has no network behind the ad: the answers only end the demo when the ad closes.
class DemoControl final : public FullScreenAdControl {
public:
    void Displayed() override {}
    void WatchedToEnd() override {}
    void Clicked() override {}
    void Closed() override { closed = true; }
    void Failed(std::string_view) override { closed = true; }

    bool closed = false;
};

// Frames drawn before the screenshot: two seconds of the countdown have passed.
constexpr uint64_t SCREENSHOT_FRAME = 120;

}  // namespace

int RunAdViewCommand(CliArguments& arguments, std::ostream& out) {
    const std::optional<std::string> kind = arguments.TakeOption("--kind");
    const std::optional<std::string> screenshot = arguments.TakeOption("--screenshot");
    if (!arguments.Positionals().empty() || !kind ||
        (*kind != "interstitial" && *kind != "rewarded" && *kind != "banner")) {
        throw CliError("expected --kind interstitial|rewarded|banner");
    }
    const std::filesystem::path assets = FindAssetsRoot().value_or(std::filesystem::path());
    if (assets.empty()) {
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }
    const bool banner = *kind == "banner";

    SdlContext context(true);
    SdlWindow window(WindowOptions{});
    SdlRenderer renderer(window.Renderer(), assets);
    const StyleSheet style;
    SystemClock clock;
    Engine engine(clock);
    World& world = engine.GetWorld();
    SdlInput input;
    InputFrame frame;
    SdlInput::Mapping mapping;
    const float bannerRoom = banner ? AdOverlayPresentation::BANNER_HEIGHT : 0.0f;
    mapping.layout.Update(window.PixelSize(), {}, bannerRoom);
    mapping.pixelRatio = window.PixelRatio();
    PointerDispatcher dispatcher(engine, frame);
    world.SetCanvasRect(mapping.layout.CanvasRect());

    // A plain screen behind the ad: the game's background with a sunken well where a board would be.
    Node& screen = world.CreateNode("Screen");
    screen.AddBehaviour<Canvas>();
    Node& well = world.CreateNode("Well", &screen);
    well.Transform().sizeDelta = {480.0f, 480.0f};
    Image& wellImage = well.AddBehaviour<Image>();
    wellImage.color = style.palette.surfaceSunken;
    wellImage.cornerRadius = style.radii.panel;

    AdOverlayPresentation presentation(world, style);
    const auto control = std::make_shared<DemoControl>();
    if (banner) {
        BannerStripView strip;
        strip.adUnitId = "demo-banner";
        presentation.PresentBanner(strip);
    } else {
        FullScreenAdView ad;
        ad.format = *kind == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
        ad.adUnitId = "demo-" + *kind;
        ad.placement = "game";
        ad.networkName = "Glyphora Test Network";
        ad.countdownSeconds = ad.format == AdFormat::Rewarded ? 15.0 : 5.0;
        presentation.PresentFullScreen(ad, control);
    }

    bool quit = false;
    bool saved = false;
    const Subscription inputStep = engine.AddHook(FrameHook::Input, [&] {
        frame.BeginFrame();
        input.Poll(mapping, frame);
        for (const InputEvent& event : frame.Events()) {
            quit = quit || event.type == InputEventType::Quit;
            if (event.type == InputEventType::Resize) {
                mapping.layout.Update(window.PixelSize(), {}, bannerRoom);
                mapping.pixelRatio = window.PixelRatio();
                world.SetCanvasRect(mapping.layout.CanvasRect());
            }
        }
    });
    const Subscription drawStep = engine.AddHook(FrameHook::Draw, [&] {
        renderer.BeginFrame(mapping.layout, style.palette.background);
        DrawCanvases(world, renderer);
        if (screenshot && clock.FrameCount() >= SCREENSHOT_FRAME) {
            saved = renderer.SaveScreenshot(*screenshot);
            quit = true;
        }
        renderer.EndFrame();
    });
    while (!quit && !control->closed) {
        engine.RunFrame();
    }

    nlohmann::json report{{"kind", *kind}};
    if (screenshot) {
        report["screenshot"] = *screenshot;
        report["saved"] = saved;
    }
    out << report.dump() << "\n";
    return screenshot && !saved ? 1 : 0;
}

}  // namespace glyphora::cli
