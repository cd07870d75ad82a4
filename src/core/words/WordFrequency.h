#pragma once

#include <cstdint>
#include <string>

namespace glyphora {

/// One line of a frequency list: the word exactly as written and its frequency (0 when the line
/// had none or it did not parse).
struct WordFrequency {
    std::u16string Word;
    int32_t Frequency = 0;

    bool operator==(const WordFrequency&) const = default;
};

}  // namespace glyphora
