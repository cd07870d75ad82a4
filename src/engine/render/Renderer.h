#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Font.h"
#include "engine/render/LayoutScaler.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SpriteId.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMeasurer.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glyphora {

/// Everything a backend needs to draw one text: what the caller asked for and the laid-out lines. The
/// views point into the caller's text and live only during the call.
struct TextDraw {
    std::string_view text;
    Font font;
    Rect box;
    TextOptions options;
    const TextBlock& block;
    Color color;
};

/// The drawing interface of the engine; UI widgets draw through it and never see a backend. Coordinates
/// are layout units (see LayoutScaler), colours straight RGBA.
///
/// Frame: BeginFrame, any drawing, EndFrame, on the main thread. Draws made outside a frame are dropped.
/// The renderer keeps a clip stack and a group-alpha stack; both start empty each frame. Draws that are
/// fully transparent or outside the current clip never reach the backend.
///
/// Backends derive from it and implement the protected On* hooks, which receive layout units with the
/// group alpha already applied to the colour.
class Renderer {
public:
    static constexpr Color WHITE{255, 255, 255, 255};

    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame drawn with `layout` (copied; the mapping holds until EndFrame) and clears the
    /// whole window to `clear`.
    void BeginFrame(const LayoutScaler& layout, Color clear);
    /// Ends the frame and shows it. Unbalanced clip or alpha pushes are logged and dropped.
    void EndFrame();
    bool InFrame() const { return inFrame; }
    /// The mapping of the current (or last) frame.
    const LayoutScaler& Layout() const { return layout; }

    void FillRect(const Rect& rect, Color color);
    /// `radius` is clamped to half the shorter side, so a square with radius ≥ side / 2 is a circle.
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    /// An outline drawn inside `rect`, `thickness` units wide.
    void StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color);
    /// Lays `utf8` out in `box` (see LayoutText) and draws it. Text is not clipped to its box.
    void DrawText(std::string_view utf8, const Font& font, const Rect& box, TextOptions options, Color color);
    /// Draws a sprite stretched over `rect`, multiplied by `tint`, with `alpha` on top of the group alpha.
    /// An unknown or empty id draws nothing.
    void DrawSprite(SpriteId sprite, const Rect& rect, Color tint = WHITE, float alpha = 1.0f);

    /// The size of `utf8` laid out with wrapping at `maxWidth` (no wrapping when ≤ 0): widest line ×
    /// line count × line height. Works outside a frame too.
    Vec2 MeasureText(std::string_view utf8, const Font& font, float maxWidth = 0.0f) const;
    virtual const TextMeasurer& Measurer() const = 0;

    /// Restricts drawing to `rect` intersected with the current clip.
    void PushClip(const Rect& rect);
    void PopClip();
    /// The area draws can reach: the current clip, or the whole window when nothing is clipped.
    Rect VisibleArea() const;

    /// Multiplies the group alpha by `alpha` (clamped to [0, 1]) until the matching PopAlpha.
    void PushAlpha(float alpha);
    void PopAlpha();
    float Alpha() const { return alphaStack.empty() ? 1.0f : alphaStack.back(); }

    /// Loads a PNG from the assets (`assetPath` relative to the assets root) as sprite `name`. A name
    /// already known returns its id without loading again. Returns no sprite (and logs) on failure.
    SpriteId LoadSprite(std::string_view name, std::string_view assetPath);
    /// Makes sprite `name` from pixels; an existing sprite of that name takes the new pixels and keeps its
    /// id. Returns no sprite (and logs) for an invalid buffer.
    SpriteId CreateSprite(std::string_view name, const PixelBuffer& pixels);
    /// The id of a known sprite, or no sprite.
    SpriteId FindSprite(std::string_view name) const;
    /// The sprite's size in pixels; zero for an unknown id or when the backend cannot tell.
    Vec2 SpriteSize(SpriteId sprite) const;

protected:
    Renderer() = default;

    virtual void OnBeginFrame(Color clear) = 0;
    virtual void OnEndFrame() = 0;
    /// The clip changed: no value means the whole window.
    virtual void OnSetClip(const std::optional<Rect>& clip) = 0;
    virtual void OnFillRect(const Rect& rect, Color color) = 0;
    /// `radius` is already clamped to [0, half the shorter side].
    virtual void OnFillRoundedRect(const Rect& rect, float radius, Color color) = 0;
    /// `radius` as above; `thickness` is clamped to [0, half the shorter side].
    virtual void OnStrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) = 0;
    virtual void OnDrawText(const TextDraw& text) = 0;
    virtual void OnDrawSprite(SpriteId sprite, const Rect& rect, Color tint) = 0;
    /// Loads the picture for a new sprite id; returns its pixel size (zero when the backend cannot tell),
    /// or nothing, after logging why, when it cannot be loaded.
    virtual std::optional<Vec2> OnLoadSprite(SpriteId sprite, std::string_view assetPath) = 0;
    /// Uploads pixels for a new or an existing sprite id; false on failure.
    virtual bool OnCreateSprite(SpriteId sprite, const PixelBuffer& pixels) = 0;

private:
    struct SpriteEntry {
        std::string name;
        Vec2 size;
    };

    // Applies the group alpha; false when the draw would not show (out of frame, invisible, clipped).
    bool Accept(const Rect& bounds, Color& color);
    SpriteId AddSprite(std::string_view name, Vec2 size);

    LayoutScaler layout;
    bool inFrame = false;
    bool warnedOutOfFrame = false;
    std::vector<Rect> clipStack;
    std::vector<float> alphaStack;
    std::vector<SpriteEntry> sprites;  // sprite id n is entry n - 1
    std::unordered_map<std::string, SpriteId> spritesByName;
};

}  // namespace glyphora
