#include "core/words/WordSet.h"

#include "engine/text/Utf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace glyphora {
namespace {

// The table grows before it is 70% full: linear probing stays a few slots long below that.
constexpr size_t MAX_LOAD_PERCENT = 70;
constexpr size_t MIN_SLOTS = 16;
// Code units stored ahead of each word's own: its length in two halves.
constexpr size_t LENGTH_UNITS = 2;
// How many words ahead InsertAll asks for the memory it will read.
constexpr size_t PREFETCH_DISTANCE = 16;

uint64_t Mix(uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

size_t SlotsFor(size_t words) {
    return std::max(MIN_SLOTS, std::bit_ceil(words * 100 / MAX_LOAD_PERCENT + 1));
}

}  // namespace

uint64_t WordSet::Hash(std::u16string_view word) {
    // Four code units at a time; the length seeds the hash so that trailing zero units still count.
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ word.size();
    const char16_t* units = word.data();
    size_t left = word.size();
    for (; left >= 4; left -= 4, units += 4) {
        uint64_t block = 0;
        std::memcpy(&block, units, sizeof block);
        hash = (hash ^ block) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < left; ++i) {
        tail |= static_cast<uint64_t>(units[i]) << (16 * i);
    }
    return Mix(hash ^ tail);
}

std::u16string_view WordSet::WordAt(uint32_t position) const {
    const char16_t* stored = buffer.data() + position - 1;
    const size_t length = static_cast<size_t>(stored[0]) | (static_cast<size_t>(stored[1]) << 16);
    return {stored + LENGTH_UNITS, length};
}

size_t WordSet::Find(std::u16string_view word, uint64_t hash) const {
    const size_t mask = slots.size() - 1;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.position == 0 || (slot.tag == tag && WordAt(slot.position) == word)) {
            return i;
        }
    }
}

void WordSet::Rehash(size_t slotCount) {
    std::vector<Slot> old(slotCount);
    old.swap(slots);
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position == 0) {
            continue;
        }
        // The index comes from the low half of the hash, which the slot does not keep.
        size_t i = Hash(WordAt(slot.position)) & mask;
        while (slots[i].position != 0) {
            i = (i + 1) & mask;
        }
        slots[i] = slot;
    }
}

void WordSet::Reserve(size_t words, size_t codeUnits) {
    if (SlotsFor(count + words) > slots.size()) {
        Rehash(SlotsFor(count + words));
    }
    buffer.reserve(buffer.size() + codeUnits + words * LENGTH_UNITS);
}

bool WordSet::InsertHashed(std::u16string_view word, uint64_t hash) {
    if (SlotsFor(count + 1) > slots.size()) {
        Rehash(SlotsFor(count + 1));  // a power of two, so at least twice the old table
    }
    Slot& slot = slots[Find(word, hash)];
    if (slot.position != 0) {
        return false;
    }
    const size_t position = buffer.size() + 1;
    CheckRoom(position, word.size());
    buffer.push_back(static_cast<char16_t>(word.size() & 0xFFFF));
    buffer.push_back(static_cast<char16_t>(word.size() >> 16));
    buffer.insert(buffer.end(), word.begin(), word.end());
    slot = {static_cast<uint32_t>(position), static_cast<uint32_t>(hash >> 32)};
    ++count;
    return true;
}

void WordSet::CheckRoom(size_t position, size_t length) {
    if (length > std::numeric_limits<uint32_t>::max() ||
        position + LENGTH_UNITS + length > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("word set full");
    }
}

bool WordSet::Insert(std::u16string_view word) {
    return InsertHashed(word, Hash(word));
}

std::vector<bool> WordSet::InsertAll(std::span<const std::u16string_view> words) {
    size_t codeUnits = 0;
    for (const std::u16string_view word : words) {
        codeUnits += word.size();
    }
    Reserve(words.size(), codeUnits);
    // The words may lie anywhere in memory and their slots do: both passes ask for what they will
    // read a few words ahead, so the waits overlap. The table is reserved, so the slots stay put.
    std::vector<uint64_t> hashes(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        if (i + PREFETCH_DISTANCE < words.size()) {
            __builtin_prefetch(words[i + PREFETCH_DISTANCE].data());
        }
        hashes[i] = Hash(words[i]);
    }
    const size_t mask = slots.size() - 1;
    std::vector<bool> inserted(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        if (i + PREFETCH_DISTANCE < words.size()) {
            __builtin_prefetch(&slots[hashes[i + PREFETCH_DISTANCE] & mask]);
            __builtin_prefetch(words[i + PREFETCH_DISTANCE].data());
        }
        // Halfway, that slot has arrived: a word the set may hold already is compared with the stored
        // one, so its characters are asked for too.
        if (i + PREFETCH_DISTANCE / 2 < words.size()) {
            const Slot& ahead = slots[hashes[i + PREFETCH_DISTANCE / 2] & mask];
            if (ahead.position != 0) {
                __builtin_prefetch(buffer.data() + ahead.position - 1);
            }
        }
        inserted[i] = InsertHashed(words[i], hashes[i]);
    }
    return inserted;
}

void WordSet::InsertAllUtf8(std::span<const std::string_view> words) {
    size_t bytes = 0;
    for (const std::string_view word : words) {
        bytes += word.size();
    }
    Reserve(words.size(), bytes);  // never more UTF-16 units than UTF-8 bytes
    const size_t first = buffer.size();
    CheckRoom(first + 1, words.size() * LENGTH_UNITS + bytes);
    buffer.resize(first + words.size() * LENGTH_UNITS + bytes);

    // Two steps, PREFETCH_DISTANCE words apart: a word is decoded behind the one before with its
    // length and hashed, and its slot fetched; when that has arrived, the word is placed. A repeat
    // gives up its place and the words after it close up. The words' bytes are fetched ahead too,
    // since they may lie anywhere in the text.
    const size_t mask = slots.size() - 1;
    std::array<uint64_t, PREFETCH_DISTANCE> hashes{};
    size_t decoded = first;
    size_t next = first;
    size_t kept = first;
    const auto place = [&](uint64_t hash) {
        const std::u16string_view word = WordAt(static_cast<uint32_t>(next + 1));
        const size_t stored = LENGTH_UNITS + word.size();
        Slot& slot = slots[Find(word, hash)];
        if (slot.position == 0) {
            if (kept != next) {
                std::memmove(buffer.data() + kept, buffer.data() + next, stored * sizeof(char16_t));
            }
            slot = {static_cast<uint32_t>(kept + 1), static_cast<uint32_t>(hash >> 32)};
            ++count;
            kept += stored;
        }
        next += stored;
    };
    for (size_t i = 0; i < words.size() + PREFETCH_DISTANCE; ++i) {
        if (i >= PREFETCH_DISTANCE) {
            place(hashes[i % PREFETCH_DISTANCE]);
        }
        if (i >= words.size()) {
            continue;
        }
        if (i + PREFETCH_DISTANCE < words.size()) {
            __builtin_prefetch(words[i + PREFETCH_DISTANCE].data());
        }
        size_t length = 0;
        try {
            length = DecodeUtf8(words[i], buffer.data() + decoded + LENGTH_UNITS);
        } catch (const std::invalid_argument&) {
            for (size_t pending = i - std::min(i, PREFETCH_DISTANCE - 1); pending < i; ++pending) {
                place(hashes[pending % PREFETCH_DISTANCE]);
            }
            buffer.resize(kept);
            throw;
        }
        buffer[decoded] = static_cast<char16_t>(length & 0xFFFF);
        buffer[decoded + 1] = static_cast<char16_t>(length >> 16);
        const uint64_t hash = Hash({buffer.data() + decoded + LENGTH_UNITS, length});
        hashes[i % PREFETCH_DISTANCE] = hash;
        __builtin_prefetch(&slots[hash & mask]);
        decoded += LENGTH_UNITS + length;
    }
    buffer.resize(kept);
}

bool WordSet::Contains(std::u16string_view word) const {
    return !slots.empty() && slots[Find(word, Hash(word))].position != 0;
}

void WordSet::Clear() {
    std::vector<Slot>().swap(slots);
    count = 0;
    std::vector<char16_t>().swap(buffer);
}

}  // namespace glyphora
