#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphora {

class StringUtils {
public:
    /// `length` characters, each `chars[r]` with r drawn uniformly from 0 to chars.size() − 1 by the global
    /// random generator (engine/random/GlobalRandom.h). `chars` holds single-byte characters and must not
    /// be empty; a length of 0 or below gives the empty text.
    static std::string RandomString(std::string_view chars, int32_t length);
};

}  // namespace glyphora
