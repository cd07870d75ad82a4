#include "core/words/WordsUtils.h"

#include <algorithm>
#include <array>

namespace glyphora {

std::vector<uint8_t> WordsUtils::Zip(std::string_view text) {
    std::vector<uint8_t> bytes(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The shift wraps every 256 bytes; only the low byte of the index matters.
        bytes[i] = static_cast<uint8_t>(static_cast<uint8_t>(text[i]) + i + SCRAMBLE_KEY);
    }
    return bytes;
}

std::string WordsUtils::Unzip(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    UnzipInPlace(text);
    return text;
}

void WordsUtils::UnzipInPlace(std::string& text) {
    // The shift repeats every 256 bytes: one block of it, taken off block by block, as a plain
    // subtraction of two byte arrays that the compiler vectorises.
    constexpr size_t PERIOD = 256;
    static constexpr std::array<uint8_t, PERIOD> SHIFT = [] {
        std::array<uint8_t, PERIOD> shift{};
        for (size_t i = 0; i < PERIOD; ++i) {
            shift[i] = static_cast<uint8_t>(i + SCRAMBLE_KEY);
        }
        return shift;
    }();
    auto* bytes = reinterpret_cast<uint8_t*>(text.data());
    for (size_t start = 0; start < text.size(); start += PERIOD) {
        const size_t length = std::min(PERIOD, text.size() - start);
        for (size_t i = 0; i < length; ++i) {
            bytes[start + i] = static_cast<uint8_t>(bytes[start + i] - SHIFT[i]);
        }
    }
}

}  // namespace glyphora
