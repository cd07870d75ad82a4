#pragma once

#include "engine/headless/HeadlessTextMeasurer.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphora {

enum class DrawKind : uint8_t { Clear, FillRect, FillRoundedRect, StrokeRoundedRect, Text, Sprite };

/// One line of a recorded text, copied out of the caller's string.
struct RecordedLine {
    std::string text;
    Vec2 origin;
    float width = 0.0f;
};

/// One draw call as it reached the backend: layout units, the colour with the group alpha applied, and
/// the clip in force (none = the whole window). Fields a kind does not use keep their defaults.
struct DrawCommand {
    DrawKind kind = DrawKind::Clear;
    Rect rect;
    Color color;
    float radius = 0.0f;
    float thickness = 0.0f;
    std::optional<Rect> clip;
    std::string text;
    Font font;
    std::vector<RecordedLine> lines;
    SpriteId sprite;
};

/// A renderer that draws nothing and keeps the draw calls of the current frame, for tests and the
/// headless game. Text is measured by HeadlessTextMeasurer; loaded sprites always succeed with an unknown
/// (zero) size, since nothing is decoded.
class RecordingRenderer final : public Renderer {
public:
    /// The calls since the last BeginFrame (the Clear first). Valid until the next BeginFrame.
    const std::vector<DrawCommand>& Commands() const { return commands; }
    /// The commands of one kind, in drawing order.
    std::vector<DrawCommand> CommandsOf(DrawKind kind) const;
    /// Frames ended so far.
    int64_t FramesShown() const { return framesShown; }
    /// Pixels of the sprites created from buffers (empty for loaded ones), by id.
    const PixelBuffer* SpritePixels(SpriteId sprite) const;

    const TextMeasurer& Measurer() const override { return measurer; }

protected:
    void OnBeginFrame(Color clear) override;
    void OnEndFrame() override;
    void OnSetClip(const std::optional<Rect>& newClip) override;
    void OnFillRect(const Rect& rect, Color color) override;
    void OnFillRoundedRect(const Rect& rect, float radius, Color color) override;
    void OnStrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) override;
    void OnDrawText(const TextDraw& text) override;
    void OnDrawSprite(SpriteId sprite, const Rect& rect, Color tint) override;
    std::optional<Vec2> OnLoadSprite(SpriteId sprite, std::string_view assetPath) override;
    bool OnCreateSprite(SpriteId sprite, const PixelBuffer& pixels) override;

private:
    DrawCommand& Add(DrawKind kind, const Rect& rect, Color color);

    HeadlessTextMeasurer measurer;
    std::vector<DrawCommand> commands;
    std::optional<Rect> clip;
    int64_t framesShown = 0;
    std::vector<PixelBuffer> spritePixels;  // by id - 1
};

}  // namespace glyphora
