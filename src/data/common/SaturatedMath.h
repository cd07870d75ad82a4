#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace glyphora {

/// value + change, held within the 32-bit range instead of wrapping (a balance never flips sign).
inline int32_t SaturatedAdd(int32_t value, int64_t change) {
    constexpr int64_t LOW = std::numeric_limits<int32_t>::min();
    constexpr int64_t HIGH = std::numeric_limits<int32_t>::max();
    // Both operands fit in 33 bits here, so the 64-bit sum cannot overflow.
    return static_cast<int32_t>(
        std::clamp(static_cast<int64_t>(value) + std::clamp(change, LOW - HIGH, HIGH - LOW), LOW, HIGH));
}

}  // namespace glyphora
