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
    std::string text(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        text[i] = static_cast<char>(static_cast<uint8_t>(bytes[i] - i - SCRAMBLE_KEY));
    }
    return text;
}

}  // namespace glyphora
