/*
 * Pins the four shape scores that rate a row of cells, and the way they add up to a board's
 * complexity. Rows are laid by hand over small boards without linking the cells, so the scores
 * rest on the cells' positions and order. Single rows are scored first, then a pair of rows is
 * averaged and weighted, and finally the calculators' order and weights are fixed.
 */
#include "core/generation/ComplexCalculator.h"

#include "core/generation/BoardPaths.h"
#include "core/generation/Generator.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphora {
namespace {

// Raw scores of one row, before clamping: startEnd can fall below 0.
struct Scores {
    float startEnd;
    float straight;
    float dirty;
    float three;
};

Scores ScoresOf(const Row& row) {
    // The calculators must stay in the order of the fields, as the struct is filled by position.
    return {StartEndNeighborsComplexCalculator().CalculateRowComplex01(row),
            StraightComplexCalculator().CalculateRowComplex01(row),
            DirtyComplexCalculator().CalculateRowComplex01(row),
            ThreeComplexCalculator().CalculateRowComplex01(row)};
}

TEST(ComplexCalculators, ScoreTheTypicalRowShapes) {
    struct Case {
        const char* name;
        std::vector<PointCoordinates> cells;
        Scores expected;
    };
    // The straight scores fit 1 - |n - ideal| / ideal, where n counts the cells off both the first
    // cell's row and its column, and ideal is (length - 1) / 2. The stairs have n = 3 against 2,
    // giving 0.5. The square has n = 1 against 1.5, giving 2/3.
    const Case cases[] = {
        // Closes a 2 x 2 square: one extra contact (6 / 8), and it comes back to its start.
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {-0.25F, 1.0F - 0.5F / 1.5F, 0.0F, 0.0F}},
        {"straight four", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {1.0F, 0.0F, 1.0F, 0.0F}},
        {"bent three", {{2, 1}, {1, 1}, {1, 2}}, {1.0F, 1.0F, 1.0F, 1.0F}},
        {"straight three", {{0, 2}, {1, 2}, {2, 2}}, {1.0F, 0.0F, 1.0F, 1.0F}},
        // Leaves the first point's row and column twice: ideal for its length.
        {"L of five", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, {1.0F, 1.0F, 1.0F, 0.0F}},
        // Turns at every step, once more than ideal.
        {"stairs of five", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}, {1.0F, 0.5F, 1.0F, 0.0F}},
    };
    for (const Case& c : cases) {
        Board board(4, 4);
        const Row row = RowOver(board, c.cells);
        const Scores scores = ScoresOf(row);
        EXPECT_FLOAT_EQ(scores.startEnd, c.expected.startEnd) << c.name;
        EXPECT_FLOAT_EQ(scores.straight, c.expected.straight) << c.name;
        // Dirty and three are exactly 0 or 1 here, so they are compared without tolerance.
        EXPECT_EQ(scores.dirty, c.expected.dirty) << c.name;
        EXPECT_EQ(scores.three, c.expected.three) << c.name;
    }
}

TEST(ComplexCalculators, ArithmeticIsSinglePrecision) {
    // (1 - 0.8) * 5 lands just below 1 in single precision; in double precision it would round to 1.
    Board board(1, 4);
    const Row straight = RowOver(board, {{0, 0}, {1, 0}, {2, 0}});
    // EXPECT_FLOAT_EQ would accept 1 as well, so the comparison has to be exact.
    EXPECT_EQ(StartEndNeighborsComplexCalculator().CalculateRowComplex01(straight), 0.99999994F);
}

TEST(ComplexCalculators, BoardComplexityIsTheWeightedMeanOfClampedScores) {
    Board board(2, 4);
    std::vector<Row> rows;
    rows.push_back(RowOver(board, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));  // square
    rows.push_back(RowOver(board, {{2, 0}, {3, 0}, {3, 1}}));          // bent three
    // The square's -0.25 counts as 0. Unclamped, the result would be about 0.75 instead of about
    // 1.
    EXPECT_FLOAT_EQ(StartEndNeighborsComplexCalculator().CalculateComplex(rows),
                    (0.0F + 0.99999994F) / 2 * 2);
    EXPECT_FLOAT_EQ(DirtyComplexCalculator().CalculateComplex(rows), (0.0F + 1.0F) / 2 * 1.5F);
    EXPECT_FLOAT_EQ(ThreeComplexCalculator().CalculateComplex(rows), (0.0F + 1.0F) / 2 * 1.5F);
    // The mean of 2/3 and 1, times the weight 4: about 3.33.
    const float straight = (1.0F - 0.5F / 1.5F + 1.0F) / 2 * 4;
    EXPECT_FLOAT_EQ(StraightComplexCalculator().CalculateComplex(rows), straight);
    EXPECT_FLOAT_EQ(Generator::CalculateComplex(rows), 0.99999994F + 0.75F + 0.75F + straight);
    // The sum of the weights, 2 + 4 + 1.5 + 1.5, as if each score were 1.
    EXPECT_EQ(Generator::CalculateIdealComplex(), 9.0F);
}

TEST(ComplexCalculators, TheCheckersComeInTheirFixedOrderAndWeights) {
    // The order matters beyond this test: float addition depends on it in the last bit, and the
    // pinned digest of generated boards includes the exact bits of the complexity.
    const auto checkers = Generator::ComplexCheckers();
    ASSERT_EQ(checkers.size(), 4U);
    EXPECT_NE(dynamic_cast<const StartEndNeighborsComplexCalculator*>(checkers[0]), nullptr);
    EXPECT_NE(dynamic_cast<const StraightComplexCalculator*>(checkers[1]), nullptr);
    EXPECT_NE(dynamic_cast<const DirtyComplexCalculator*>(checkers[2]), nullptr);
    EXPECT_NE(dynamic_cast<const ThreeComplexCalculator*>(checkers[3]), nullptr);
    EXPECT_EQ(checkers[0]->Weight(), 2.0F);
    EXPECT_EQ(checkers[1]->Weight(), 4.0F);
    EXPECT_EQ(checkers[2]->Weight(), 1.5F);
    EXPECT_EQ(checkers[3]->Weight(), 1.5F);
}

}  // namespace
}  // namespace glyphora
