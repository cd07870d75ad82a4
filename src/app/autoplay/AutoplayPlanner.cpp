/*
 * Picks the next move by a weighted draw from a seeded generator, or a plain level word when there
 * is no seed. The weights sit in one table that Next walks in order, so reordering or changing
 * them alters the moves a given seed produces.
 */
#include "app/autoplay/AutoplayPlanner.h"

#include <array>
#include <utility>

namespace glyphora {
namespace {

// Chances in a thousand moves; the rest are level words, so levels still end briskly.
constexpr std::array<std::pair<AutoplayMove, int32_t>, 8> VARIATIONS{{
    {AutoplayMove::NonWord, 60},
    {AutoplayMove::TooShort, 40},
    {AutoplayMove::ExtraWord, 80},
    {AutoplayMove::LetterHint, 50},
    {AutoplayMove::WordHint, 30},
    {AutoplayMove::PauseMidTrace, 40},
    {AutoplayMove::WatchVideo, 25},
    {AutoplayMove::Restart, 45},
}};

}  // namespace

std::string_view MoveName(AutoplayMove move) {
    switch (move) {
        case AutoplayMove::Word:
            return "word";
        case AutoplayMove::NonWord:
            return "nonWord";
        case AutoplayMove::TooShort:
            return "tooShort";
        case AutoplayMove::ExtraWord:
            return "extraWord";
        case AutoplayMove::LetterHint:
            return "letterHint";
        case AutoplayMove::WordHint:
            return "wordHint";
        case AutoplayMove::PauseMidTrace:
            return "pauseMidTrace";
        case AutoplayMove::WatchVideo:
            return "watchVideo";
        case AutoplayMove::Restart:
            return "restart";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "word";
}

AutoplayPlanner::AutoplayPlanner(std::optional<int32_t> seed) {
    if (seed) {
        random.emplace(*seed);
    }
}

AutoplayMove AutoplayPlanner::Next() {
    if (!random) {
        return AutoplayMove::Word;
    }
    // Each chance is subtracted until the draw falls below one: 130 becomes 70, then 30, which is
    // under 80 and gives ExtraWord. The chances add up to 370, so a draw of 370 or more falls
    // through to Word.
    int32_t draw = random->Next(1000);
    for (const auto& [move, chance] : VARIATIONS) {
        if (draw < chance) {
            return move;
        }
        draw -= chance;
    }
    return AutoplayMove::Word;
}

}  // namespace glyphora
