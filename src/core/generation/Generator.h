#pragma once

#include "core/generation/Board.h"
#include "core/generation/ComplexCalculator.h"
#include "core/generation/LevelDescriptor.h"
#include "core/generation/Row.h"
#include "core/generation/RowSet.h"
#include "core/generation/SeededRandom.h"
#include "data/records/GeneratedLevelAnalyticData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace glyphora {

/// The rows of one generated board together with the board that owns the points they refer to.
/// Moving this keeps every Point* valid: the board itself stays where it was made.
struct GeneratedRows {
    std::unique_ptr<Board> board;
    std::vector<Row> rows;
};

/// Cuts a square board into rows: paths of orthogonally adjacent cells that cover every cell once, all
/// within the word-length limits except the pack-word row, which has exactly the pack word's length.
/// Every choice is drawn from the SeededRandom passed in, so one generator state always gives one board.
/// Stateless; runs on the calling thread (the main thread when a level opens).
class Generator {
public:
    Generator() = delete;

    /// The search stops once the attempt counter exceeds AttemptsBeforeFail - 1 (at most 301 fills).
    static constexpr int32_t AttemptsBeforeFail = 300;
    /// The search stops once more than this many fills were valid but below the threshold.
    static constexpr int32_t AttemptsForBestResult = 8;
    /// The share of the ideal complexity a board must reach to be taken at once.
    static constexpr float MinComplexityRestrictionPercent = 0.6F;

    /// The four shape scores in their fixed order; objects with static lifetime.
    static std::span<const ComplexCalculator* const> ComplexCheckers();

    /// Tries fills until one reaches the complexity threshold, or returns the most complex of the valid
    /// ones (none when no fill was valid). Always sets the record's generatorTries,
    /// resultedGeneratorTries and levelComplexity; leaves its other fields alone. packWordLength 0 asks
    /// for no pack word.
    static std::optional<GeneratedRows> GenerateRows(const LevelDescriptor& descriptor,
                                                     int32_t packWordLength, SeededRandom& random,
                                                     GeneratedLevelAnalyticData& record);

    /// One attempt on a fresh board: the rows, or none when this layout cannot meet the conditions.
    static std::optional<GeneratedRows> FillBoard(int32_t minRowSize, int32_t maxRowSize, int32_t boardDimen,
                                                  int32_t packWordLength, SeededRandom& random);

    /// A boardDimen × boardDimen board of unlinked points.
    static std::unique_ptr<Board> InitBoardPoints(int32_t boardDimen);
    /// Links every point to all its orthogonal neighbours (the full grid).
    static void InitBoardPointsConnections(Board& board);
    /// Cuts random links until no point has three or more; false when a pick has nothing to cut or some
    /// point still has three links when no candidate is left.
    static bool RemoveComplexConnections(Board& board, SeededRandom& random);

    /// Reads the paths as rows, builds the pack-word row and merges rows towards the limits. None when
    /// the links form a closed loop, the pack-word row cannot be built or a row ends outside the limits.
    /// Throws GenerationError when a point has no links or more than two.
    static std::optional<RowSet> GenerateRows(Board& board, int32_t minRowSize, int32_t maxRowSize,
                                              int32_t packWordLength, SeededRandom& random);

    /// Finds chains of touching rows of exactly packWordLength points, picks one and makes it the
    /// pack-word row. Rows flipped while exploring stay flipped. False when no chain fits or the chosen
    /// chain cannot be joined.
    static bool AssemblePackWord(RowSet& rows, Board& board, int32_t packWordLength, SeededRandom& random);
    /// For each point, the first non-pack-word row that starts or ends there (a row may repeat).
    static InlineList<Row, 4> GetConnectableRowsFromPossiblePoints(const RowSet& rows,
                                                                   const NeighborPoints& possiblePoints);
    static int32_t GetRowChainLength(std::span<Row* const> rows);
    /// The non-pack-word rows, in order, with an end joinable to the target and a joined length of at
    /// most maxWordSize.
    static std::vector<Row*> GetPossibleRows(const Row& targetRow, int32_t maxWordSize, const RowSet& rows);
    /// The target is not the pack-word row and has at least one possible partner.
    static bool CouldMergeRow(const Row& targetRow, int32_t maxWordSize, const RowSet& rows);
    /// Every row, the pack-word row included, is longer than minPoints.
    static bool IsAlgComplete(const RowSet& rows, int32_t minPoints);
    /// The rows when every non-pack-word row is within [minRowSize, maxRowSize], else none.
    static std::optional<RowSet> CheckResult(RowSet rows, int32_t minRowSize, int32_t maxRowSize);

    /// The board's complexity: the sum of the four weighted shape scores, at most CalculateIdealComplex().
    static float CalculateComplex(std::span<const Row> rows);
    /// The sum of the four weights (9).
    static float CalculateIdealComplex();
    /// Draws the links to the debug log, two lines per matrix row; does nothing while it is disabled.
    static void ShowBoard(const Board& board);
};

}  // namespace glyphora
