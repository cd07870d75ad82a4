/*
 * Keeps the words of one language in two forms: a hash set that answers whether a word is
 * accepted, and a map from length to the game words of that length in insertion order.
 * AddGameWords feeds both, while the other add methods feed the set alone, so a word can be
 * accepted without being a game word. The length queries read only the map, whose keys appear when
 * a first word of that length goes in.
 */
#include "core/words/WordsDataManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace glyphora {

// Returns the pointer itself by reference, so that ResetInstance can empty it and the next
// Instance call fill it again.
std::unique_ptr<WordsDataManager>& WordsDataManager::InstanceSlot() {
    static std::unique_ptr<WordsDataManager> instance;
    return instance;
}

WordsDataManager& WordsDataManager::Instance() {
    auto& instance = InstanceSlot();
    if (!instance) {
        instance = std::make_unique<WordsDataManager>();
    }
    return *instance;
}

void WordsDataManager::ResetInstance() {
    InstanceSlot().reset();
}

void WordsDataManager::Clear() {
    allWords.Clear();
    gameWords.clear();
}

void WordsDataManager::ReserveAllWords(size_t words, size_t codeUnits) {
    allWords.Reserve(words, codeUnits);
}

void WordsDataManager::AddAllWords(const std::vector<std::u16string>& words) {
    const std::vector<std::u16string_view> views(words.begin(), words.end());
    AddAllWordViews(views);
}

void WordsDataManager::AddAllWordViews(std::span<const std::u16string_view> words) {
    allWords.InsertAll(words);
}

void WordsDataManager::AddAllUtf8Words(std::span<const std::string_view> words) {
    allWords.InsertAllUtf8(words);
}

std::vector<std::u16string> WordsDataManager::AddGameWords(std::vector<std::u16string> words) {
    // The views point into the strings of `words`, so the set has to take its copies before the
    // last loop moves those strings away.
    const std::vector<std::u16string_view> views(words.begin(), words.end());
    const std::vector<bool> inserted = allWords.InsertAll(views);
    std::vector<std::u16string> added;
    // Game words are short: their lists are found through a flat table by length, and each grows
    // once. Longer words go through the map.
    constexpr size_t SHORT_LENGTHS = 64;
    // Caching the addresses of the lists is sound because a std::map does not move its values when
    // other keys are added.
    std::array<std::vector<std::u16string>*, SHORT_LENGTHS> shortLists{};
    std::array<size_t, SHORT_LENGTHS> shortCounts{};
    const auto listOf = [&](size_t length) -> std::vector<std::u16string>& {
        if (length >= SHORT_LENGTHS) {
            return gameWords[static_cast<int32_t>(length)];
        }
        std::vector<std::u16string>*& list = shortLists[length];
        if (list == nullptr) {
            list = &gameWords[static_cast<int32_t>(length)];
        }
        return *list;
    };
    for (size_t i = 0; i < words.size(); ++i) {
        if (inserted[i]) {
            // The flag is true only for the first occurrence of a new word, so a repeat is not
            // returned twice. The word is copied here because its length list still needs it.
            added.push_back(words[i]);
        }
        if (words[i].size() < SHORT_LENGTHS) {
            ++shortCounts[words[i].size()];
        }
    }
    for (size_t length = 0; length < SHORT_LENGTHS; ++length) {
        if (shortCounts[length] != 0) {
            std::vector<std::u16string>& list = listOf(length);
            // Growing to at least double keeps many small additions from reallocating each time:
            // 100 words plus 3 reserve max(103, 200) = 200.
            list.reserve(std::max(list.size() + shortCounts[length], 2 * list.size()));
        }
    }
    for (std::u16string& word : words) {
        listOf(word.size()).push_back(std::move(word));
    }
    return added;
}

bool WordsDataManager::Contains(const std::u16string& word) const {
    return allWords.Contains(word);
}

bool WordsDataManager::ContainsWordsForAmount(int32_t amount) const {
    // A key exists only where a word was stored, since listOf is called just for lengths that
    // occur; asking through operator[] instead would create empty lists.
    return gameWords.contains(amount);
}

const std::vector<std::u16string>& WordsDataManager::GetWordsByLength(int32_t length) const {
    const auto found = gameWords.find(length);
    if (found == gameWords.end()) {
        throw std::out_of_range("no game words of length " + std::to_string(length));
    }
    return found->second;
}

int32_t WordsDataManager::GetMinWordSize() const {
    if (gameWords.empty()) {
        throw std::out_of_range("the dictionary holds no game words");
    }
    // The map is ordered by length, so its first key is the smallest; the check above is needed
    // because begin() of an empty map must not be dereferenced.
    return gameWords.begin()->first;
}

int32_t WordsDataManager::GetMaxWordSize() const {
    if (gameWords.empty()) {
        throw std::out_of_range("the dictionary holds no game words");
    }
    return gameWords.rbegin()->first;
}

}  // namespace glyphora
