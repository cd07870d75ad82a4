// Properties every generated board must have, over many seeds and every board the game asks for, and a
// digest that pins the exact boards.
#include "core/generation/Generator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace glyphora {
namespace {

// A square board of side dimen. Both word limits are inclusive and apply to ordinary rows, not to
// the pack word.
struct BoardCase {
    int32_t dimen;
    int32_t minWord;
    int32_t maxWord;
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter, which
// would otherwise appear as raw bytes.
void PrintTo(const BoardCase& board, std::ostream* out) {
    *out << board.dimen << "x" << board.dimen << " words " << board.minWord << "-" << board.maxWord;
}

// The level managers' table, the largest board of a wide screen, and the daily board.
constexpr BoardCase BOARDS[] = {{3, 3, 5},  {4, 3, 6},  {5, 3, 7},  {6, 3, 8},  {7, 3, 9},
                                {8, 3, 10}, {8, 3, 12}, {9, 3, 12}, {10, 4, 12}};

// Pack word lengths cycled through the seeds: none, the usual lengths, and one longer than the maximum.
std::vector<int32_t> PackWordLengths(const BoardCase& board) {
    // 0 asks for no pack word. On small boards several lengths pass the maximum: a 3 x 3 board
    // with words up to 5 gets 6, 7, 8 and 6 again. On the 10 x 10 board, 3 is below the minimum.
    return {0, 3, 4, 5, 6, 7, 8, board.maxWord + 1};
}

LevelDescriptor DescriptorOf(const BoardCase& board) {
    return LevelDescriptor(board.dimen, WordSizeLimits(board.minWord, board.maxWord), 1, 0);
}

std::string Describe(const BoardCase& board, int32_t seed, int32_t packWordLength) {
    return "board " + std::to_string(board.dimen) + " words " + std::to_string(board.minWord) + "-" +
           std::to_string(board.maxWord) + " seed " + std::to_string(seed) + " pack " +
           std::to_string(packWordLength);
}

// Checks one board in full. The ASSERT macros need a void function and leave only this one, so the
// caller goes on to its next checks.
void ExpectValidBoard(const BoardCase& board, int32_t packWordLength, const GeneratedRows& generated) {
    const Board& grid = *generated.board;
    // One counter for each cell, indexed by scan order.
    std::vector<int> covered(grid.Points().size(), 0);
    int packRows = 0;
    for (const Row& row : generated.rows) {
        ASSERT_GE(row.Length(), 2);
        for (size_t i = 0; i < row.Points().size(); ++i) {
            const Point& point = *row.Points()[i];
            // The bounds are asserted before the point is used to index the counters.
            ASSERT_GE(point.IndexX(), 0);
            ASSERT_LT(point.IndexX(), board.dimen);
            ASSERT_GE(point.IndexY(), 0);
            ASSERT_LT(point.IndexY(), board.dimen);
            ++covered[grid.ScanIndex(point)];
            if (i > 0) {
                const Point& previous = *row.Points()[i - 1];
                // The distances along x and y must sum to 1, which means neighbours by a side. A
                // diagonal step would give 2.
                EXPECT_EQ(std::abs(point.IndexX() - previous.IndexX()) +
                              std::abs(point.IndexY() - previous.IndexY()),
                          1);
                const NeighborPoints linked = point.GetConnectedPoints();
                EXPECT_TRUE(linked.Contains(&previous)) << "consecutive row points must be linked";
            }
        }
        EXPECT_TRUE(row.First().IsEndPoint());
        EXPECT_TRUE(row.Last().IsEndPoint());
        if (row.IsPackWord()) {
            ++packRows;
            // The pack word must have exactly the requested length, even where that lies outside
            // the board's limits.
            EXPECT_EQ(row.Length(), packWordLength);
        } else {
            EXPECT_GE(row.Length(), board.minWord);
            EXPECT_LE(row.Length(), board.maxWord);
        }
    }
    // A count of 0 would be a hole and 2 an overlap.
    for (const int count : covered) {
        EXPECT_EQ(count, 1) << "every cell belongs to exactly one row";
    }
    EXPECT_EQ(packRows, packWordLength == 0 ? 0 : 1);
}

// Copies coordinates out, because two runs build separate boards whose Point addresses can't be
// compared.
std::vector<std::vector<PointCoordinates>> CellsOfRows(const GeneratedRows& generated) {
    std::vector<std::vector<PointCoordinates>> cells;
    for (const Row& row : generated.rows) {
        std::vector<PointCoordinates>& rowCells = cells.emplace_back();
        for (const Point* point : row.Points()) {
            rowCells.push_back({point->IndexX(), point->IndexY()});
        }
    }
    return cells;
}

class GeneratorProperties : public ::testing::TestWithParam<BoardCase> {};

TEST_P(GeneratorProperties, EveryBoardIsCutIntoRowsWithinTheLimits) {
    // With eight pack lengths in rotation, each length gets 25 seeds.
    constexpr int32_t SEEDS = 200;
    // The share of the ideal complexity a board should reach. Boards below it are accepted under
    // the conditions checked further down.
    const float threshold = Generator::CalculateIdealComplex() * Generator::MinComplexityRestrictionPercent;
    {
        const BoardCase& board = GetParam();
        const LevelDescriptor descriptor = DescriptorOf(board);
        const std::vector<int32_t> packLengths = PackWordLengths(board);
        int withoutPackWordFailures = 0;
        for (int32_t seed = 0; seed < SEEDS; ++seed) {
            const int32_t packWordLength = packLengths[static_cast<size_t>(seed) % packLengths.size()];
            SCOPED_TRACE(Describe(board, seed, packWordLength));
            SeededRandom random(seed);
            GeneratedLevelAnalyticData record;
            const std::optional<GeneratedRows> generated =
                Generator::GenerateRows(descriptor, packWordLength, random, record);

            EXPECT_GE(record.generatorTries, record.resultedGeneratorTries);
            EXPECT_LE(record.generatorTries, Generator::AttemptsBeforeFail + 1);
            if (!generated) {
                // A pack word may make a board impossible, so those failures are tolerated.
                // Failures without one are counted and must total zero.
                withoutPackWordFailures += packWordLength == 0 ? 1 : 0;
                EXPECT_EQ(record.resultedGeneratorTries, 0);
                // Giving up is allowed only after the full number of tries.
                EXPECT_EQ(record.generatorTries, Generator::AttemptsBeforeFail + 1);
                continue;
            }
            ExpectValidBoard(board, packWordLength, *generated);
            // Exact equality: the recorded complexity must belong to the rows returned, not to
            // another candidate.
            EXPECT_EQ(record.levelComplexity, Generator::CalculateComplex(generated->rows));
            // A board below the threshold is acceptable only if more than AttemptsForBestResult
            // candidates had been produced, or if the tries ran out.
            EXPECT_TRUE(record.levelComplexity >= threshold ||
                        record.resultedGeneratorTries > Generator::AttemptsForBestResult ||
                        record.generatorTries == Generator::AttemptsBeforeFail + 1);

            // Repeats 20 of the 200 seeds with a fresh generator of random numbers. Seeds
            // divisible by 10 meet the pack lengths 0, 4, 6 and 8.
            if (seed % 10 == 0) {
                SeededRandom again(seed);
                GeneratedLevelAnalyticData againRecord;
                const std::optional<GeneratedRows> repeated =
                    Generator::GenerateRows(descriptor, packWordLength, again, againRecord);
                // The first run gave a board, so the same seed must give one again. Asserted
                // because the value is dereferenced next.
                ASSERT_TRUE(repeated.has_value());
                EXPECT_EQ(CellsOfRows(*repeated), CellsOfRows(*generated));
                EXPECT_EQ(againRecord.generatorTries, record.generatorTries);
            }
        }
        EXPECT_EQ(withoutPackWordFailures, 0) << "board " << board.dimen;
    }
}

INSTANTIATE_TEST_SUITE_P(GameBoards, GeneratorProperties, ::testing::ValuesIn(BOARDS),
                         [](const ::testing::TestParamInfo<BoardCase>& param) {
                             // Test names must be unique and made of letters and digits. The word
                             // limits tell the two boards of side 8 apart: Board8Words3To10 and
                             // Board8Words3To12.
                             return "Board" + std::to_string(param.param.dimen) + "Words" +
                                    std::to_string(param.param.minWord) + "To" +
                                    std::to_string(param.param.maxWord);
                         });

// FNV-1a, 64 bits.
class Digest {
public:
    // Feeds the four bytes lowest first by shifting, so the result doesn't depend on the machine's
    // byte order.
    void Add(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((value >> shift) & 0xFFU)) * 1099511628211ULL;
        }
    }
    uint64_t Value() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ULL;
};

// Pins the generator, the shape scores, SeededRandom and these seeds: any change to the boards a seed
// gives changes this value. Update it only for a deliberate change of the generated levels.
TEST(GeneratorDeterminism, ManySeededBoardsMatchThePinnedDigest) {
    Digest digest;
    for (const BoardCase& board : BOARDS) {
        const LevelDescriptor descriptor = DescriptorOf(board);
        const std::vector<int32_t> packLengths = PackWordLengths(board);
        // 24 seeds go three times round the eight pack lengths.
        for (int32_t i = 0; i < 24; ++i) {
            const int32_t seed = 1000 + i * 7919;
            const int32_t packWordLength = packLengths[static_cast<size_t>(i) % packLengths.size()];
            SeededRandom random(seed);
            GeneratedLevelAnalyticData record;
            const std::optional<GeneratedRows> generated =
                Generator::GenerateRows(descriptor, packWordLength, random, record);
            digest.Add(static_cast<uint32_t>(record.generatorTries));
            digest.Add(static_cast<uint32_t>(record.resultedGeneratorTries));
            // Hashing the bits rather than a rounded number makes a change in the last bit of the
            // score visible.
            digest.Add(std::bit_cast<uint32_t>(record.levelComplexity));
            // A failed generation gets a marker no real row count can reach, so it still leaves
            // its trace in the digest.
            digest.Add(generated ? static_cast<uint32_t>(generated->rows.size()) : 0xFFFFFFFFU);
            if (!generated) {
                continue;
            }
            for (const Row& row : generated->rows) {
                // The flag and the length go in before the cells, so the same cells cut into
                // different rows give a different sequence.
                digest.Add(row.IsPackWord() ? 1U : 0U);
                digest.Add(static_cast<uint32_t>(row.Length()));
                for (const Point* point : row.Points()) {
                    // Both indices stay below 10 on these boards, so x * 16 + y is unique for each
                    // cell: (3, 2) becomes 50.
                    digest.Add(static_cast<uint32_t>(point->IndexX() * 16 + point->IndexY()));
                }
            }
        }
    }
    // On a mismatch the actual value is printed in hexadecimal, the notation of the constant.
    EXPECT_EQ(digest.Value(), 0xe141820360cedf4fULL) << std::hex << digest.Value();
}

}  // namespace
}  // namespace glyphora
