/*
 * Searches a letter board depth first for a chain of neighbouring cells whose text a callback
 * accepts. FindBoardPath tries each cell as a start, column by column, and PathSearch extends and
 * shortens one shared path as it goes. The first accepted chain ends the search.
 */
#include "app/autoplay/BoardPaths.h"

#include <algorithm>
#include <array>
#include <utility>

namespace glyphora {
namespace {

// A trace goes to a cell's row or column neighbours only: the board takes no diagonal step.
constexpr std::array<std::pair<int32_t, int32_t>, 4> STEPS{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

class PathSearch {
public:
    PathSearch(const BoardLetters& board, int32_t minLength, int32_t maxLength,
               const std::function<bool(const std::u16string&)>& accept)
        : board(board), minLength(minLength), maxLength(maxLength), accept(accept) {}

    // Extends the path by this cell and tries what follows from it. On success the path is left as
    // it stands for the caller to read; on failure it is restored to what it was before the call.
    bool From(int32_t x, int32_t y) {
        const std::optional<char16_t> letter = board.letterAt(x, y);
        if (!letter || Taken(x, y)) {
            return false;
        }
        path.cells.emplace_back(x, y);
        path.text.push_back(*letter);
        const auto length = static_cast<int32_t>(path.cells.size());
        // A chain is offered before it is lengthened: with limits 3 and 4, three letters are tried
        // first and a fourth is added only if they are refused.
        if (length >= minLength && accept(path.text)) {
            return true;
        }
        if (length < maxLength) {
            for (const auto& [dx, dy] : STEPS) {
                const int32_t nx = x + dx;
                const int32_t ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < board.dimension && ny < board.dimension && From(nx, ny)) {
                    return true;
                }
            }
        }
        // Cells and text shrink together, which frees the cell for chains reaching it by another
        // way.
        path.cells.pop_back();
        path.text.pop_back();
        return false;
    }

    BoardPath path;

private:
    bool Taken(int32_t x, int32_t y) const {
        return std::any_of(path.cells.begin(), path.cells.end(),
                           [&](const LetterPosition& cell) { return cell.X() == x && cell.Y() == y; });
    }

    // The board and the callback are held by reference, so both must outlive the search.
    const BoardLetters& board;
    int32_t minLength;
    int32_t maxLength;
    const std::function<bool(const std::u16string&)>& accept;
};

}  // namespace

std::optional<BoardPath> FindBoardPath(const BoardLetters& board, int32_t minLength, int32_t maxLength,
                                       const std::function<bool(const std::u16string&)>& accept) {
    PathSearch search(board, minLength, maxLength, accept);
    for (int32_t x = 0; x < board.dimension; ++x) {
        for (int32_t y = 0; y < board.dimension; ++y) {
            if (search.From(x, y)) {
                return search.path;
            }
        }
    }
    return std::nullopt;
}

}  // namespace glyphora
