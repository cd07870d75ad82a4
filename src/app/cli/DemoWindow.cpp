/*
 * Drives a demo's frames through two engine hooks. The input hook gathers window events into
 * `frame` and passes quit, back and resize on; the draw hook renders the world and checks for the
 * end frame. Both report to the loop through `quit` and `saved`, and Run blocks until it ends, so
 * callbacks and EndAt belong before it.
 */
#include "app/cli/DemoWindow.h"

#include "engine/ui/Canvas.h"

#include <utility>

namespace glyphora::cli {

DemoWindow::DemoWindow(const std::filesystem::path& assets, Options options)
    : window(options.window), renderer(window.Renderer(), assets), options(std::move(options)) {
    FollowWindow();
}

void DemoWindow::EndAt(uint64_t frameCount, std::optional<std::string> path) {
    endFrame = frameCount;
    screenshot = std::move(path);
}

void DemoWindow::FollowWindow() {
    mapping.layout.Update(window.PixelSize(), {}, options.bannerRoom);
    mapping.pixelRatio = window.PixelRatio();
}

void DemoWindow::ReadInput(World& world) {
    frame.BeginFrame();
    input.Poll(mapping, frame);
    if (onInput) {
        onInput();
    }
    for (const InputEvent& event : frame.Events()) {
        quit = quit || event.type == InputEventType::Quit;
        if (event.type == InputEventType::Back && onBack) {
            onBack();
        }
        if (event.type == InputEventType::Resize && options.followsResize) {
            FollowWindow();
            if (onResize) {
                onResize();
            } else {
                world.SetCanvasRect(mapping.layout.CanvasRect());
            }
        }
    }
}

bool DemoWindow::Run(Engine& engine, Color background, const std::function<bool()>& beforeFrame) {
    World& world = engine.GetWorld();
    const Subscription inputStep = engine.AddHook(FrameHook::Input, [&] { ReadInput(world); });
    const Subscription drawStep = engine.AddHook(FrameHook::Draw, [&] {
        renderer.BeginFrame(mapping.layout, background);
        DrawCanvases(world, renderer);
        // The screenshot is taken before EndFrame closes the frame. An end frame without a path
        // counts as saved.
        if (endFrame && engine.GetClock().FrameCount() >= *endFrame) {
            saved = screenshot ? renderer.SaveScreenshot(*screenshot) : true;
            quit = true;
        }
        renderer.EndFrame();
    });
    // `quit` set inside a frame lets that frame finish, and is tested first so `beforeFrame` is
    // not asked again.
    while (!quit && (!beforeFrame || beforeFrame())) {
        engine.RunFrame();
    }
    return saved;
}

int PrintDemoReport(nlohmann::json report, const std::optional<std::string>& screenshot, bool saved,
                    std::ostream& out) {
    if (screenshot) {
        report["screenshot"] = *screenshot;
        report["saved"] = saved;
    }
    out << report.dump() << "\n";
    // A window closed early leaves `saved` false, which fails the command only when a screenshot
    // was asked for.
    return screenshot && !saved ? 1 : 0;
}

}  // namespace glyphora::cli
