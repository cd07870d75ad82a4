/*
 * Draws and clears the joins between neighbouring cells of a traced or found word. ShowConnection
 * works on one pair of cells, and the selection, the tutorial and the restoring of a saved level
 * draw their joins through it. Each cell's look also depends on its neighbours' joins, which
 * AdjacencyOf gathers afresh. Since a pair is drawn before later pairs exist, whoever draws a
 * whole path must redraw its cells once the last join is set.
 */
#include "game/board/GameGrid.h"

#include "game/board/GameCellBase.h"

// The drawn paths: each cell's joins to its neighbours of the same word, kept in its ActiveConnections.

namespace glyphora {

void GameGrid::DisconnectSelectedCells() {
    for (GameCellBase* cell : selectedCells) {
        cell->SetConnectionActive(Connection::ALL, false, nullptr);
    }
}

// Two passes are needed: when cells 0 and 1 are joined, cell 1's join to cell 2 is not set yet, so
// the second pass redraws each cell from the finished path. With fewer than two cells the first
// loop does nothing; writing its test as i + 1 < size avoids unsigned underflow on an empty
// selection.
void GameGrid::ConnectSelectedCells() {
    for (std::size_t i = 0; i + 1 < selectedCells.size(); ++i) {
        const auto& from = selectedCells[i]->GetLetter();
        const auto& to = selectedCells[i + 1]->GetLetter();
        if (from && to) {
            ShowConnection(from->Position(), to->Position());
        }
    }
    for (GameCellBase* cell : selectedCells) {
        if (const auto& letter = cell->GetLetter()) {
            const AdjacentConnections adjacent = AdjacencyOf(letter->Position().X(), letter->Position().Y());
            cell->SetConnectionActive(cell->ActiveConnections(), true, &adjacent);
        }
    }
}

void GameGrid::ShowConnection(std::optional<LetterPosition> from, LetterPosition to) {
    if (!from) {
        return;
    }
    // X is the row and Y the column. The pair is ordered left to right or top to bottom, so the
    // trace direction does not matter: from (2,1) to (2,0), first is (2,0) and gets RIGHT, second
    // is (2,1) and gets LEFT.
    const bool sameRow = from->X() == to.X();
    const bool fromFirst = sameRow ? from->Y() < to.Y() : from->X() < to.X();
    const LetterPosition& first = fromFirst ? *from : to;
    const LetterPosition& second = fromFirst ? to : *from;
    const Connection direction = sameRow ? Connection::RIGHT : Connection::BOTTOM;
    const Connection opposite = ConnectionExtensions::Opposite(direction);
    GameCellBase* firstCell = CellAt(first.X(), first.Y());
    GameCellBase* secondCell = CellAt(second.X(), second.Y());
    if (firstCell == nullptr || secondCell == nullptr) {
        return;
    }
    // Each side sees the other's join before it is set, so both draw it at once.
    AdjacentConnections firstAdjacent = AdjacencyOf(first.X(), first.Y());
    AdjacentConnections secondAdjacent = AdjacencyOf(second.X(), second.Y());
    if (auto entry = firstAdjacent.find(direction); entry != firstAdjacent.end()) {
        entry->second = entry->second | opposite;
    }
    if (auto entry = secondAdjacent.find(opposite); entry != secondAdjacent.end()) {
        entry->second = entry->second | direction;
    }
    firstCell->SetConnectionActive(direction, true, &firstAdjacent);
    secondCell->SetConnectionActive(opposite, true, &secondAdjacent);
}

// Sides beyond the board's edge get no entry, while a missing cell inside it gets NONE. On a 4 × 4
// board, (0,0) yields only BOTTOM and RIGHT.
AdjacentConnections GameGrid::AdjacencyOf(int32_t x, int32_t y) const {
    AdjacentConnections adjacent;
    const auto add = [&](Connection direction, int32_t nx, int32_t ny) {
        const GameCellBase* cell = CellAt(nx, ny);
        adjacent[direction] = cell != nullptr ? cell->ActiveConnections() : Connection::NONE;
    };
    if (x > 0) {
        add(Connection::TOP, x - 1, y);
    }
    if (x < dimension - 1) {
        add(Connection::BOTTOM, x + 1, y);
    }
    if (y > 0) {
        add(Connection::LEFT, x, y - 1);
    }
    if (y < dimension - 1) {
        add(Connection::RIGHT, x, y + 1);
    }
    return adjacent;
}

void GameGrid::RefreshAllConnectionsView() {
    for (int32_t x = 0; x < dimension; ++x) {
        for (int32_t y = 0; y < dimension; ++y) {
            if (GameCellBase* cell = CellAt(x, y)) {
                const AdjacentConnections adjacent = AdjacencyOf(x, y);
                cell->SetConnectionActive(cell->ActiveConnections(), true, &adjacent);
            }
        }
    }
}

void GameGrid::SelectCellForTutorial(LetterPosition position, std::optional<LetterPosition> previous) {
    GameCellBase* cell = CellAt(position.X(), position.Y());
    if (cell == nullptr) {
        return;
    }
    cell->SetState(GameCellBase::State::Found);
    // Without a previous cell, as for a word's first letter, no join is drawn.
    ShowConnection(previous, position);
    RefreshAllConnectionsView();
}

}  // namespace glyphora
