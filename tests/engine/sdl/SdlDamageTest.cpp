/*
 * Checks ChangedAreas, which compares the draw lists of two frames and returns the rectangles of
 * the output where they differ. A table of small edits to a row of cells pins down the exact
 * rectangles. A randomised test then looks for pixels that were wrongly left out, using a slow
 * per-pixel comparison as its reference. The first test shows that the areas are tight, the second
 * that they are sufficient.
 */
#include "engine/sdl/SdlDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace glyphora {
namespace {

constexpr SDL_Rect OUTPUT{0, 0, 200, 100};
constexpr Color GREY{200, 200, 200, 255};
constexpr Color RED{255, 0, 0, 255};

SdlDrawCommand Fill(int x, int y, int w, int h, Color color = GREY) {
    SdlDrawCommand draw;
    draw.rect = {x, y, w, h};
    draw.color = color;
    return draw;
}

// Takes the draw by value, so a caller can pass an element of a list and assign the clipped copy
// back to it.
SdlDrawCommand Clipped(SdlDrawCommand draw, SDL_Rect clip) {
    draw.clipped = true;
    draw.clip = clip;
    return draw;
}

// SDL_Rect is a plain C struct without an equality operator.
bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string Describe(const std::vector<SDL_Rect>& areas) {
    std::string text;
    for (const SDL_Rect& area : areas) {
        text += "{" + std::to_string(area.x) + "," + std::to_string(area.y) + "," + std::to_string(area.w) +
                "," + std::to_string(area.h) + "} ";
    }
    return text;
}

// A row of ten cells over a background, as a board's row is drawn.
std::vector<SdlDrawCommand> Row() {
    // The background takes index 0, so row[n] is the cell at x = (n - 1) * 20 + 2; row[3], for
    // example, starts at x = 42.
    std::vector<SdlDrawCommand> row{Fill(0, 0, 200, 100)};
    for (int i = 0; i < 10; ++i) {
        row.push_back(Fill(i * 20 + 2, 40, 16, 16, Color{255, 255, 255, 255}));
    }
    return row;
}

// The edit is applied to a fresh copy of Row(), so the cases do not depend on each other.
struct EditCase {
    const char* name;
    std::function<void(std::vector<SdlDrawCommand>&)> edit;
    std::vector<SDL_Rect> expected;  // in any order
};

TEST(ChangedAreas, AreWhereTheDrawsOfTheTwoFramesDiffer) {
    // An area covers both the old and the new place of a draw. A cell moved from y 40 to y 70
    // gives two areas, but moved to y 48 its rows 40 to 55 and 48 to 63 overlap and merge into one
    // of height 24. Areas are also cut to the output: a 30 × 30 draw at (190, 90) leaves 10 × 10.
    const std::vector<EditCase> cases = {
        {"nothing changed", [](auto&) {}, {}},
        {"one cell recoloured", [](auto& row) { row[3].color = RED; }, {{42, 40, 16, 16}}},
        // Aligned in order: the draws after an inserted one are still the same draws.
        {"a draw added between cells",
         [](auto& row) { row.insert(row.begin() + 4, Fill(50, 10, 30, 5, RED)); },
         {{50, 10, 30, 5}}},
        {"a cell removed", [](auto& row) { row.erase(row.begin() + 7); }, {{122, 40, 16, 16}}},
        {"a cell moved down", [](auto& row) { row[1].rect.y = 70; }, {{2, 40, 16, 16}, {2, 70, 16, 16}}},
        {"a cell moved onto its old place", [](auto& row) { row[1].rect.y = 48; }, {{2, 40, 16, 24}}},
        {"a cell clipped to its half",
         [](auto& row) {
             row[5] = Clipped(row[5], {82, 40, 8, 16});
         },
         {{82, 40, 16, 16}}},
        {"a change off the output", [](auto& row) { row.push_back(Fill(300, 0, 10, 10, RED)); }, {}},
        {"a change partly off the output",
         [](auto& row) { row.push_back(Fill(190, 90, 30, 30, RED)); },
         {{190, 90, 10, 10}}},
        {"the background recoloured", [](auto& row) { row[0].color = RED; }, {OUTPUT}},
        {"most cells replaced",
         [](auto& row) {
             // Ten columns of 16 × 100 change 16,000 of the 20,000 pixels, and one area for the
             // whole output is expected instead of ten.
             for (size_t i = 1; i < row.size(); ++i) {
                 row[i].rect.y = 0;
                 row[i].rect.h = 100;
             }
         },
         {OUTPUT}},
    };
    for (const EditCase& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<SdlDrawCommand> before = Row();
        std::vector<SdlDrawCommand> now = Row();
        each.edit(now);
        const std::vector<SDL_Rect> areas = ChangedAreas(before, now, OUTPUT);
        // With equal counts and distinct expected areas, finding each expected one below also
        // proves that there are no extra ones.
        ASSERT_EQ(areas.size(), each.expected.size()) << Describe(areas);
        for (const SDL_Rect& expected : each.expected) {
            EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [&](const SDL_Rect& area) {
                return Same(area, expected);
            })) << Describe(areas);
        }
    }
}

// The draws that touch a pixel, in order: what decides its value.
std::vector<const SdlDrawCommand*> Touching(const std::vector<SdlDrawCommand>& draws, int x, int y) {
    // The pointers refer to elements of the caller's vector, which must stay unchanged while they
    // are in use.
    std::vector<const SdlDrawCommand*> touching;
    const SDL_Point pixel{x, y};
    for (const SdlDrawCommand& draw : draws) {
        const SDL_Rect reach = draw.Reach();
        if (SDL_PointInRect(&pixel, &reach) == SDL_TRUE) {
            touching.push_back(&draw);
        }
    }
    return touching;
}

bool SameSequence(const std::vector<const SdlDrawCommand*>& a, const std::vector<const SdlDrawCommand*>& b) {
    // The form with both end iterators also returns false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SdlDrawCommand* x, const SdlDrawCommand* y) { return x->SameDraw(*y); });
}

// Random frames and random edits of them (added, removed, recoloured, moved, clipped draws, in runs
// longer than the look-ahead too): every pixel whose draws differ must lie in an area, and the areas
// keep within their limits.
TEST(ChangedAreas, CoverEveryPixelWhoseDrawsDiffer) {
    // Kept small because each of the 400 trials visits all 48 × 32 = 1,536 pixels.
    constexpr SDL_Rect SMALL{0, 0, 48, 32};
    // A fixed seed lets a failing trial be repeated with the same build.
    std::mt19937 random(20261224);
    // Gives 0 to n - 1, so n must be at least 1.
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto randomDraw = [&] {
        // Positions start at -4 and run up to 51 across and 35 down, so draws may hang over an
        // edge or miss the output entirely. Just four reds are used, which makes look-alike draws
        // likely enough to test the alignment.
        SdlDrawCommand draw = Fill(below(56) - 4, below(40) - 4, 1 + below(20), 1 + below(14),
                                   Color{static_cast<uint8_t>(below(4) * 60), 0, 0, 255});
        draw.kind = static_cast<SdlDrawCommand::Kind>(below(5));
        // One draw in four is clipped, and the clip may have zero width or height.
        return below(4) == 0 ? Clipped(draw, {below(40), below(24), below(30), below(20)}) : draw;
    };
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<SdlDrawCommand> before;
        for (int i = below(60); i > 0; --i) {
            before.push_back(randomDraw());
        }
        std::vector<SdlDrawCommand> now = before;
        // Every tenth trial makes up to 59 edits, the others at most 4.
        for (int edits = below(trial % 10 == 0 ? 60 : 5); edits > 0; --edits) {
            const size_t at = now.empty() ? 0 : static_cast<size_t>(below(static_cast<int>(now.size())));
            // An empty list has nothing to erase or change, so it can only receive an insertion.
            switch (now.empty() ? 0 : below(4)) {
                case 0:
                    now.insert(now.begin() + static_cast<std::ptrdiff_t>(at), randomDraw());
                    break;
                case 1:
                    now.erase(now.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                case 2:
                    // Green starts at 0 and is raised at most 59 times, so it cannot wrap back to
                    // its old value.
                    now[at].color.g = static_cast<uint8_t>(now[at].color.g + 1);
                    break;
                default:
                    // The shift is -3 to 3; a shift of 0 leaves the draw as it was.
                    now[at].rect.x += below(7) - 3;
                    break;
            }
        }
        const std::vector<SDL_Rect> areas = ChangedAreas(before, now, SMALL);
        ASSERT_LE(areas.size(), MAX_CHANGED_AREAS);
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                EXPECT_FALSE(SDL_HasIntersection(&areas[i], &areas[j])) << Describe(areas);
            }
        }
        for (int y = 0; y < SMALL.h; ++y) {
            for (int x = 0; x < SMALL.w; ++x) {
                const SDL_Point pixel{x, y};
                const bool inArea = std::any_of(areas.begin(), areas.end(), [&](const SDL_Rect& area) {
                    return SDL_PointInRect(&pixel, &area) == SDL_TRUE;
                });
                // Pixels inside an area need no check, since covering too much is harmless here.
                // Outside, the same draws in the same order must touch the pixel, or keeping its
                // old value would show a stale picture.
                if (!inArea) {
                    ASSERT_TRUE(SameSequence(Touching(before, x, y), Touching(now, x, y)))
                        << "pixel " << x << "," << y << " left out of " << Describe(areas);
                }
            }
        }
    }
}

}  // namespace
}  // namespace glyphora
