#pragma once

#include "engine/input/InputFrame.h"
#include "engine/loop/Engine.h"
#include "engine/math/Geometry.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace glyphora::cli {

/// The window of a developer demo: SDL, the renderer, the input and its mapping onto the layout, and
/// the run loop with its input and draw hooks. Made before the demo's engine, so it outlives the world.
class DemoWindow {
public:
    struct Options {
        WindowOptions window;
        /// Layout units kept free at the bottom for an ad banner.
        float bannerRoom = 0.0f;
        /// Whether the layout follows the window when it is resized.
        bool followsResize = true;
    };

    DemoWindow(const std::filesystem::path& assets, Options options);

    SdlWindow& Window() { return window; }
    SdlRenderer& Renderer() { return renderer; }
    InputFrame& Frame() { return frame; }
    const LayoutScaler& Layout() const { return mapping.layout; }

    /// The run ends once frame `frameCount` has been drawn, with a screenshot saved to `screenshot` first
    /// if one is given.
    void EndAt(uint64_t frameCount, std::optional<std::string> screenshot);
    /// What the Back key does; nothing without it.
    void OnBack(std::function<void()> step) { onBack = std::move(step); }
    /// Called after a resize has moved the layout; without it the world's canvas follows the layout.
    void OnResize(std::function<void()> step) { onResize = std::move(step); }
    /// Called each frame after the window's events are in the frame, before they are read: scripted input.
    void OnInput(std::function<void()> step) { onInput = std::move(step); }
    void Quit() { quit = true; }

    /// Runs frames until the window closes, the run ends or `beforeFrame` says no; true when the end
    /// frame's screenshot was saved, or the end frame came without one to take.
    bool Run(Engine& engine, Color background, const std::function<bool()>& beforeFrame = {});

private:
    void FollowWindow();
    void ReadInput(World& world);

    SdlContext context{true};
    SdlWindow window;
    SdlRenderer renderer;
    SdlInput input;
    InputFrame frame;
    SdlInput::Mapping mapping;
    Options options;
    std::optional<uint64_t> endFrame;
    std::optional<std::string> screenshot;
    std::function<void()> onBack;
    std::function<void()> onResize;
    std::function<void()> onInput;
    bool quit = false;
    bool saved = false;
};

/// Prints `report` with the screenshot's path and whether it was saved, if one was asked; returns the
/// demo's exit code: 1 when the screenshot was asked and not saved.
int PrintDemoReport(nlohmann::json report, const std::optional<std::string>& screenshot, bool saved,
                    std::ostream& out);

}  // namespace glyphora::cli
