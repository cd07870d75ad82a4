#include "core/words/WordsUtils.h"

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
    // On unsigned bytes, so the loop vectorises.
    auto* bytes = reinterpret_cast<uint8_t*>(text.data());
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(bytes[i] - static_cast<uint8_t>(i) - SCRAMBLE_KEY);
    }
}

}  // namespace glyphora
