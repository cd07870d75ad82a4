#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace glyphora {

/// Up to Capacity pointers held inline, in the order they were added: the short lists of the board graph
/// (a point's linked neighbours, the joinable points next to a row's end, the rows ending on them),
/// which are made and dropped at every generation step and so should not touch the heap.
/// Holds non-owning pointers; adding beyond Capacity is a programming error.
template <typename T, size_t Capacity>
class InlineList {
public:
    void Add(T* item) {
        assert(count < Capacity);
        items[count++] = item;
    }
    bool Contains(const T* item) const {
        for (size_t i = 0; i < count; ++i) {
            if (items[i] == item) {
                return true;
            }
        }
        return false;
    }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* operator[](size_t index) const { return items[index]; }
    T* const* begin() const { return items.data(); }
    T* const* end() const { return items.data() + count; }

private:
    std::array<T*, Capacity> items{};
    uint8_t count = 0;
};

}  // namespace glyphora
