/*
 * Checks text byte by byte and makes random hex identifiers. The functions are independent and
 * keep no state between calls.
 */
#include "platform/online/OnlineText.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace glyphora {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        std::size_t length = 0;
        uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte's high bits give the sequence length and its low bits start the code
        // point. For C3 A9 the length is 2 and the start is 3; adding the low six bits of A9,
        // 0x29, gives 0xE9.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to
        // 0, below 0x80, and is refused as overlong.
        constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool HasNoControlCharacters(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        const auto byte = static_cast<uint8_t>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::string RandomHex(std::size_t byteCount) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    std::string hex;
    hex.reserve(byteCount * 2);
    for (std::size_t i = 0; i < byteCount; ++i) {
        const int value = byte(source);
        // High digit first, and small values keep their zero: 175 gives "af" and 5 gives "05".
        hex.push_back(DIGITS[value >> 4]);
        hex.push_back(DIGITS[value & 0xF]);
    }
    return hex;
}

}  // namespace glyphora
