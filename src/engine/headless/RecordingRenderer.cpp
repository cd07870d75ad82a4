/*
 * Turns the renderer's backend hooks into data that can be inspected afterwards. The drawing hooks
 * go through Add, which stamps each command with the clip last set, and then fill in the fields
 * their kind needs. Commands live from one OnBeginFrame to the next, so they can still be read
 * after OnEndFrame, while sprite pixels stay across frames.
 */
#include "engine/headless/RecordingRenderer.h"

#include <algorithm>
#include <iterator>

namespace glyphora {

std::vector<DrawCommand> RecordingRenderer::CommandsOf(DrawKind kind) const {
    std::vector<DrawCommand> matching;
    std::copy_if(commands.begin(), commands.end(), std::back_inserter(matching),
                 [kind](const DrawCommand& command) { return command.kind == kind; });
    return matching;
}

const PixelBuffer* RecordingRenderer::SpritePixels(SpriteId sprite) const {
    // Ids start at 1, so id 3 reads slot 2. A sprite loaded from a path has only a default buffer
    // in its slot. A returned pointer lasts until the vector next grows.
    if (!sprite || sprite.value > spritePixels.size() || !spritePixels[sprite.value - 1].IsValid()) {
        return nullptr;
    }
    return &spritePixels[sprite.value - 1];
}

// The returned reference is for filling in the remaining fields at once: the next Add may
// reallocate the vector and invalidate it.
DrawCommand& RecordingRenderer::Add(DrawKind kind, const Rect& rect, Color color) {
    DrawCommand& command = commands.emplace_back();
    command.kind = kind;
    command.rect = rect;
    command.color = color;
    command.clip = clip;
    return command;
}

void RecordingRenderer::OnBeginFrame(Color clear) {
    commands.clear();
    // Must come before Add, or the Clear command would carry the last clip of the previous frame.
    clip.reset();
    Add(DrawKind::Clear, Layout().WindowRect(), clear);
}

void RecordingRenderer::OnEndFrame() {
    ++framesShown;
}

void RecordingRenderer::OnSetClip(const std::optional<Rect>& newClip) {
    clip = newClip;
}

void RecordingRenderer::OnFillRect(const Rect& rect, Color color) {
    Add(DrawKind::FillRect, rect, color);
}

void RecordingRenderer::OnFillRoundedRect(const Rect& rect, float radius, Color color) {
    Add(DrawKind::FillRoundedRect, rect, color).radius = radius;
}

void RecordingRenderer::OnStrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) {
    DrawCommand& command = Add(DrawKind::StrokeRoundedRect, rect, color);
    command.radius = radius;
    command.thickness = thickness;
}

void RecordingRenderer::OnDrawText(const TextDraw& text) {
    DrawCommand& command = Add(DrawKind::Text, text.box, text.color);
    // The command outlives this call, so it keeps its own copy of the text.
    command.text = std::string(text.text);
    command.font = text.font;
    for (const TextLine& line : text.block.lines) {
        command.lines.push_back({line.Shown(), line.origin, line.width});
    }
}

void RecordingRenderer::OnDrawSprite(SpriteId sprite, const Rect& rect, Color tint) {
    Add(DrawKind::Sprite, rect, tint).sprite = sprite;
}

std::optional<Vec2> RecordingRenderer::OnLoadSprite(SpriteId sprite, std::string_view) {
    // Only grows, so registering a low id after a high one keeps the later slots.
    spritePixels.resize(std::max<size_t>(spritePixels.size(), sprite.value));
    return Vec2{};
}

bool RecordingRenderer::OnCreateSprite(SpriteId sprite, const PixelBuffer& pixels) {
    spritePixels.resize(std::max<size_t>(spritePixels.size(), sprite.value));
    spritePixels[sprite.value - 1] = pixels;
    return true;
}

}  // namespace glyphora
