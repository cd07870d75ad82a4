/*
 * Tests how a board of linked cells is turned into rows. Separate tests take the stages apart:
 * linking every neighbour, cutting links until only paths remain, reading the paths as rows,
 * merging short rows, choosing the pack-word row and checking the result against the limits.
 * Several tests rely on two SeededRandom objects with the same seed giving the same draws, so that
 * one can predict or mirror what the generator does with the other. The last group captures the
 * debug log and compares it with the record that the search fills in.
 */
#include "core/generation/Generator.h"

#include "core/generation/BoardPaths.h"
#include "core/generation/GenerationError.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using Cells = std::vector<PointCoordinates>;

std::vector<Cells> CellsOfRows(const RowSet& rows) {
    std::vector<Cells> cells;
    for (const Row* row : rows.Rows()) {
        cells.push_back(CellsOf(*row));
    }
    return cells;
}

// A single cell has no neighbour to link to, so no row can reach the minimum of 3, and the search
// gives up after 301 tries without one valid fill. The record goes in with a complexity of 1 so
// that the final 0 proves that a failed search overwrites it.
TEST(Generator, ABoardOfOneCellCanNeverBeFilled) {
    SeededRandom random(3);
    GeneratedLevelAnalyticData record;
    record.levelComplexity = 1.0F;
    const auto rows =
        Generator::GenerateRows(LevelDescriptor(1, WordSizeLimits(3, 5), 1, 0), 0, random, record);
    EXPECT_FALSE(rows.has_value());
    EXPECT_EQ(record.generatorTries, 301);
    EXPECT_EQ(record.resultedGeneratorTries, 0);
    EXPECT_EQ(record.levelComplexity, 0.0F);
}

TEST(Generator, ThePackWordRowIsExemptFromTheLimitsEvenBeyondTheMaximum) {
    const LevelDescriptor descriptor(5, WordSizeLimits(3, 5), 1, 0);
    int produced = 0;
    for (int32_t seed = 0; seed < 20; ++seed) {
        SeededRandom random(seed);
        GeneratedLevelAnalyticData record;
        const auto generated = Generator::GenerateRows(descriptor, 9, random, record);
        // A seed may end without a fill and is then skipped. The count after the loop keeps the
        // test from passing when hardly any boards were examined.
        if (!generated) {
            continue;
        }
        ++produced;
        int packRows = 0;
        for (const Row& row : generated->rows) {
            if (row.IsPackWord()) {
                ++packRows;
                EXPECT_EQ(row.Length(), 9);
            } else {
                EXPECT_GE(row.Length(), 3);
                EXPECT_LE(row.Length(), 5);
            }
        }
        EXPECT_EQ(packRows, 1);
    }
    EXPECT_GT(produced, 10);
}

// One line of ten cells cut into (0..3), (4,5) and (6..9). The short middle row is the first merge
// candidate and touches both others; it must always join the first of the two in row order.
TEST(Generator, OfTwoPossiblePartnersTheFirstIsAlwaysTaken) {
    int checked = 0;
    for (int32_t seed = 0; seed < 40; ++seed) {
        // The probe repeats the draw with which the generator picks its candidate. A draw of 0.87
        // gives about 0.248 after the tenth power and 0.497 after doubling, which rounds to 0; a
        // draw of 0.9 gives about 0.697, rounds to 1 and is skipped.
        SeededRandom probe(seed);
        // With three candidates the middle row is picked when the scaled tenth power rounds to 0.
        if (std::nearbyint(std::pow(probe.NextDouble(), 10) * 2) != 0) {
            continue;
        }
        ++checked;
        Board board(1, 10);
        LinkPath(board, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
        LinkPath(board, {{4, 0}, {5, 0}});
        LinkPath(board, {{6, 0}, {7, 0}, {8, 0}, {9, 0}});
        SeededRandom random(seed);
        // Merging goes on until each row is longer than the minimum of 3, so the lengths 4, 2 and
        // 4 need one merge. It leaves 4 and 6, and 6 still fits the maximum.
        const std::optional<RowSet> rows = Generator::GenerateRows(board, 3, 6, 0, random);
        ASSERT_TRUE(rows.has_value()) << "seed " << seed;
        // The untouched row comes first and the merged one last. The short row's start (4,0)
        // touches its partner's last cell (3,0), so the short row is turned round and the partner
        // follows backwards, from (5,0) down to (0,0).
        EXPECT_EQ(CellsOfRows(*rows), (std::vector<Cells>{{{6, 0}, {7, 0}, {8, 0}, {9, 0}},
                                                          {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}}))
            << "seed " << seed;
    }
    EXPECT_GT(checked, 20);
}

// A loop has no end at which a row could start, so the fill is turned down with an empty result
// and not with an exception. Each loop repeats its first cell to close the ring. Both cases cover
// all six cells, so an unlinked cell cannot be the reason for the refusal.
TEST(Generator, AClosedLoopOfLinksRejectsTheFill) {
    struct Case {
        const char* name;
        Cells path;
        Cells loop;
    };
    const Case cases[] = {
        {"loop read first", {{2, 0}, {2, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"loop after a path", {{0, 0}, {0, 1}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        Board board(2, 3);
        LinkPath(board, c.path);
        LinkPath(board, c.loop);
        SeededRandom random(1);
        EXPECT_FALSE(Generator::GenerateRows(board, 2, 6, 0, random).has_value()) << c.name;
    }
}

// Unlike a loop, a cell with no links or with more than two breaks a precondition of the reading
// step, so these boards throw. The first has no links at all, and the full grid has cells with
// three and four.
TEST(Generator, ReadingRowsRefusesABoardThatIsNotCutIntoPaths) {
    Board unlinked(2, 2);
    SeededRandom random(1);
    EXPECT_THROW(Generator::GenerateRows(unlinked, 2, 4, 0, random), GenerationError);

    Board full(3, 3);
    Generator::InitBoardPointsConnections(full);
    EXPECT_THROW(Generator::GenerateRows(full, 2, 4, 0, random), GenerationError);
}

TEST(Generator, TheFullGridLinksEveryOrthogonalNeighbour) {
    const auto board = Generator::InitBoardPoints(3);
    Generator::InitBoardPointsConnections(*board);
    // At takes the row first and the column second, the reverse of the x, y order in
    // PointCoordinates: the point above At(1, 2) is At(0, 2).
    EXPECT_EQ(board->At(0, 0).GetConnectionCount(), 2);
    EXPECT_EQ(board->At(0, 1).GetConnectionCount(), 3);
    EXPECT_EQ(board->At(1, 1).GetConnectionCount(), 4);
    EXPECT_EQ(board->At(1, 2).Top(), &board->At(0, 2));
    EXPECT_EQ(board->At(1, 2).Left(), &board->At(1, 1));
}

TEST(Generator, LinkRemovalLeavesPathsWithoutStrandedPoints) {
    for (int32_t seed = 0; seed < 50; ++seed) {
        const auto board = Generator::InitBoardPoints(6);
        Generator::InitBoardPointsConnections(*board);
        SeededRandom random(seed);
        // A false result can leave points with three or more links behind, so the bounds of 1 and
        // 2 are checked for successful runs only.
        if (!Generator::RemoveComplexConnections(*board, random)) {
            continue;
        }
        for (const Point& point : board->Points()) {
            EXPECT_GE(point.GetConnectionCount(), 1) << "seed " << seed;
            EXPECT_LE(point.GetConnectionCount(), 2) << "seed " << seed;
        }
    }
}

// The straightforward link removal: ask every remaining candidate again after every cut.
bool RemoveLinksAskingEveryCandidate(Board& board, SeededRandom& random) {
    std::vector<Point*> candidates;
    for (Point& point : board.Points()) {
        candidates.push_back(&point);
    }
    // Each round either fails or cuts one link, so the loop must end. Every round draws an index
    // from the list as it stands, which ties the sequence of draws to the list's length and order.
    while (!candidates.empty()) {
        Point* picked = candidates[static_cast<size_t>(random.Next(static_cast<int32_t>(candidates.size())))];
        // Only the first round can pick a point that was never asked whether it may lose a link;
        // later rounds choose from points that passed the filter below.
        if (picked->RemoveRandomConnection(random) == nullptr) {
            return false;
        }
        // The erasure keeps the remaining points in their order, which matters because the next
        // draw is an index into this list.
        std::erase_if(candidates, [](const Point* point) { return !point->CouldRemoveConnection(); });
    }
    // Running out of candidates does not prove success: a point can keep three links when none of
    // them may be cut.
    return std::all_of(board.Points().begin(), board.Points().end(),
                       [](const Point& point) { return point.GetConnectionCount() < 3; });
}

// Turns links into coordinates, since the points of two boards have different addresses and cannot
// be compared by pointer. An absent link becomes (-1,-1), which no cell can have because
// coordinates start at 0.
std::vector<std::array<PointCoordinates, 4>> LinksOf(const Board& board) {
    std::vector<std::array<PointCoordinates, 4>> links;
    for (const Point& point : board.Points()) {
        std::array<PointCoordinates, 4>& cells = links.emplace_back();
        for (size_t side = 0; side < 4; ++side) {
            const Point* linked = point.Links()[side];
            cells[side] = linked != nullptr ? PointCoordinates{linked->IndexX(), linked->IndexY()}
                                            : PointCoordinates{-1, -1};
        }
    }
    return links;
}

TEST(Generator, LinkRemovalCutsExactlyAsAskingEveryCandidateAfterEveryCut) {
    for (const int32_t dimension : {4, 7, 10}) {
        for (int32_t seed = 0; seed < 60; ++seed) {
            const auto board = Generator::InitBoardPoints(dimension);
            const auto reference = Generator::InitBoardPoints(dimension);
            Generator::InitBoardPointsConnections(*board);
            Generator::InitBoardPointsConnections(*reference);
            SeededRandom random(seed);
            SeededRandom referenceRandom(seed);
            EXPECT_EQ(Generator::RemoveComplexConnections(*board, random),
                      RemoveLinksAskingEveryCandidate(*reference, referenceRandom));
            EXPECT_EQ(LinksOf(*board), LinksOf(*reference)) << "board " << dimension << " seed " << seed;
            // Equal next draws show that both sides have used up the same amount of randomness, so
            // code that goes on with the same random object is not affected by which way the links
            // were cut.
            EXPECT_EQ(random.Next(), referenceRandom.Next()) << "board " << dimension << " seed " << seed;
        }
    }
}

// Rows laid on one line, each `length` cells long and unlinked from the next.
class RowLengths : public ::testing::Test {
protected:
    // The x position runs on from row to row, so lengths 3 and 5 give cells 0 to 2 and 3 to 7. The
    // lengths together must not exceed the 20 cells of the board. With packRow at -1 no index
    // matches and no row is marked.
    RowSet RowsOf(const std::vector<int32_t>& lengths, int packRow = -1) {
        RowSet rows(board);
        int32_t x = 0;
        for (size_t i = 0; i < lengths.size(); ++i) {
            Cells cells;
            for (int32_t k = 0; k < lengths[i]; ++k) {
                cells.push_back({x++, 0});
            }
            Row& row = rows.Append(RowOver(board, cells));
            row.SetIsPackWord(static_cast<int>(i) == packRow);
        }
        return rows;
    }

    Board board{1, 20};
};

TEST_F(RowLengths, MergingIsCompleteOnlyWhenEveryRowIsLongerThanTheMinimum) {
    EXPECT_FALSE(Generator::IsAlgComplete(RowsOf({3, 4}), 3));
    EXPECT_TRUE(Generator::IsAlgComplete(RowsOf({4, 5}), 3));
    EXPECT_FALSE(Generator::IsAlgComplete(RowsOf({2, 5}, 0), 3)) << "the pack-word row counts here";
}

// Unlike the merging test above, this check lets a row of exactly the minimum through. With limits
// 3 to 5, lengths 9 and 2 with pack row 0 are refused because the exemption covers the 9 but not
// the 2.
TEST_F(RowLengths, TheResultCheckAcceptsTheLimitsAndExemptsOnlyThePackWordRow) {
    struct Case {
        std::vector<int32_t> lengths;
        int packRow;
        bool accepted;
    };
    const Case cases[] = {
        {{3, 5}, -1, true}, {{2, 4}, -1, false}, {{3, 6}, -1, false},
        {{9, 4}, 0, true},  {{2, 4}, 0, true},   {{9, 2}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Generator::CheckResult(RowsOf(c.lengths, c.packRow), 3, 5).has_value(), c.accepted)
            << c.lengths[0] << "," << c.lengths[1] << " pack " << c.packRow;
    }
}

TEST(Generator, ARowOfThePackWordLengthBecomesThePackWordRowAsItIs) {
    for (int32_t seed = 0; seed < 8; ++seed) {
        Board board(1, 6);
        LinkPath(board, {{0, 0}, {1, 0}, {2, 0}});
        LinkPath(board, {{3, 0}, {4, 0}, {5, 0}});
        RowSet rows(board);
        rows.Append(RowOver(board, {{0, 0}, {1, 0}, {2, 0}}));
        rows.Append(RowOver(board, {{3, 0}, {4, 0}, {5, 0}}));
        SeededRandom random(seed);
        // The expected row is worked out below from a fresh random object with the same seed. This
        // holds only while the choice of the chain is the first draw that the call makes.
        ASSERT_TRUE(Generator::AssemblePackWord(rows, board, 3, random));
        // Each row gives a backward and a forward chain of itself: four chains, two per row.
        const size_t expectedPackRow = SeededRandom(seed).Next(4) < 2 ? 0 : 1;
        ASSERT_EQ(rows.size(), 2U);
        EXPECT_TRUE(rows[expectedPackRow].IsPackWord()) << "seed " << seed;
        EXPECT_FALSE(rows[1 - expectedPackRow].IsPackWord()) << "seed " << seed;
        EXPECT_EQ(Cell(board, {2, 0}).Right(), nullptr) << "no join for a one-row chain";
    }
}

// Rows are joined whole, so two rows of 2 cannot give a pack word of 3, and the call reports this
// by returning false.
TEST(Generator, APackWordNoChainCanReachFails) {
    Board board(1, 4);
    LinkPath(board, {{0, 0}, {1, 0}});
    LinkPath(board, {{2, 0}, {3, 0}});
    RowSet rows(board);
    rows.Append(RowOver(board, {{0, 0}, {1, 0}}));
    rows.Append(RowOver(board, {{2, 0}, {3, 0}}));
    SeededRandom random(1);
    EXPECT_FALSE(Generator::AssemblePackWord(rows, board, 3, random));  // chains of 2 and 4 only
}

class DebugLogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // The line arrives as a view, so it is copied into a string that stays valid after the
        // call.
        DebugLog::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink holds a pointer to this fixture. Left in place, it would be called by a later
    // test's log line after the fixture is gone.
    void TearDown() override { DebugLog::SetSink({}); }

    std::vector<std::string> lines;
};

TEST_F(DebugLogCapture, ShowBoardDrawsTheLinksTwoLinesPerRow) {
    Board board(2, 2);
    LinkPath(board, {{1, 0}, {0, 0}, {0, 1}});
    Generator::ShowBoard(board);
    // Stars stand at characters 2 and 5, counted from 0. The dashes show the link (0,0)-(1,0) and
    // the bar shows (0,0)-(0,1). The last line is blank but still written, which keeps the count
    // at two lines per row.
    EXPECT_EQ(lines, (std::vector<std::string>{"  *--* ", "  |    ", "  *  * ", "       "}));
}

TEST_F(DebugLogCapture, AFailedSearchLogsItsBestResult) {
    SeededRandom random(3);
    GeneratedLevelAnalyticData record;
    Generator::GenerateRows(LevelDescriptor(1, WordSizeLimits(3, 5), 1, 0), 0, random, record);
    // Only the two closing lines appear, since no try gave a valid fill whose board could be
    // drawn.
    EXPECT_EQ(lines, (std::vector<std::string>{"Best result complex0", "BestAttepmpts: 0"}));
}

TEST_F(DebugLogCapture, ASuccessfulSearchLogsTheComplexityAndTheValidFills) {
    SeededRandom random(3);
    GeneratedLevelAnalyticData record;
    ASSERT_TRUE(Generator::GenerateRows(LevelDescriptor(5, WordSizeLimits(3, 7), 1, 0), 0, random, record));
    ASSERT_GE(lines.size(), 2U);
    const std::string& complexity = lines[lines.size() - 2];
    const std::string& fills = lines.back();
    // The search can close with either of two summaries, so the test follows the one it finds. The
    // prefix is 21 characters long, so substr(21) starts at the number. On this board of five
    // rows, three valid fills would give 3 * 10 + 2 = 32 lines.
    if (complexity.starts_with("Best result complex: ")) {
        EXPECT_EQ(std::stof(complexity.substr(21)), record.levelComplexity);
        EXPECT_EQ(fills, "ComplexBorder: " + std::to_string(record.resultedGeneratorTries));
    } else {
        EXPECT_EQ(fills, "BestAttepmpts: " + std::to_string(record.resultedGeneratorTries));
    }
    // Every valid fill draws its board first: two lines per board row.
    EXPECT_EQ(lines.size(), static_cast<size_t>(record.resultedGeneratorTries) * 10 + 2);
}

}  // namespace
}  // namespace glyphora
