#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphora {

class NumbersExtensions {
public:
    /// `value` in positional notation with base = baseChars.size(), digit d written as baseChars[d], most
    /// significant digit first; 0 gives baseChars[0]. `baseChars` holds at least two single-byte
    /// characters (std::invalid_argument otherwise).
    static std::string ToNumberSystemString(uint64_t value, std::string_view baseChars);
};

}  // namespace glyphora
