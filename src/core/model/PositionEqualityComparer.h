#pragma once

#include "core/model/Letter.h"

#include <cstddef>
#include <cstdint>

namespace glyphora {

/// Compares letters by their cells only; the characters are ignored. Serves as both the hash and the
/// equality of unordered containers of letters.
struct PositionEqualityComparer {
    static bool Equals(const Letter& a, const Letter& b) {
        return a.Position().X() == b.Position().X() && a.Position().Y() == b.Position().Y();
    }

    /// x + y with 32-bit wrap-around, so (2, 3) and (3, 2) share the hash 5.
    static int32_t Hash(const Letter& letter) {
        return static_cast<int32_t>(static_cast<uint32_t>(letter.Position().X()) +
                                    static_cast<uint32_t>(letter.Position().Y()));
    }

    bool operator()(const Letter& a, const Letter& b) const { return Equals(a, b); }
    size_t operator()(const Letter& letter) const { return static_cast<uint32_t>(Hash(letter)); }
};

}  // namespace glyphora
