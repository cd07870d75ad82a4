/*
 * Builds random text one draw at a time from the shared generator, so each call advances that
 * generator by `length` draws and shifts what later users of it get.
 */
#include "data/common/StringUtils.h"

#include "engine/random/GlobalRandom.h"

#include <stdexcept>

namespace glyphora {

std::string StringUtils::RandomString(std::string_view chars, int32_t length) {
    if (chars.empty()) {
        throw std::invalid_argument("RandomString needs at least one character to draw from");
    }
    const auto count = static_cast<int32_t>(chars.size());
    std::string text;
    for (int32_t i = 0; i < length; ++i) {
        text.push_back(chars[static_cast<std::size_t>(GlobalRandom::Range(count))]);
    }
    return text;
}

}  // namespace glyphora
