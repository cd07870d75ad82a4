// The row half of the generator: reading paths as rows, building the pack-word row and merging rows.
#include "core/generation/GenerationError.h"
#include "core/generation/Generator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glyphora {
namespace {

bool IsPartnerOf(const Row& target, int32_t maxWordSize, const Row* row) {
    return row != nullptr && !row->IsPackWord() && target.Length() + row->Length() <= maxWordSize;
}

// The rows touching the target are the ones ending on its joinable points; the end index finds them
// without scanning every row. Calls `visit` for each, possibly twice for one row; stops when it says so.
template <typename Visit>
void ForEachPartner(const Row& target, int32_t maxWordSize, const RowSet& rows, Visit visit) {
    for (const NeighborPoints* possible :
         {&target.ConnectablePointsStart(), &target.ConnectablePointsEnd()}) {
        for (const Point* point : *possible) {
            Row* row = rows.RowWithEndAt(*point);
            if (IsPartnerOf(target, maxWordSize, row) && !visit(*row)) {
                return;
            }
        }
    }
}

// A row of three is already a fine word place: it sorts behind the shorter-than-ten rows, so it is
// merged late.
int32_t MergeOrderKey(const Row& row) {
    return row.Length() == 3 ? 10 : row.Length();
}

// The candidate at `position` of the list sorted stably by MergeOrderKey (equal keys keep list order),
// found without sorting: the position nearly always falls among the smallest keys.
Row& CandidateAt(const std::vector<Row*>& candidates, size_t position) {
    int32_t previousKey = INT32_MIN;
    while (true) {
        int32_t key = INT32_MAX;
        size_t count = 0;
        for (const Row* row : candidates) {
            const int32_t rowKey = MergeOrderKey(*row);
            if (rowKey > previousKey && rowKey <= key) {
                count = rowKey == key ? count + 1 : 1;
                key = rowKey;
            }
        }
        if (position < count) {
            for (Row* row : candidates) {
                if (MergeOrderKey(*row) == key && position-- == 0) {
                    return *row;
                }
            }
        }
        position -= count;
        previousKey = key;
    }
}

void CollectMergeCandidates(const RowSet& rows, int32_t maxRowSize, std::vector<Row*>& candidates) {
    candidates.clear();
    for (Row* row : rows.Rows()) {
        if (Generator::CouldMergeRow(*row, maxRowSize, rows)) {
            candidates.push_back(row);
        }
    }
}

void UpdateAll(const RowSet& rows, Board& board) {
    for (Row* row : rows.Rows()) {
        row->UpdateConnectableRowPoints(board);
    }
}

// A join links two end points and changes nothing else, so only rows with an end next to one of them can
// see their joinable lists change: updating those equals updating every row.
void UpdateRowsNextTo(const RowSet& rows, Board& board, const Point& joined) {
    for (const Direction side : DIRECTIONS) {
        if (const Point* neighbour = board.CellNextTo(joined, side)) {
            if (Row* row = rows.RowWithEndAt(*neighbour)) {
                row->UpdateConnectableRowPoints(board);
            }
        }
    }
}

// Grows a chain from `row` at its front (backward) or back (forward) until it holds at least `length`
// points or nothing more touches it. A row that joins the wrong way round is flipped in place. The chain
// is written to `chain` in board order.
void GrowChain(Row& row, const RowSet& rows, int32_t length, bool backward, SeededRandom& random,
               std::vector<Row*>& chain) {
    // Built from the growing edge outwards; a backward chain is turned into board order at the end.
    chain.assign(1, &row);
    int32_t chainLength = row.Length();
    while (chainLength < length) {
        const Row& edge = *chain.back();
        const NeighborPoints& possible =
            backward ? edge.ConnectablePointsStart() : edge.ConnectablePointsEnd();
        const InlineList<Row, 4> found = Generator::GetConnectableRowsFromPossiblePoints(rows, possible);
        if (found.empty()) {
            break;
        }
        Row& item = *found[static_cast<size_t>(random.Next(static_cast<int32_t>(found.size())))];
        if (possible.Contains(backward ? &item.First() : &item.Last())) {
            item.FlipPoints();
        }
        chain.push_back(&item);
        chainLength += item.Length();
    }
    if (backward) {
        std::reverse(chain.begin(), chain.end());
    }
}

}  // namespace

std::optional<RowSet> Generator::GenerateRows(Board& board, int32_t minRowSize, int32_t maxRowSize,
                                              int32_t packWordLength, SeededRandom& random) {
    for (const Point& point : board.Points()) {
        const int32_t links = point.GetConnectionCount();
        if (links == 0 || links > 2) {
            throw GenerationError("board is not cut into paths");
        }
    }

    RowSet rows(board);
    std::vector<uint8_t> read(board.Points().size(), 0);
    for (Point& point : board.Points()) {
        if (read[board.ScanIndex(point)] != 0) {
            continue;
        }
        std::optional<Row> row = Row::FromPoint(point, board);
        if (!row) {
            return std::nullopt;  // a closed loop has no ends to hold a word
        }
        for (const Point* member : row->Points()) {
            read[board.ScanIndex(*member)] = 1;
        }
        rows.Append(std::move(*row));
    }

    if (packWordLength != 0 && !AssemblePackWord(rows, board, packWordLength, random)) {
        return std::nullopt;
    }

    std::vector<Row*> candidates;
    candidates.reserve(rows.size());
    CollectMergeCandidates(rows, maxRowSize, candidates);
    while (!candidates.empty() && !IsAlgComplete(rows, minRowSize)) {
        // The tenth power favours the front of the sorted list, the shortest rows, by far.
        const double spread = std::pow(random.NextDouble(), 10) * static_cast<double>(candidates.size() - 1);
        const Row& target = CandidateAt(candidates, static_cast<size_t>(std::nearbyint(spread)));
        const std::vector<Row*> partners = GetPossibleRows(target, maxRowSize, rows);
        // Next(count - 1) never picks the last partner when there are two or more; kept for the boards
        // it has always produced.
        const Row& partner =
            *partners[static_cast<size_t>(random.Next(static_cast<int32_t>(partners.size()) - 1))];

        const Row& merged = rows.Append(target.ConnectRows(partner, board));
        rows.Remove(target);
        rows.Remove(partner);
        const auto joint = static_cast<size_t>(target.Length());
        UpdateRowsNextTo(rows, board, *merged.Points()[joint - 1]);
        UpdateRowsNextTo(rows, board, *merged.Points()[joint]);
        CollectMergeCandidates(rows, maxRowSize, candidates);
    }
    return CheckResult(std::move(rows), minRowSize, maxRowSize);
}

bool Generator::AssemblePackWord(RowSet& rows, Board& board, int32_t packWordLength, SeededRandom& random) {
    // The fitting chains, one after another in one list: (first index, row count) each.
    std::vector<Row*> chainRows;
    std::vector<std::pair<size_t, size_t>> chains;
    std::vector<Row*> chain;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const bool backward : {true, false}) {
            GrowChain(rows[i], rows, packWordLength, backward, random, chain);
            if (GetRowChainLength(chain) == packWordLength) {
                chains.emplace_back(chainRows.size(), chain.size());
                chainRows.insert(chainRows.end(), chain.begin(), chain.end());
            }
        }
    }
    if (chains.empty()) {
        return false;
    }
    const auto [first, count] = chains[static_cast<size_t>(random.Next(static_cast<int32_t>(chains.size())))];
    const std::span<Row* const> chosen(chainRows.data() + first, count);
    if (chosen.size() == 1) {
        chosen.front()->SetIsPackWord(true);
        return true;
    }

    for (const Row* row : chosen) {
        rows.Remove(*row);
    }
    std::optional<Row> joined = Row::ConnectChainOfRows(chosen, board);
    if (!joined) {
        return false;
    }
    joined->SetIsPackWord(true);
    rows.Append(std::move(*joined));
    UpdateAll(rows, board);
    return true;
}

InlineList<Row, 4> Generator::GetConnectableRowsFromPossiblePoints(const RowSet& rows,
                                                                   const NeighborPoints& possiblePoints) {
    InlineList<Row, 4> found;
    for (const Point* point : possiblePoints) {
        Row* row = rows.RowWithEndAt(*point);
        if (row != nullptr && !row->IsPackWord()) {
            found.Add(row);
        }
    }
    return found;
}

int32_t Generator::GetRowChainLength(std::span<Row* const> rows) {
    int32_t length = 0;
    for (const Row* row : rows) {
        length += row->Length();
    }
    return length;
}

std::vector<Row*> Generator::GetPossibleRows(const Row& targetRow, int32_t maxWordSize, const RowSet& rows) {
    InlineList<const Row, 8> touching;  // each partner once, however many of its ends touch the target
    ForEachPartner(targetRow, maxWordSize, rows, [&touching](const Row& row) {
        if (!touching.Contains(&row)) {
            touching.Add(&row);
        }
        return true;
    });
    std::vector<Row*> possible;
    possible.reserve(touching.size());
    for (Row* row : rows.Rows()) {
        if (touching.Contains(row)) {
            possible.push_back(row);
        }
    }
    return possible;
}

bool Generator::CouldMergeRow(const Row& targetRow, int32_t maxWordSize, const RowSet& rows) {
    if (targetRow.IsPackWord()) {
        return false;
    }
    bool any = false;
    ForEachPartner(targetRow, maxWordSize, rows, [&any](const Row&) {
        any = true;
        return false;
    });
    return any;
}

bool Generator::IsAlgComplete(const RowSet& rows, int32_t minPoints) {
    return std::all_of(rows.Rows().begin(), rows.Rows().end(),
                       [minPoints](const Row* row) { return row->Length() > minPoints; });
}

std::optional<RowSet> Generator::CheckResult(RowSet rows, int32_t minRowSize, int32_t maxRowSize) {
    const bool fits = std::all_of(rows.Rows().begin(), rows.Rows().end(), [=](const Row* row) {
        return row->IsPackWord() || (row->Length() >= minRowSize && row->Length() <= maxRowSize);
    });
    if (!fits) {
        return std::nullopt;
    }
    return rows;
}

}  // namespace glyphora
