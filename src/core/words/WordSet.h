#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace glyphora {

/// A hash set of words made for one bulk load and many lookups: open addressing with linear probing
/// over a power-of-two table of 8-byte slots, the words' characters copied one after another into a
/// single buffer, so that an insert allocates nothing of its own. Lookups are exact and ordinal on
/// UTF-16 code units. Not thread-safe; a const set may be read from several threads at once.
class WordSet {
public:
    /// Makes room for `words` more words holding `codeUnits` more code units in all, so that inserting
    /// them neither grows the table nor the buffer.
    void Reserve(size_t words, size_t codeUnits);
    /// Adds a copy of the word; false (and nothing changes) when the set already holds it. Throws
    /// std::length_error when the words would pass 4 Gi code units in all.
    bool Insert(std::u16string_view word);
    /// Adds copies of all the words (reserving first); the same result as inserting them one by one,
    /// but the memory of the next words is fetched while the current one goes in. Returns, word by
    /// word, what Insert would have: whether it went in.
    std::vector<bool> InsertAll(std::span<const std::u16string_view> words);
    /// InsertAll for words written in UTF-8, decoded straight into the set's own buffer (the bulk
    /// load of a word file, which then needs no decoded copy of its own). Throws
    /// std::invalid_argument at a word that is not well-formed UTF-8; the words before it stay in.
    void InsertAllUtf8(std::span<const std::string_view> words);
    bool Contains(std::u16string_view word) const;
    size_t Size() const { return count; }
    /// Empties the set and frees its memory.
    void Clear();

private:
    // `position` is 1 + the buffer index of the word's stored length, 0 in an empty slot; `tag` is the
    // high half of the word's hash, so most mismatches are told without reading the characters.
    struct Slot {
        uint32_t position = 0;
        uint32_t tag = 0;
    };

    static uint64_t Hash(std::u16string_view word);
    std::u16string_view WordAt(uint32_t position) const;
    // The index of the slot that holds the word, or of the empty slot where it belongs.
    size_t Find(std::u16string_view word, uint64_t hash) const;
    bool InsertHashed(std::u16string_view word, uint64_t hash);
    // Throws std::length_error when a word of `length` units stored at `position` would pass the
    // 32-bit positions.
    static void CheckRoom(size_t position, size_t length);
    void Rehash(size_t slotCount);

    std::vector<Slot> slots;
    size_t count = 0;
    // Each word as two code units of length (low half first) followed by its code units.
    std::vector<char16_t> buffer;
};

}  // namespace glyphora
