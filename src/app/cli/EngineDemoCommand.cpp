#include "app/cli/CliCommand.h"
#include "engine/input/InputFrame.h"
#include "engine/render/ColorMath.h"
#include "engine/render/LayoutScaler.h"
#include "engine/render/RectMath.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/AssetsRoot.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/style/Style.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace glyphora::cli {
namespace {

// A 5 × 5 board in two alphabets: two found words joined by their paths, one word being traced and a
// hinted cell, enough to show every cell look at once.
constexpr int BOARD_SIZE = 5;
constexpr std::array<const char*, BOARD_SIZE * BOARD_SIZE> LETTERS{
    "С", "Л", "О", "W", "O",  //
    "К", "О", "В", "D", "R",  //
    "Ж", "Ё", "Д", "S", "Ü",  //
    "P", "L", "A", "Y", "ß",  //
    "Ш", "Щ", "Я", "Ã", "Ç",
};
struct DemoWord {
    std::array<int, 5> cells;  // row * BOARD_SIZE + column, in tracing order
    int length;
    int color;  // index into the palette's word colours
};
constexpr std::array<DemoWord, 3> WORDS{{
    {{0, 1, 2, 7, 6}, 5, 0},      // СЛОВО, found
    {{3, 4, 9, 8, 13}, 5, 1},     // WORDS, found
    {{15, 16, 17, 18, 0}, 4, 2},  // PLAY, being traced
}};
constexpr int TRACED_WORD = 2;
constexpr int HINTED_CELL = 12;

struct BoardGeometry {
    Rect well;
    float cell = 0.0f;
    float gap = 0.0f;
    Vec2 origin;

    Rect Cell(int index) const {
        const auto row = static_cast<float>(index / BOARD_SIZE);
        const auto column = static_cast<float>(index % BOARD_SIZE);
        return {origin.x + column * (cell + gap), origin.y + row * (cell + gap), cell, cell};
    }
};

BoardGeometry PlaceBoard(const Rect& well, const StyleSheet& style) {
    BoardGeometry board{well, 0.0f, 0.0f, {}};
    const float inner = well.width - 2.0f * style.spacing.m;
    board.cell = inner / (BOARD_SIZE + (BOARD_SIZE - 1) * style.spacing.cellGap);
    board.gap = board.cell * style.spacing.cellGap;
    board.origin = {well.x + style.spacing.m, well.y + style.spacing.m};
    return board;
}

// A face with a darker edge below it: the tactile look of cells and buttons.
void DrawRaised(Renderer& renderer, const Rect& rect, float radius, float depth, Color face, Color edge) {
    renderer.FillRoundedRect(Rect{rect.x, rect.y + depth, rect.width, rect.height - depth}, radius, edge);
    renderer.FillRoundedRect(Rect{rect.x, rect.y, rect.width, rect.height - depth}, radius, face);
}

void DrawCoinPill(Renderer& renderer, const Rect& pill, const StyleSheet& style) {
    renderer.FillRoundedRect(Offset(pill, {0.0f, 3.0f}), pill.height * 0.5f, style.palette.shadow);
    renderer.FillRoundedRect(pill, pill.height * 0.5f, style.palette.surface);
    const Rect coin{pill.x + 8.0f, pill.y + 8.0f, pill.height - 16.0f, pill.height - 16.0f};
    renderer.FillRoundedRect(coin, coin.width, style.palette.coinDeep);
    renderer.FillRoundedRect(Inset(coin, 3.0f), coin.width, style.palette.coin);
    const Rect label{coin.x + coin.width + 6.0f, pill.y, pill.width - coin.width - 22.0f, pill.height};
    renderer.DrawText("1 250", Font{FontWeight::ExtraBold, 20.0f}, label, {}, style.palette.text);
}

void DrawPauseButton(Renderer& renderer, const Rect& button, const StyleSheet& style) {
    renderer.FillRoundedRect(Offset(button, {0.0f, 3.0f}), button.height * 0.5f, style.palette.shadow);
    renderer.FillRoundedRect(button, button.height * 0.5f, style.palette.surface);
    const Vec2 center = button.Center();
    for (const float x : {center.x - 7.0f, center.x + 2.0f}) {
        renderer.FillRoundedRect(Rect{x, center.y - 8.0f, 5.0f, 16.0f}, 2.5f, style.palette.text);
    }
}

void DrawHeader(Renderer& renderer, const Rect& canvas, const StyleSheet& style) {
    const Palette& palette = style.palette;
    renderer.DrawText("Glyphora", style.type.title, Rect{canvas.x, 22.0f, canvas.width, 56.0f}, {},
                      palette.text);
    renderer.DrawText("Pack 3 · Уровень 12 из 40", style.type.caption,
                      Rect{canvas.x, 78.0f, canvas.width, 22.0f}, {}, palette.textMuted);
    DrawCoinPill(renderer, Rect{canvas.x + canvas.width - 136.0f, 30.0f, 116.0f, 42.0f}, style);
    DrawPauseButton(renderer, Rect{canvas.x + 20.0f, 30.0f, 42.0f, 42.0f}, style);

    // Words found so far.
    const Rect track{canvas.x + canvas.width * 0.5f - 140.0f, 114.0f, 280.0f, 10.0f};
    renderer.FillRoundedRect(track, 5.0f, palette.surfaceSunken);
    renderer.FillRoundedRect(Rect{track.x, track.y, track.width * 0.4f, track.height}, 5.0f, palette.success);
}

void DrawTracedWord(Renderer& renderer, const Rect& canvas, const StyleSheet& style) {
    std::string word;
    const DemoWord& traced = WORDS[TRACED_WORD];
    for (int i = 0; i < traced.length; ++i) {
        word += LETTERS[static_cast<size_t>(traced.cells[static_cast<size_t>(i)])];
    }
    const Font font = style.type.heading;
    const float width = renderer.MeasureText(word, font).x + 2.0f * style.spacing.l;
    const Rect bubble{canvas.x + (canvas.width - width) * 0.5f, 140.0f, width, 40.0f};
    const Color color = style.palette.wordColors[static_cast<size_t>(traced.color)];
    renderer.FillRoundedRect(Offset(bubble, {0.0f, 3.0f}), 20.0f, Darken(color, 0.18f));
    renderer.FillRoundedRect(bubble, 20.0f, color);
    renderer.DrawText(word, font, bubble, {}, style.palette.textOnColor);
}

void DrawBoard(Renderer& renderer, const BoardGeometry& board, const StyleSheet& style,
               const PointerState& pointer) {
    const Palette& palette = style.palette;
    renderer.FillRoundedRect(Offset(board.well, {0.0f, 4.0f}), style.radii.panel, palette.shadow);
    renderer.FillRoundedRect(board.well, style.radii.panel, palette.surfaceSunken);

    std::array<std::optional<Color>, LETTERS.size()> colors{};
    for (const DemoWord& word : WORDS) {
        const Color color = palette.wordColors[static_cast<size_t>(word.color)];
        for (int i = 0; i < word.length; ++i) {
            colors[static_cast<size_t>(word.cells[static_cast<size_t>(i)])] = color;
        }
        // The path: a band between the centres of consecutive cells, showing in the gaps.
        const float depth = board.cell * style.spacing.edgeDepth;
        const float band = board.cell * 0.42f;
        for (int i = 1; i < word.length; ++i) {
            const Rect a = board.Cell(word.cells[static_cast<size_t>(i - 1)]);
            const Rect b = board.Cell(word.cells[static_cast<size_t>(i)]);
            const Vec2 from = a.Center();
            const Vec2 to = b.Center();
            const Rect joint =
                from.y == to.y
                    ? Rect{std::min(from.x, to.x), from.y - depth * 0.5f - band * 0.5f,
                           std::abs(to.x - from.x), band}
                    : Rect{from.x - band * 0.5f, std::min(from.y, to.y), band, std::abs(to.y - from.y)};
            renderer.FillRect(joint, Darken(color, 0.12f));
        }
    }

    const Font letterFont{style.type.cellLetterWeight, board.cell * style.type.cellLetterScale};
    const float radius = style.radii.cell * board.cell / 84.0f;
    const float depth = board.cell * style.spacing.edgeDepth;
    for (size_t index = 0; index < LETTERS.size(); ++index) {
        const Rect cell = board.Cell(static_cast<int>(index));
        std::optional<Color> color = colors[index];
        if (!color && pointer.down && cell.Contains(pointer.position)) {
            color = palette.wordColors[2];
        }
        const Color face = color.value_or(palette.cellFace);
        const Color edge = color ? Darken(*color, 0.2f) : palette.cellEdge;
        DrawRaised(renderer, cell, radius, depth, face, edge);
        const Rect faceRect{cell.x, cell.y, cell.width, cell.height - depth};
        if (static_cast<int>(index) == HINTED_CELL) {
            renderer.StrokeRoundedRect(Inset(faceRect, 4.0f), radius - 3.0f, 3.0f, palette.accent);
        }
        renderer.DrawText(LETTERS[index], letterFont, faceRect, {},
                          color ? palette.textOnColor : palette.cellText);
    }
}

void DrawButtons(Renderer& renderer, const Rect& canvas, float top, const StyleSheet& style) {
    const Palette& palette = style.palette;
    const float height = style.spacing.buttonHeight;
    const float depth = 5.0f;
    const float half = (canvas.width - 2.0f * 30.0f - style.spacing.m) * 0.5f;
    const std::array<std::pair<const char*, const char*>, 2> hints{{{"Буква", "25"}, {"Word", "60"}}};
    for (size_t i = 0; i < hints.size(); ++i) {
        const Rect button{canvas.x + 30.0f + static_cast<float>(i) * (half + style.spacing.m), top, half,
                          height};
        DrawRaised(renderer, button, style.radii.button, depth, palette.surface, palette.cellEdge);
        const Rect face{button.x, button.y, button.width, button.height - depth};
        const Rect badge{face.x + face.width - 64.0f, face.y + 10.0f, 52.0f, face.height - 20.0f};
        renderer.DrawText(hints[i].first, style.type.button,
                          Rect{face.x + 20.0f, face.y, face.width - 84.0f, face.height},
                          {HorizontalAlign::Left, VerticalAlign::Middle, false}, palette.accentDeep);
        renderer.FillRoundedRect(badge, badge.height * 0.5f, palette.coin);
        renderer.DrawText(hints[i].second, Font{FontWeight::ExtraBold, 16.0f}, badge, {}, palette.text);
    }

    const Rect primary{canvas.x + (canvas.width - 320.0f) * 0.5f, top + height + style.spacing.l, 320.0f,
                       height + 4.0f};
    DrawRaised(renderer, primary, primary.height * 0.5f, depth + 1.0f, palette.primary, palette.primaryDeep);
    renderer.DrawText("Próximo nível", style.type.button,
                      Rect{primary.x, primary.y, primary.width, primary.height - depth - 1.0f}, {},
                      palette.textOnColor);
}

void DrawDemo(Renderer& renderer, SpriteId background, const StyleSheet& style, const PointerState& pointer) {
    const LayoutScaler& layout = renderer.Layout();
    renderer.DrawSprite(background, layout.WindowRect());
    const Rect content = layout.ContentRect();
    const Rect column{content.x, 0.0f, content.width, layout.CanvasSize().y};
    DrawHeader(renderer, column, style);
    DrawTracedWord(renderer, column, style);
    const Rect well{column.x + 30.0f, 200.0f, column.width - 60.0f, column.width - 60.0f};
    DrawBoard(renderer, PlaceBoard(well, style), style, pointer);
    DrawButtons(renderer, column, Bottom(well) + 28.0f, style);
    renderer.DrawText("Größe · Straße · Übung — coração · ação · você", style.type.caption,
                      Rect{column.x + 50.0f, 888.0f, column.width - 100.0f, 48.0f},
                      {HorizontalAlign::Center, VerticalAlign::Middle, true}, style.palette.textMuted);
}

SpriteId MakeBackground(Renderer& renderer, const Palette& palette) {
    PixelBuffer gradient(1, 256);
    for (int32_t y = 0; y < gradient.height; ++y) {
        gradient.At(0, y) = Mix(palette.background, palette.backgroundDeep, static_cast<float>(y) / 255.0f);
    }
    return renderer.CreateSprite("demo.background", gradient);
}

std::pair<int, int> ParseSize(const std::string& text) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) {
        throw CliError("--size must look like 540x960");
    }
    const int width = CliArguments::ParseInt32(text.substr(0, cross), "width");
    const int height = CliArguments::ParseInt32(text.substr(cross + 1), "height");
    if (width < 64 || height < 64 || width > 8192 || height > 8192) {
        throw CliError("--size must be between 64x64 and 8192x8192");
    }
    return {width, height};
}

}  // namespace

int RunEngineDemoCommand(CliArguments& arguments, std::ostream& out) {
    const std::optional<std::string> screenshot = arguments.TakeOption("--screenshot");
    const std::optional<std::string> size = arguments.TakeOption("--size");
    if (!arguments.Positionals().empty()) {
        throw CliError("expected no positional arguments");
    }
    WindowOptions options;
    if (size) {
        std::tie(options.width, options.height) = ParseSize(*size);
    }
    const std::filesystem::path assets = FindAssetsRoot();
    if (assets.empty()) {
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }

    SdlContext context(true);
    SdlWindow window(options);
    SdlRenderer renderer(window.Renderer(), assets);
    const StyleSheet style;
    const SpriteId background = MakeBackground(renderer, style.palette);
    SdlInput input;
    InputFrame frame;
    SdlInput::Mapping mapping;
    mapping.layout.Update(window.PixelSize());
    mapping.pixelRatio = window.PixelRatio();

    bool saved = false;
    while (!frame.QuitRequested()) {
        frame.BeginFrame();
        input.Poll(mapping, frame);
        for (const InputEvent& event : frame.Events()) {
            if (event.type == InputEventType::Back) {
                frame.Push({InputEventType::Quit, {}, {}});
                break;
            }
            if (event.type == InputEventType::Resize) {
                mapping.layout.Update(window.PixelSize());
                mapping.pixelRatio = window.PixelRatio();
            }
        }
        renderer.BeginFrame(mapping.layout, style.palette.background);
        DrawDemo(renderer, background, style, frame.Pointer());
        if (screenshot) {
            saved = renderer.SaveScreenshot(*screenshot);
            renderer.EndFrame();
            break;
        }
        renderer.EndFrame();
    }
    const Vec2 pixels = window.PixelSize();
    nlohmann::json report{{"renderer", window.RendererName()}, {"pixels", {pixels.x, pixels.y}}};
    if (screenshot) {
        report["screenshot"] = *screenshot;
        report["saved"] = saved;
    }
    out << report.dump() << "\n";
    return screenshot && !saved ? 1 : 0;
}

}  // namespace glyphora::cli
