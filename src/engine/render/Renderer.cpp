/*
 * Filters and prepares draw calls before handing them to the backend hooks. Each draw passes
 * Accept, which applies the group alpha and tests the bounds against the current clip; DrawText
 * lays its text out first, because its bounds depend on the lines. The clip and alpha stacks hold
 * already combined values, so the top entry is the effective one. Sprites live in a table whose
 * position gives the id, with a name map beside it, and both grow together in AddSprite.
 */
#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/RectMath.h"

#include <algorithm>
#include <string>

namespace glyphora {
namespace {

// The upper limit for radius and thickness: an 80 × 40 rectangle gives 20. The floor at zero keeps
// the range passed to std::clamp ordered even for a negative size.
float HalfShorterSide(const Rect& rect) {
    return std::max(std::min(rect.width, rect.height) * 0.5f, 0.0f);
}

// The area the laid-out glyphs can cover: every line from its ascent to its descent.
Rect InkBounds(const TextBlock& block, const FontMetrics& metrics) {
    const TextLine& first = block.lines.front();
    const TextLine& last = block.lines.back();
    float left = first.origin.x;
    float right = first.origin.x + first.width;
    for (const TextLine& line : block.lines) {
        left = std::min(left, line.origin.x);
        right = std::max(right, line.origin.x + line.width);
    }
    const float top = first.origin.y - metrics.ascent;
    return {left, top, right - left, last.origin.y + metrics.descent - top};
}

}  // namespace

// Pushes made before the frame are discarded here, so they have no effect on its draws. The layout
// is stored before the hooks run, so a backend can already read the new mapping in OnBeginFrame.
void Renderer::BeginFrame(const LayoutScaler& frameLayout, Color clear) {
    if (inFrame) {
        Log::Warning("Renderer: BeginFrame inside a frame; the open frame is ended first");
        EndFrame();
    }
    layout = frameLayout;
    inFrame = true;
    clipStack.clear();
    alphaStack.clear();
    OnBeginFrame(clear);
    OnSetClip(std::nullopt);
}

void Renderer::EndFrame() {
    if (!inFrame) {
        return;
    }
    // Leftover pushes are cleared and the backend's clip is reset before OnEndFrame, so it
    // finishes the frame unclipped. inFrame stays true until that hook returns.
    if (!clipStack.empty() || !alphaStack.empty()) {
        Log::Warning("Renderer: frame ended with " + std::to_string(clipStack.size()) + " clip and " +
                     std::to_string(alphaStack.size()) + " alpha pushes still open");
        clipStack.clear();
        alphaStack.clear();
        OnSetClip(std::nullopt);
    }
    OnEndFrame();
    inFrame = false;
}

// Changes the caller's colour in place, so the caller must pass that same variable on to the hook.
// Bounds that only touch the edge of the visible area are rejected.
bool Renderer::Accept(const Rect& bounds, Color& color) {
    if (!inFrame) {
        // Warns once in the renderer's lifetime, since the flag is not reset; otherwise a
        // misplaced draw could fill the log on every pass.
        if (!warnedOutOfFrame) {
            Log::Warning("Renderer: a draw outside BeginFrame/EndFrame was dropped");
            warnedOutOfFrame = true;
        }
        return false;
    }
    color = color.WithAlpha(Alpha());
    return color.a != 0 && bounds.width > 0.0f && bounds.height > 0.0f && Intersects(bounds, VisibleArea());
}

void Renderer::FillRect(const Rect& rect, Color color) {
    if (Accept(rect, color)) {
        OnFillRect(rect, color);
    }
}

void Renderer::FillRoundedRect(const Rect& rect, float radius, Color color) {
    if (Accept(rect, color)) {
        OnFillRoundedRect(rect, std::clamp(radius, 0.0f, HalfShorterSide(rect)), color);
    }
}

void Renderer::StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) {
    if (thickness > 0.0f && Accept(rect, color)) {
        const float half = HalfShorterSide(rect);
        // A thickness of half the shorter side already reaches the middle, so larger values are
        // cut to it.
        OnStrokeRoundedRect(rect, std::clamp(radius, 0.0f, half), std::min(thickness, half), color);
    }
}

void Renderer::DrawText(std::string_view utf8, const Font& font, const Rect& box, TextOptions options,
                        Color color) {
    if (utf8.empty() || font.size <= 0.0f) {
        return;
    }
    const TextMeasurer& measurer = Measurer();
    const TextBlock block = LayoutText(utf8, font, box, options, measurer);
    // Tests the laid-out lines, not the box, because text may overflow its box and still be
    // visible when the box is not. The block is local, so the reference in TextDraw ends with this
    // call.
    if (Accept(InkBounds(block, measurer.Metrics(font)), color)) {
        OnDrawText(TextDraw{utf8, font, box, options, block, color});
    }
}

void Renderer::DrawSprite(SpriteId sprite, const Rect& rect, Color tint, float alpha) {
    // Valid ids run from 1 to sprites.size(); this also rejects an id larger than any this
    // renderer has issued.
    if (!sprite || sprite.value > sprites.size()) {
        return;
    }
    tint = tint.WithAlpha(alpha);
    if (Accept(rect, tint)) {
        OnDrawSprite(sprite, rect, tint);
    }
}

// Alignment and the zero box height do not affect the result, as the block size comes from line
// widths and line count alone.
Vec2 Renderer::MeasureText(std::string_view utf8, const Font& font, float maxWidth) const {
    const TextBlock block = LayoutText(utf8, font, Rect{0.0f, 0.0f, maxWidth, 0.0f},
                                       TextOptions{.wrap = maxWidth > 0.0f}, Measurer());
    return block.size;
}

void Renderer::PushClip(const Rect& rect) {
    // Stores the intersection, so popping restores the outer clip without recomputing. Pushing {0,
    // 0, 100, 100} and then {50, 50, 100, 100} leaves {50, 50, 50, 50}.
    clipStack.push_back(clipStack.empty() ? rect : Intersection(rect, clipStack.back()));
    OnSetClip(clipStack.back());
}

void Renderer::PopClip() {
    if (clipStack.empty()) {
        Log::Warning("Renderer: PopClip without a PushClip");
        return;
    }
    clipStack.pop_back();
    OnSetClip(clipStack.empty() ? std::nullopt : std::optional<Rect>(clipStack.back()));
}

Rect Renderer::VisibleArea() const {
    return clipStack.empty() ? layout.WindowRect() : clipStack.back();
}

void Renderer::PushAlpha(float alpha) {
    // Stores the running product: two pushes of 0.5 give 0.25, and one pop returns to 0.5.
    alphaStack.push_back(Alpha() * std::clamp(alpha, 0.0f, 1.0f));
}

void Renderer::PopAlpha() {
    if (alphaStack.empty()) {
        Log::Warning("Renderer: PopAlpha without a PushAlpha");
        return;
    }
    alphaStack.pop_back();
}

// The id is taken after the push, so it equals the entry's position plus one. Callers check
// FindSprite first, because emplace would keep the old id for a name already present.
SpriteId Renderer::AddSprite(std::string_view name, Vec2 size) {
    sprites.push_back({std::string(name), size});
    const SpriteId id{static_cast<uint32_t>(sprites.size())};
    spritesByName.emplace(std::string(name), id);
    return id;
}

SpriteId Renderer::LoadSprite(std::string_view name, std::string_view assetPath) {
    if (const SpriteId known = FindSprite(name)) {
        return known;
    }
    // Predicts the id AddSprite will issue, so nothing may be added between here and that call. On
    // failure the table is unchanged and the next new sprite is offered the same number.
    const SpriteId next{static_cast<uint32_t>(sprites.size() + 1)};
    const std::optional<Vec2> size = OnLoadSprite(next, assetPath);
    if (!size) {
        Log::Warning("Renderer: cannot load sprite '" + std::string(name) + "' from " +
                     std::string(assetPath));
        return {};
    }
    return AddSprite(name, *size);
}

SpriteId Renderer::CreateSprite(std::string_view name, const PixelBuffer& pixels) {
    if (!pixels.IsValid()) {
        Log::Warning("Renderer: sprite '" + std::string(name) + "' has an invalid pixel buffer");
        return {};
    }
    const SpriteId known = FindSprite(name);
    const SpriteId target = known ? known : SpriteId{static_cast<uint32_t>(sprites.size() + 1)};
    if (!OnCreateSprite(target, pixels)) {
        Log::Warning("Renderer: cannot create sprite '" + std::string(name) + "'");
        // For an existing name this is its old id, with the recorded size unchanged; for a new
        // name it is no sprite.
        return known;
    }
    const Vec2 size{static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    if (known) {
        sprites[known.value - 1].size = size;
        return known;
    }
    return AddSprite(name, size);
}

SpriteId Renderer::FindSprite(std::string_view name) const {
    const auto found = spritesByName.find(std::string(name));
    return found == spritesByName.end() ? SpriteId{} : found->second;
}

Vec2 Renderer::SpriteSize(SpriteId sprite) const {
    return sprite && sprite.value <= sprites.size() ? sprites[sprite.value - 1].size : Vec2{};
}

}  // namespace glyphora
