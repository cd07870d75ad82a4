/*
 * Converts a level to JSON and back, nesting from level to word to letter to position. On reading,
 * each word is first checked against its own letters, then RequireExactCover checks the words
 * together against the board. The collector is restored last, after the other fields have been
 * accepted. Refusals are JsonFormatError, which LevelState::FromJson relies on.
 */
#include "core/model/LevelJson.h"

#include "core/model/JsonFields.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "engine/text/Utf.h"

#include <nlohmann/json.hpp>

namespace glyphora {
namespace {

LevelWord LevelWordFromJson(const nlohmann::json& json) {
    std::u16string word = ReadWord(json, "word");
    const nlohmann::json& letters = ReadArray(json, "letters");
    // Both sizes count UTF-16 code units, so a character outside the basic plane needs two
    // letters. The test keeps word[i] in range below and keeps the LevelWord constructor from
    // throwing std::invalid_argument, which LevelState::FromJson does not catch.
    if (letters.size() != word.size()) {
        throw JsonFormatError("field 'letters' does not match the length of its word");
    }
    std::vector<LetterPosition> positions;
    positions.reserve(letters.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        // The letter's own code must agree with its word, or the board would show one text and judge
        // another.
        const int32_t code = ReadInt32(letters[i], "_char");
        if (code != word[i]) {
            throw JsonFormatError("field '_char' does not match its word");
        }
        positions.push_back(PositionFromJson(ReadObject(letters[i], "position")));
    }
    return LevelWord(std::move(word), positions);
}

// Every cell once and only once: the board builds one cell view per letter and indexes them by position.
void RequireExactCover(int32_t gridDimen, const std::vector<LevelWord>& words) {
    const auto dimen = static_cast<size_t>(gridDimen);
    size_t letterCount = 0;
    for (const LevelWord& word : words) {
        letterCount += word.Letters().size();
    }
    // Testing the count first keeps the table below no larger than the number of letters really
    // read. It also completes the proof of coverage: on a 3 × 3 board, nine letters on nine
    // different cells leave none empty.
    if (letterCount != dimen * dimen) {
        throw JsonFormatError("field 'words' does not cover the board");
    }
    std::vector<bool> covered(dimen * dimen, false);
    for (const LevelWord& word : words) {
        for (const Letter& letter : word.Letters()) {
            const int32_t x = letter.Position().X();
            const int32_t y = letter.Position().Y();
            // The bounds must be tested before the index is formed: on a 4 × 4 board (1, 5) would
            // give 1 × 4 + 5 = 9, which is the cell (2, 1).
            if (x < 0 || x >= gridDimen || y < 0 || y >= gridDimen) {
                throw JsonFormatError("field 'position' lies outside the board");
            }
            const size_t cell = static_cast<size_t>(x) * dimen + static_cast<size_t>(y);
            if (covered[cell]) {
                throw JsonFormatError("field 'position' repeats a cell");
            }
            covered[cell] = true;
        }
    }
}

}  // namespace

nlohmann::json PositionToJson(const LetterPosition& position) {
    return {{"x", position.X()}, {"y", position.Y()}};
}

nlohmann::json LevelWordToJson(const LevelWord& word) {
    nlohmann::json letters = nlohmann::json::array();
    for (const Letter& letter : word.Letters()) {
        // The code goes out as a number because a letter may be half of a surrogate pair, which
        // has no UTF-8 form of its own.
        letters.push_back({{"_char", static_cast<int32_t>(letter.Char())},
                           {"position", PositionToJson(letter.Position())}});
    }
    return {{"word", ToUtf8(word.Word())}, {"letters", std::move(letters)}};
}

nlohmann::json LevelDataToJson(const LevelData& level) {
    nlohmann::json words = nlohmann::json::array();
    for (const LevelWord& word : level.Words()) {
        words.push_back(LevelWordToJson(word));
    }
    // A level without a collector still writes the analytic key, as null, because
    // LevelDataFromJson refuses a missing one.
    return {{"gridDimen", level.GridDimen()},
            {"words", std::move(words)},
            {"packWord", ToUtf8(level.PackWord())},
            {"analytic", level.Analytic() ? level.Analytic()->ToJson() : nlohmann::json(nullptr)}};
}

LetterPosition PositionFromJson(const nlohmann::json& json) {
    // Read in its own statement, so x is checked before y; the order of evaluating two arguments
    // is not fixed.
    const int32_t x = ReadInt32(json, "x");
    return LetterPosition(x, ReadInt32(json, "y"));
}

LevelData LevelDataFromJson(const nlohmann::json& json) {
    const int32_t gridDimen = ReadInt32(json, "gridDimen");
    // RequireExactCover casts the dimension to size_t, where a negative value would become huge.
    if (gridDimen < 1) {
        throw JsonFormatError("field 'gridDimen' is out of range");
    }
    std::vector<LevelWord> words;
    for (const nlohmann::json& word : ReadArray(json, "words")) {
        words.push_back(LevelWordFromJson(word));
    }
    RequireExactCover(gridDimen, words);
    std::u16string packWord = ReadWord(json, "packWord");
    const nlohmann::json& analyticJson = ReadField(json, "analytic");
    std::shared_ptr<PlayedLevelAnalyst> analytic;
    if (!analyticJson.is_null()) {
        analytic = std::make_shared<PlayedLevelAnalyst>(PlayedLevelAnalyst::FromJson(analyticJson));
    }
    // The constructor calls FillLevelDataAnalytic on a restored collector too, not just on that of
    // a newly composed level.
    return LevelData(gridDimen, std::move(words), std::move(packWord), std::move(analytic));
}

}  // namespace glyphora
