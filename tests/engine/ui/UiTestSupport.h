#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/input/InputFrame.h"
#include "engine/render/LayoutScaler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"

namespace glyphora::test {

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

inline InputEvent Down(Vec2 at) {
    return {InputEventType::PointerDown, at, {}};
}
inline InputEvent Move(Vec2 at) {
    return {InputEventType::PointerMove, at, {}};
}
inline InputEvent Up(Vec2 at) {
    return {InputEventType::PointerUp, at, {}};
}
inline InputEvent Wheel(Vec2 at, float notches) {
    return {InputEventType::Wheel, at, {0.0f, notches}};
}

/// A headless UI on a 540 × 960 canvas (one layout unit a pixel) stepped by a manual clock of 1/60 s:
/// the pointer dispatcher reads `input`, and every frame draws the canvases into `renderer`.
class UiRig {
public:
    UiRig() {
        world.SetCanvasRect(layout.CanvasRect());
        canvas.AddBehaviour<Canvas>();
        drawHook = engine.AddHook(FrameHook::Draw, [this] {
            renderer.BeginFrame(layout, Color{0, 0, 0, 255});
            DrawCanvases(world, renderer);
            renderer.EndFrame();
        });
    }

    /// A node whose rectangle is `rect`, measured from the top-left corner of its parent's rectangle
    /// (the canvas when `parent` is null). The pivot stays in the middle.
    Node& AddNode(const std::string& name, const Rect& rect, Node* parent = nullptr) {
        Node& node = world.CreateNode(name, parent != nullptr ? parent : &canvas);
        RectTransform& transform = node.Transform();
        transform.anchorMin = {0.0f, 0.0f};
        transform.anchorMax = {0.0f, 0.0f};
        transform.sizeDelta = {rect.width, rect.height};
        transform.anchoredPosition = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        return node;
    }
    Image& AddImage(const std::string& name, const Rect& rect, Node* parent = nullptr) {
        return AddNode(name, rect, parent).AddBehaviour<Image>();
    }

    /// Runs one frame with these input events.
    void Frame(const std::vector<InputEvent>& events = {}) {
        input.BeginFrame();
        for (const InputEvent& event : events) {
            input.Push(event);
        }
        engine.RunFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    /// The draws of the last frame of one kind.
    std::vector<DrawCommand> Drawn(DrawKind kind) const { return renderer.CommandsOf(kind); }

    LogCapture log;
    ManualClock clock;
    Engine engine{clock};
    World& world = engine.GetWorld();
    InputFrame input;
    PointerDispatcher dispatcher{engine, input};
    LayoutScaler layout{};
    RecordingRenderer renderer;
    Node& canvas = world.CreateNode("Canvas");

private:
    Subscription drawHook;
};

}  // namespace glyphora::test
