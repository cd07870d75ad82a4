/*
 * Measures and draws lines of text through SDL_ttf behind two caches: open fonts keyed by weight
 * and pixel size, and lines keyed by that font key plus the text. Measuring creates a line entry
 * that holds only a width; drawing finds the same entry and fills in its texture the first time.
 * Cached values are in pixels, and measurements are divided by the current scale on the way out.
 * SetScale therefore belongs before a frame's text calls, and EndFrame after them, because it
 * advances the counter that eviction compares with and may close fonts.
 */
#include "engine/sdl/SdlText.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glyphora {
namespace {

constexpr uint32_t MAX_PIXEL_SIZE = 1024;
constexpr size_t MAX_CACHED_LINES = 4096;
constexpr int64_t SWEEP_EVERY_FRAMES = 120;
constexpr size_t MAX_OPEN_FACES = 48;  // a live window resize walks through many pixel sizes

// The size fits the low 16 bits because PixelSize caps it at MAX_PIXEL_SIZE: weight 2 at 38 pixels
// gives 0x20026.
uint32_t FaceKey(FontWeight weight, uint32_t pixelSize) {
    return static_cast<uint32_t>(weight) << 16 | pixelSize;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer(renderer), assetsRoot(std::move(assetsRoot)) {}

void SdlText::SetScale(float pixelsPerUnit) {
    // Zero, negative and NaN scales all fall back to 1, since the measuring methods divide by this
    // value.
    scale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
}

uint32_t SdlText::PixelSize(const Font& font) const {
    const float pixels = std::round(font.size * scale);
    // Size 18 at scale 1.5 gives 27, and size 0.3 at scale 1 gives 1. The floor of 1 comes before
    // the cast because converting a negative float to unsigned is undefined.
    return std::clamp(static_cast<uint32_t>(std::max(pixels, 1.0f)), 1u, MAX_PIXEL_SIZE);
}

SdlText::FaceSize& SdlText::Face(const Font& font) const {
    const uint32_t pixelSize = PixelSize(font);
    const auto [entry, added] = faces.try_emplace(FaceKey(font.weight, pixelSize));
    // An entry whose file failed to open also returns here with a null font, so the disk is not
    // tried again until EndFrame clears the faces.
    if (!added) {
        return entry->second;
    }
    const size_t weight = static_cast<size_t>(font.weight);
    const std::filesystem::path file = assetsRoot / FONT_FILES.at(weight);
    FaceSize& face = entry->second;
    face.font.reset(TTF_OpenFont(file.c_str(), static_cast<int>(pixelSize)));
    if (!face.font) {
        if (!reportedMissing[weight]) {
            Log::Error("Cannot open font " + file.string() + ": " + TTF_GetError());
            reportedMissing[weight] = true;
        }
        return face;
    }
    TTF_SetFontHinting(face.font.get(), TTF_HINTING_LIGHT);
    int capTop = 0;
    int unused = 0;
    const bool hasCapital =
        TTF_GlyphMetrics32(face.font.get(), 'H', &unused, &unused, &unused, &capTop, &unused) == 0;
    // SDL_ttf reports the descent as a negative offset from the baseline, hence the sign change.
    // The top of 'H' serves as the cap height, or the ascent if the font lacks that glyph.
    face.pixelMetrics = {static_cast<float>(TTF_FontAscent(face.font.get())),
                         static_cast<float>(-TTF_FontDescent(face.font.get())),
                         static_cast<float>(TTF_FontLineSkip(face.font.get())),
                         static_cast<float>(hasCapital ? capTop : TTF_FontAscent(face.font.get()))};
    return face;
}

FontMetrics SdlText::Metrics(const Font& font) const {
    const FontMetrics& pixels = Face(font).pixelMetrics;
    return {pixels.ascent / scale, pixels.descent / scale, pixels.lineHeight / scale,
            pixels.capHeight / scale};
}

SdlText::CachedLine* SdlText::Find(std::string_view utf8, const Font& font) const {
    const uint32_t faceKey = FaceKey(font.weight, PixelSize(font));
    // The font key takes a fixed four bytes, so it cannot run into the text that follows.
    scratchKey.assign(reinterpret_cast<const char*>(&faceKey), sizeof faceKey);
    scratchKey.append(utf8);
    if (const auto found = lines.find(scratchKey); found != lines.end()) {
        found->second.lastUsed = frame;
        return &found->second;
    }
    FaceSize& face = Face(font);
    if (!face.font) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    const std::string text(utf8);  // SDL_ttf wants a terminated string
    if (TTF_SizeUTF8(face.font.get(), text.c_str(), &width, &height) != 0) {
        return nullptr;
    }
    // Stored only once measuring has succeeded, so a failed line is tried afresh on the next call.
    CachedLine& line = lines[scratchKey];
    line.width = width;
    line.lastUsed = frame;
    return &line;
}

float SdlText::LineWidth(std::string_view utf8, const Font& font) const {
    if (utf8.empty()) {
        return 0.0f;
    }
    const CachedLine* line = Find(utf8, font);
    return line ? static_cast<float>(line->width) / scale : 0.0f;
}

TextTexture SdlText::Line(std::string_view utf8, const Font& font) {
    CachedLine* line = utf8.empty() ? nullptr : Find(utf8, font);
    if (!line) {
        return {};
    }
    // Find can hit without touching the font, so this may reopen one that EndFrame closed.
    FaceSize& face = Face(font);
    if (!line->texture) {
        const std::string text(utf8);
        // Rendered white so that a colour modulation can turn the one texture into any tint.
        const SdlPtr<SDL_Surface> surface(
            TTF_RenderUTF8_Blended(face.font.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surface) {
            return {};
        }
        line->texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
        if (!line->texture) {
            return {};
        }
        SDL_SetTextureBlendMode(line->texture.get(), SDL_BLENDMODE_BLEND);
        line->textureWidth = surface->w;
        line->textureHeight = surface->h;
    }
    return {line->texture.get(), line->textureWidth, line->textureHeight,
            static_cast<int>(face.pixelMetrics.ascent)};
}

void SdlText::EndFrame() {
    ++frame;
    if (faces.size() > MAX_OPEN_FACES) {
        faces.clear();  // rendered lines keep their textures; faces reopen on demand
    }
    // Between sweeps the cache is left alone unless it has outgrown its cap.
    if (frame % SWEEP_EVERY_FRAMES != 0 && lines.size() <= MAX_CACHED_LINES) {
        return;
    }
    // Past the size cap, keep only what this frame drew.
    const int64_t oldest = lines.size() > MAX_CACHED_LINES ? frame - 1 : frame - EVICT_AFTER_FRAMES;
    std::erase_if(lines, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
}

}  // namespace glyphora
