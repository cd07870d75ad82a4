/*
 * Draws 16 random bytes, stamps the UUID version and variant bits over them and spells the result
 * as 32 hexadecimal digits, high nibble first.
 */
#include "data/records/GameId.h"

#include <random>

namespace glyphora {

std::string GameIdFromBytes(std::array<uint8_t, 16> bytes) {
    constexpr char DIGITS[] = "0123456789abcdef";
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    text.reserve(32);
    for (const uint8_t byte : bytes) {
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 0x0F]);
    }
    return text;
}

std::string NewGameId() {
    // Opened once: the device stays valid for the process.
    static std::random_device source;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // Each 32-bit draw fills four bytes, lowest first, so four draws cover the id: 0x11223344
        // is stored as 44 33 22 11.
        const uint32_t word = source();
        for (size_t k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
        }
    }
    return GameIdFromBytes(bytes);
}

}  // namespace glyphora
