#include "game/board/CellSpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Renderer.h"

namespace glyphora {
namespace {

constexpr int SAMPLES = 4;  // per axis and pixel

// The shape around one corner of a cell, seen as its top-left corner: the cell's own joins up (TOP)
// and left (LEFT), whether the upper neighbour turns left into the diagonal cell and whether the left
// neighbour turns up into it.
struct CornerCase {
    bool top;
    bool left;
    bool upperTurns;
    bool leftTurns;
};

// Quarter sprites by their number within a corner's ten (0 = first), in the order of the top-left
// names "1" to "10".
constexpr std::array<CornerCase, 10> TOP_LEFT_CASES{{
    {false, false, false, false},  // 1
    {true, false, false, false},   // 2
    {false, true, false, false},   // 3
    {true, true, true, false},     // 4
    {true, false, true, true},     // 5
    {false, true, true, true},     // 6
    {true, true, false, true},     // 7
    {true, false, true, false},    // 8
    {true, true, false, false},    // 9
    {false, true, false, true},    // 10
}};

// For the other corners, their ten names listed in the order of the top-left ones they mirror.
constexpr std::array<std::array<int, 10>, 4> CORNER_NAMES{{
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    {21, 22, 23, 25, 24, 27, 26, 30, 29, 28},
    {31, 32, 33, 35, 34, 37, 36, 40, 39, 38},
}};

float Distance(float x, float y, float cx, float cy) {
    return std::hypot(x - cx, y - cy);
}

// Whether the point (x, y) of a top-left quarter of side 1 is covered: the corner point of the cell is
// at (0, 0), the cell's inside towards +x, +y.
bool Covers(const CornerCase& c, float x, float y) {
    const float m = CellSpriteArt::GAP_HALF;
    const float r = CellSpriteArt::CORNER_RADIUS;
    const int arms = int{c.top} + int{c.left} + int{c.upperTurns} + int{c.leftTurns};
    // The square between the four cells is filled where a path turns around it.
    const bool middle = arms >= 3;
    if (x >= m && y >= m) {
        const bool freeCorner = !c.top && !c.left;
        if (freeCorner && x < m + r && y < m + r) {
            return Distance(x, y, m + r, m + r) <= r;
        }
        return true;
    }
    if (x >= m) {  // the gap towards the upper neighbour
        if (c.top) {
            return true;
        }
        return middle && x < 2 * m && Distance(x, y, 2 * m, 0) >= m;
    }
    if (y >= m) {  // the gap towards the left neighbour
        if (c.left) {
            return true;
        }
        return middle && y < 2 * m && Distance(x, y, 0, 2 * m) >= m;
    }
    // This cell's part of the square between the four cells.
    if (middle) {
        return true;
    }
    return c.top && c.left && Distance(x, y, 0, 0) >= m;
}

PixelBuffer Rasterise(int32_t width, int32_t height, const std::function<bool(float, float)>& covers) {
    PixelBuffer buffer(width, height, Color{255, 255, 255, 0});
    for (int32_t py = 0; py < height; ++py) {
        for (int32_t px = 0; px < width; ++px) {
            int hits = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / SAMPLES) /
                                    static_cast<float>(width);
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / SAMPLES) /
                                    static_cast<float>(height);
                    hits += covers(x, y) ? 1 : 0;
                }
            }
            buffer.At(px, py).a =
                static_cast<uint8_t>((hits * 255 + SAMPLES * SAMPLES / 2) / (SAMPLES * SAMPLES));
        }
    }
    return buffer;
}

}  // namespace

PixelBuffer CellSpriteArt::DrawQuarter(int number, int32_t size) {
    for (std::size_t corner = 0; corner < CORNER_NAMES.size(); ++corner) {
        const auto& names = CORNER_NAMES[corner];
        const auto found = std::find(names.begin(), names.end(), number);
        if (found == names.end()) {
            continue;
        }
        const CornerCase& shape = TOP_LEFT_CASES[static_cast<std::size_t>(found - names.begin())];
        // Corners in the order top-left, top-right, bottom-left, bottom-right: mirror into the top-left.
        const bool mirrorX = corner == 1 || corner == 3;
        const bool mirrorY = corner == 2 || corner == 3;
        return Rasterise(size, size, [&](float x, float y) {
            return Covers(shape, mirrorX ? 1.0f - x : x, mirrorY ? 1.0f - y : y);
        });
    }
    return {};
}

PixelBuffer CellSpriteArt::DrawSimplified(int index, int32_t size) {
    if (index < 0 || index > 3) {
        return {};
    }
    const bool right = index == 1 || index == 3;
    const bool bottom = index == 1 || index == 2;
    // In units of a whole cell of side 1.
    const float m = GAP_HALF / 2;
    const float r = CORNER_RADIUS / 2;
    return Rasterise(size, size, [=](float x, float y) {
        const float faceRight = right ? 1.0f : 1.0f - m;
        const float faceBottom = bottom ? 1.0f : 1.0f - m;
        if (x < m || y < m || x > faceRight || y > faceBottom) {
            return false;
        }
        if (x > 1.0f - m && y > 1.0f - m) {
            return false;  // the crossing of the gaps below and right stays open
        }
        // Free corners are rounded; a corner beside a join is square.
        const auto inCorner = [&](float cx, float cy) { return Distance(x, y, cx, cy) > r; };
        if (x < m + r && y < m + r) {
            return !inCorner(m + r, m + r);
        }
        if (!right && x > 1.0f - m - r && y < m + r) {
            return !inCorner(1.0f - m - r, m + r);
        }
        if (!bottom && x < m + r && y > 1.0f - m - r) {
            return !inCorner(m + r, 1.0f - m - r);
        }
        if (!right && !bottom && x > 1.0f - m - r && y > 1.0f - m - r) {
            return !inCorner(1.0f - m - r, 1.0f - m - r);
        }
        return true;
    });
}

CellSprites CellSprites::Register(Renderer& renderer) {
    CellSprites sprites;
    for (int number = 1; number <= 40; ++number) {
        const std::string name = std::to_string(number);
        sprites.quarters.push_back({name, renderer.CreateSprite(name, CellSpriteArt::DrawQuarter(number))});
    }
    auto byName = std::make_shared<std::map<std::string, SpriteId, std::less<>>>();
    for (const NamedSprite& quarter : sprites.quarters) {
        byName->emplace(quarter.name, quarter.sprite);
    }
    sprites.namedQuarters = std::move(byName);
    for (int index = 0; index < 4; ++index) {
        sprites.simplified[static_cast<std::size_t>(index)] = renderer.CreateSprite(
            "CellSimplified" + std::to_string(index), CellSpriteArt::DrawSimplified(index));
    }
    return sprites;
}

}  // namespace glyphora
