#include "core/generation/Generator.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

namespace glyphora {
namespace {

const StartEndNeighborsComplexCalculator START_END_NEIGHBORS;
const StraightComplexCalculator STRAIGHT;
const DirtyComplexCalculator DIRTY;
const ThreeComplexCalculator THREE;
const std::array<const ComplexCalculator*, 4> COMPLEX_CHECKERS{&START_END_NEIGHBORS, &STRAIGHT, &DIRTY,
                                                               &THREE};

std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

void WriteDebug(const std::string& first, const std::string& second) {
    DebugLog::Write(first);
    DebugLog::Write(second);
}

// Which points may have changed their CouldRemoveConnection answer after one cut.
//
// The answer of a point p reads: the links of p and of its linked neighbours n (their counts, and the
// other neighbour r of a two-link n), and how many end points neighbour p, a neighbour q of p, or such
// an r (points up to two links away). A cut between a and b changes only the links of a and b, and the
// end-neighbour count only of the remaining neighbour y of an end that the cut has just made (a or b
// losing a link is never an end beforehand). So the points to ask again are a, b, their neighbours, and
// the points within two links of each such y; every other point keeps its last answer.
class CutNeighbourhood {
public:
    explicit CutNeighbourhood(const Board& board) : board(board), marks(board.Points().size(), 0) {
        cells.reserve(board.Points().size());
    }

    /// The scan indices of the points near the cut just made between a and b, each once; valid until the
    /// next call.
    const std::vector<size_t>& Around(const Point& a, const Point& b) {
        ++stamp;
        cells.clear();
        for (const Point* end : {&a, &b}) {
            AddWithNeighbours(*end);
        }
        for (const Point* end : {&a, &b}) {
            if (end->IsEndPoint()) {
                const Point& remaining = *end->GetConnectedPoints()[0];
                for (const Point* near : remaining.Links()) {
                    if (near != nullptr) {
                        AddWithNeighbours(*near);
                    }
                }
            }
        }
        return cells;
    }

private:
    void Add(const Point& point) {
        const size_t index = board.ScanIndex(point);
        if (marks[index] != stamp) {
            marks[index] = stamp;
            cells.push_back(index);
        }
    }
    void AddWithNeighbours(const Point& point) {
        Add(point);
        for (const Point* linked : point.Links()) {
            if (linked != nullptr) {
                Add(*linked);
            }
        }
    }

    const Board& board;
    std::vector<uint32_t> marks;
    uint32_t stamp = 0;
    std::vector<size_t> cells;
};

}  // namespace

std::span<const ComplexCalculator* const> Generator::ComplexCheckers() {
    return COMPLEX_CHECKERS;
}

std::optional<GeneratedRows> Generator::GenerateRows(const LevelDescriptor& descriptor,
                                                     int32_t packWordLength, SeededRandom& random,
                                                     GeneratedLevelAnalyticData& record) {
    const float threshold = CalculateIdealComplex() * MinComplexityRestrictionPercent;
    const WordSizeLimits& limits = descriptor.GetWordSizeLimits();
    int32_t attempt = 0;
    int32_t fills = 0;
    std::optional<GeneratedRows> best;
    float bestComplexity = 0.0F;
    while (true) {
        std::optional<GeneratedRows> rows = FillBoard(limits.MinWordSize(), limits.MaxWordSize(),
                                                      descriptor.BoardDimen(), packWordLength, random);
        if (rows) {
            ++fills;
            const float complexity = CalculateComplex(rows->rows);
            if (complexity >= threshold) {
                if (DebugLog::IsEnabled()) {
                    WriteDebug("Best result complex: " + FloatText(complexity),
                               "ComplexBorder: " + std::to_string(fills));
                }
                record.generatorTries = attempt + 1;
                record.resultedGeneratorTries = fills;
                record.levelComplexity = complexity;
                return rows;
            }
            if (complexity > bestComplexity) {
                best = std::move(rows);
                bestComplexity = complexity;
            }
        }
        if (attempt > AttemptsBeforeFail - 1 || fills > AttemptsForBestResult) {
            if (DebugLog::IsEnabled()) {
                WriteDebug("Best result complex" + FloatText(bestComplexity),
                           "BestAttepmpts: " + std::to_string(fills));
            }
            record.generatorTries = attempt + 1;
            record.resultedGeneratorTries = fills;
            record.levelComplexity = bestComplexity;
            return best;
        }
        ++attempt;
    }
}

std::optional<GeneratedRows> Generator::FillBoard(int32_t minRowSize, int32_t maxRowSize, int32_t boardDimen,
                                                  int32_t packWordLength, SeededRandom& random) {
    std::unique_ptr<Board> board = InitBoardPoints(boardDimen);
    InitBoardPointsConnections(*board);
    if (!RemoveComplexConnections(*board, random)) {
        return std::nullopt;
    }
    std::optional<RowSet> rows = GenerateRows(*board, minRowSize, maxRowSize, packWordLength, random);
    if (!rows) {
        return std::nullopt;
    }
    ShowBoard(*board);
    return GeneratedRows{std::move(board), rows->TakeRows()};
}

std::unique_ptr<Board> Generator::InitBoardPoints(int32_t boardDimen) {
    return std::make_unique<Board>(boardDimen, boardDimen);
}

void Generator::InitBoardPointsConnections(Board& board) {
    for (Point& point : board.Points()) {
        for (const Direction side : DIRECTIONS) {
            if (Point* neighbour = board.CellNextTo(point, side)) {
                point.ConnectWith(*neighbour);
            }
        }
    }
}

bool Generator::RemoveComplexConnections(Board& board, SeededRandom& random) {
    const std::span<Point> points = board.Points();
    // Candidates by scan index, in scan order; a point that leaves never comes back.
    std::vector<size_t> candidates(points.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        candidates[i] = i;
    }
    std::vector<uint8_t> isCandidate(points.size(), 1);
    CutNeighbourhood nearCut(board);
    bool firstCut = true;
    while (!candidates.empty()) {
        Point& picked =
            points[candidates[static_cast<size_t>(random.Next(static_cast<int32_t>(candidates.size())))]];
        const Point* cutFrom = picked.RemoveRandomConnection(random);
        if (cutFrom == nullptr) {
            return false;
        }
        bool anyLeft = false;
        const auto recheck = [&](size_t index) {
            if (isCandidate[index] != 0 && !points[index].CouldRemoveConnection()) {
                isCandidate[index] = 0;
                anyLeft = true;
            }
        };
        // After the first cut every point is asked; later only the points near a cut can change their
        // answer, and every other candidate keeps its last one.
        if (firstCut) {
            for (const size_t index : candidates) {
                recheck(index);
            }
            firstCut = false;
        } else {
            for (const size_t index : nearCut.Around(picked, *cutFrom)) {
                recheck(index);
            }
        }
        if (anyLeft) {
            std::erase_if(candidates, [&isCandidate](size_t index) { return isCandidate[index] == 0; });
        }
    }
    return std::all_of(points.begin(), points.end(),
                       [](const Point& point) { return point.GetConnectionCount() < 3; });
}

float Generator::CalculateComplex(std::span<const Row> rows) {
    float complexity = 0.0F;
    for (const ComplexCalculator* checker : ComplexCheckers()) {
        complexity += checker->CalculateComplex(rows);
    }
    return complexity;
}

float Generator::CalculateIdealComplex() {
    float ideal = 0.0F;
    for (const ComplexCalculator* checker : ComplexCheckers()) {
        ideal += checker->Weight();
    }
    return ideal;
}

void Generator::ShowBoard(const Board& board) {
    if (!DebugLog::IsEnabled()) {
        return;
    }
    for (int32_t y = 0; y < board.Height(); ++y) {
        std::string links = " ";
        std::string below = " ";
        for (int32_t x = 0; x < board.Width(); ++x) {
            const Point& point = board.At(y, x);
            links += point.Left() != nullptr ? '-' : ' ';
            links += '*';
            links += point.Right() != nullptr ? '-' : ' ';
            below += ' ';
            below += point.Bottom() != nullptr ? '|' : ' ';
            below += ' ';
        }
        DebugLog::Write(links);
        DebugLog::Write(below);
    }
}

}  // namespace glyphora
