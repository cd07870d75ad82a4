#pragma once

#include "core/words/WordSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// The dictionary of the current language: every accepted word in a hash set, and the game words
/// grouped by length in insertion order. Main thread only. Empty until the word files are loaded;
/// loading another language clears it first.
class WordsDataManager {
public:
    /// The shared dictionary, created empty at first use.
    static WordsDataManager& Instance();
    /// Drops the shared dictionary so the next Instance() starts empty (tests). References obtained
    /// from the old instance dangle afterwards.
    static void ResetInstance();

    /// Empties both the game-word lists and the set of accepted words.
    void Clear();
    /// Makes room in the set of accepted words for `words` more words of `codeUnits` more UTF-16 units
    /// in all (or as many UTF-8 bytes), so that adding them grows nothing.
    void ReserveAllWords(size_t words, size_t codeUnits);
    /// Adds every word to the set of accepted words.
    void AddAllWords(const std::vector<std::u16string>& allWords);
    /// The same for views (the bulk path of the loader): the characters are copied, so the views need
    /// to stay valid only during the call.
    void AddAllWordViews(std::span<const std::u16string_view> allWords);
    /// The same for words in well-formed UTF-8 (the frequency file's), decoded into the set.
    /// Throws std::invalid_argument at a malformed word.
    void AddAllUtf8Words(std::span<const std::string_view> allWords);
    /// Appends each word, in order, to the list of its length (repeats stay repeats), then adds them
    /// all to the set of accepted words. Returns the words that were not accepted before, in order,
    /// each once.
    std::vector<std::u16string> AddGameWords(std::vector<std::u16string> gameWords);

    /// Whether the word is accepted: exact, case-sensitive, ordinal on UTF-16 code units.
    bool Contains(const std::u16string& word) const;
    /// Whether any game word has `amount` code units.
    bool ContainsWordsForAmount(int32_t amount) const;
    /// The stored list of game words of that length (not a copy), valid until the next Clear or
    /// AddGameWords. Throws std::out_of_range for a length without game words.
    const std::vector<std::u16string>& GetWordsByLength(int32_t length) const;
    /// The smallest and the largest length that has game words. Throw std::out_of_range when the
    /// dictionary holds no game words.
    int32_t GetMinWordSize() const;
    int32_t GetMaxWordSize() const;

private:
    WordSet allWords;
    std::map<int32_t, std::vector<std::u16string>> gameWords;

    static std::unique_ptr<WordsDataManager>& InstanceSlot();
};

}  // namespace glyphora
