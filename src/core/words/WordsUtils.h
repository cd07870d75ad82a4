#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// The byte shift that keeps shipped word files from being read as plain text: byte i of a file is
/// stored as (plain byte + i + SCRAMBLE_KEY) mod 256. No compression is involved.
class WordsUtils {
public:
    /// The one definition of the key; tools/common/scramble.py reads it from this line.
    static constexpr uint8_t SCRAMBLE_KEY = 0x5B;

    /// UTF-8 text to scrambled bytes.
    static std::vector<uint8_t> Zip(std::string_view text);
    /// Scrambled bytes back to the UTF-8 text (bytes are restored as they are; decoding is the caller's).
    static std::string Unzip(const std::vector<uint8_t>& bytes);
    /// The same in place: scrambled bytes read straight into `text` become the text.
    static void UnzipInPlace(std::string& text);
};

}  // namespace glyphora
