#pragma once

#include "core/generation/BoardPaths.h"
#include "core/generation/words/WordsRandomHolder.h"
#include "core/words/WordsDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphora::test {

/// A holder that counts how often a generator was asked for: one request per draw.
class CountingWordsRandomHolder : public WordsRandomHolder {
public:
    CountingWordsRandomHolder(std::string_view packId, int32_t levelNumber, int32_t gradation, int32_t salt)
        : WordsRandomHolder(packId, levelNumber, gradation, salt) {}

    SeededRandom& GetRandomForWordLength(int32_t length) override {
        ++requests;
        return WordsRandomHolder::GetRandomForWordLength(length);
    }

    int requests = 0;
};

/// Straight rows of the given lengths, one per line of a board that lives as long as the object; the row at
/// `packWordRow` is marked as the pack word's.
class StraightRows {
public:
    explicit StraightRows(const std::vector<int32_t>& lengths,
                          std::optional<size_t> packWordRow = std::nullopt)
        : board(std::make_unique<Board>(static_cast<int32_t>(lengths.size()),
                                        *std::max_element(lengths.begin(), lengths.end()))) {
        for (size_t line = 0; line < lengths.size(); ++line) {
            std::vector<PointCoordinates> cells;
            for (int32_t x = 0; x < lengths[line]; ++x) {
                cells.push_back({x, static_cast<int32_t>(line)});
            }
            rows.push_back(RowOver(*board, cells));
            rows.back().SetIsPackWord(packWordRow == line);
        }
    }

    std::unique_ptr<Board> board;
    std::vector<Row> rows;
};

/// Replaces the shared dictionary's game words for one test and empties it afterwards.
class DictionaryTest : public ::testing::Test {
protected:
    explicit DictionaryTest(const std::vector<std::u16string>& gameWords) {
        WordsDataManager::ResetInstance();
        WordsDataManager::Instance().AddGameWords(gameWords);
    }
    ~DictionaryTest() override { WordsDataManager::ResetInstance(); }
};

}  // namespace glyphora::test
