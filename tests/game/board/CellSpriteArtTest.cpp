/*
 * Checks the drawn cell sprites by their pixels, both one at a time and put together into a board.
 * ComposedBoard turns word paths into connections per cell, lets ChooseQuarterSprites name four
 * quarters for each cell, and pastes the drawn quarters into one picture. The tests then sample
 * alpha on cell borders, crossings and middles, where 255 means filled and 0 means a gap. A last
 * test checks that registration gives the renderer the same sprites under their number names.
 */
#include "game/board/CellSpriteArt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/headless/RecordingRenderer.h"
#include "game/board/CellSpriteTables.h"

namespace glyphora {
namespace {

using Cell = std::pair<int, int>;  // row, column

// A board of quarter sprites put together as a four-part cell draws them, from word paths.
class ComposedBoard {
public:
    // A cell is two quarters wide and high, so cell (row, column) starts at pixel (column * 2 * Q,
    // row * 2 * Q).
    static constexpr int32_t Q = CellSpriteArt::QUARTER_SIZE;

    ComposedBoard(int size, const std::vector<std::vector<Cell>>& paths)
        : size(size),
          connections(static_cast<std::size_t>(size * size)),
          picture(size * 2 * Q, size * 2 * Q) {
        // Marks both ends of a step, since a join shows only if the two cells agree: (0,0) to
        // (0,1) sets RIGHT on the first and LEFT on the second. A path of one cell has no steps
        // and stays unconnected.
        for (const auto& path : paths) {
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                const Connection towards = Direction(path[i], path[i + 1]);
                At(path[i]) = At(path[i]) | towards;
                At(path[i + 1]) = At(path[i + 1]) | ConnectionExtensions::Opposite(towards);
            }
        }
        // Runs after all paths are marked, because composing a cell also reads the connections of
        // its neighbours.
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                Compose(row, column);
            }
        }
    }

    uint8_t AlphaAt(int32_t x, int32_t y) const { return picture.At(x, y).a; }

private:
    // Expects two cells that share a side. A difference in rows decides first, so a diagonal step
    // would count as vertical.
    static Connection Direction(Cell from, Cell to) {
        if (to.first != from.first) {
            return to.first < from.first ? Connection::TOP : Connection::BOTTOM;
        }
        return to.second > from.second ? Connection::RIGHT : Connection::LEFT;
    }
    Connection& At(Cell cell) {
        return connections[static_cast<std::size_t>(cell.first * size + cell.second)];
    }

    // Neighbours beyond the board's edge are left out of the map instead of being entered as
    // unconnected. The names come back by corner, and each goes to its own quadrant of the cell.
    void Compose(int row, int column) {
        AdjacentConnections adjacent;
        if (row > 0)
            adjacent[Connection::TOP] = At({row - 1, column});
        if (row < size - 1)
            adjacent[Connection::BOTTOM] = At({row + 1, column});
        if (column > 0)
            adjacent[Connection::LEFT] = At({row, column - 1});
        if (column < size - 1)
            adjacent[Connection::RIGHT] = At({row, column + 1});
        const QuarterSpriteNames names = ChooseQuarterSprites(At({row, column}), &adjacent);
        const int32_t x = column * 2 * Q;
        const int32_t y = row * 2 * Q;
        Paste(names.topLeft, x, y);
        Paste(names.topRight, x + Q, y);
        Paste(names.bottomLeft, x, y + Q);
        Paste(names.bottomRight, x + Q, y + Q);
    }
    void Paste(const std::string& name, int32_t x0, int32_t y0) {
        // The sprite name is its number in decimal, and std::stoi throws on a name that does not
        // start with one. Paths must therefore give cells only connections that have a shape, as a
        // path that never branches does.
        const PixelBuffer quarter = CellSpriteArt::DrawQuarter(std::stoi(name));
        for (int32_t y = 0; y < Q; ++y) {
            for (int32_t x = 0; x < Q; ++x) {
                picture.At(x0 + x, y0 + y) = quarter.At(x, y);
            }
        }
    }

    int size;
    std::vector<Connection> connections;
    PixelBuffer picture;
};

TEST(CellSpriteArt, DrawsFortyQuartersAndFourWholeCellsOfWhite) {
    for (int number = 1; number <= 40; ++number) {
        const PixelBuffer quarter = CellSpriteArt::DrawQuarter(number);
        ASSERT_TRUE(quarter.IsValid()) << number;
        EXPECT_EQ(quarter.width, CellSpriteArt::QUARTER_SIZE);
        EXPECT_EQ(quarter.At(10, 10).r, 255);
    }
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(CellSpriteArt::DrawSimplified(index).IsValid()) << index;
    }
    // Quarters are numbered from 1 and simplified cells from 0, so the first numbers outside are 0
    // and 41 for the one and 4 for the other. They yield an invalid buffer.
    EXPECT_FALSE(CellSpriteArt::DrawQuarter(0).IsValid());
    EXPECT_FALSE(CellSpriteArt::DrawQuarter(41).IsValid());
    EXPECT_FALSE(CellSpriteArt::DrawSimplified(4).IsValid());
}

TEST(CellSpriteArt, EdgesAreAntiAliased) {
    // The free corner of sprite "1" passes through partly covered pixels.
    const PixelBuffer corner = CellSpriteArt::DrawQuarter(1);
    bool partial = false;
    // Walks the diagonal from the outer corner to the cell's middle, which has to cross the
    // rounded edge. One pixel that is neither clear nor solid is enough.
    for (int32_t i = 0; i < corner.width; ++i) {
        const uint8_t alpha = corner.At(i, i).a;
        partial = partial || (alpha > 0 && alpha < 255);
    }
    EXPECT_TRUE(partial);
}

TEST(CellSpriteArt, QuartersFillTheGapsOfJoinsAndOnlyThose) {
    // Two words on a 4 x 4 board: a U with a tail down the left, and a long snake through the rest.
    const std::vector<std::vector<Cell>> paths{
        {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}},
        {{0, 2}, {0, 3}, {1, 3}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {3, 0}},
        {{2, 1}}};
    // The three paths cover all 16 cells. The last one is the single cell (2,1), which joins
    // nothing and so must have gaps around it.
    const ComposedBoard board(4, paths);
    constexpr int32_t Q = ComposedBoard::Q;
    // Samples the pixels on both sides of the shared border at half the cell's height. For (0,0)
    // these are x = 2Q and 2Q - 1 at y = Q, so a sprite that stops short on either side fails.
    const auto joinedRight = [&](int row, int column) {
        return board.AlphaAt((column + 1) * 2 * Q, row * 2 * Q + Q) == 255 &&
               board.AlphaAt((column + 1) * 2 * Q - 1, row * 2 * Q + Q) == 255;
    };
    const auto joinedDown = [&](int row, int column) {
        return board.AlphaAt(column * 2 * Q + Q, (row + 1) * 2 * Q) == 255 &&
               board.AlphaAt(column * 2 * Q + Q, (row + 1) * 2 * Q - 1) == 255;
    };
    const auto gapRight = [&](int row, int column) {
        return board.AlphaAt((column + 1) * 2 * Q, row * 2 * Q + Q) == 0;
    };
    const auto gapDown = [&](int row, int column) {
        return board.AlphaAt(column * 2 * Q + Q, (row + 1) * 2 * Q) == 0;
    };
    EXPECT_TRUE(joinedRight(0, 0));
    EXPECT_TRUE(joinedDown(0, 1));
    EXPECT_TRUE(gapDown(0, 0));  // the U's two arms stay apart
    EXPECT_TRUE(joinedDown(1, 0));
    EXPECT_TRUE(gapRight(0, 1));  // between the two words
    EXPECT_TRUE(gapRight(2, 0));
    EXPECT_TRUE(gapRight(2, 1));
    EXPECT_TRUE(gapDown(2, 1));
    EXPECT_TRUE(joinedRight(3, 0));
    EXPECT_TRUE(joinedRight(2, 2));
    EXPECT_TRUE(gapDown(2, 2));
    // The U turns around the crossing of its gaps, so it is filled; where the words meet it is open.
    EXPECT_EQ(board.AlphaAt(2 * Q, 2 * Q), 255);
    // Cells (1,1), (1,2), (2,1) and (2,2) meet at this point, and only (1,2) and (2,2) are joined.
    EXPECT_EQ(board.AlphaAt(4 * Q, 4 * Q), 0);
    // Every cell's middle is covered.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(board.AlphaAt(column * 2 * Q + Q, row * 2 * Q + Q), 255) << row << "," << column;
        }
    }
}

TEST(CellSprites, RegistersEverySpriteByNameWithTheRenderer) {
    RecordingRenderer renderer;
    const CellSprites sprites = CellSprites::Register(renderer);
    ASSERT_EQ(sprites.quarters.size(), QUARTER_SPRITE_COUNT);
    // The vector counts from 0 and the names from 1, so index 0 holds sprite "1" and index 39
    // holds "40".
    for (std::size_t i = 0; i < sprites.quarters.size(); ++i) {
        EXPECT_EQ(sprites.quarters[i].name, std::to_string(i + 1));
        EXPECT_EQ(renderer.FindSprite(sprites.quarters[i].name), sprites.quarters[i].sprite);
        EXPECT_TRUE(sprites.quarters[i].sprite);
    }
    for (const SpriteId simplified : sprites.simplified) {
        EXPECT_TRUE(simplified);
    }
}

}  // namespace
}  // namespace glyphora
