#include "data/common/StringUtils.h"

#include "data/common/GlobalRandom.h"

#include <random>
#include <stdexcept>

namespace glyphora {

std::string StringUtils::RandomString(std::string_view chars, int32_t length) {
    if (chars.empty()) {
        throw std::invalid_argument("RandomString needs at least one character to draw from");
    }
    std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
    std::string text;
    for (int32_t i = 0; i < length; ++i) {
        text.push_back(chars[pick(GlobalRandomGenerator())]);
    }
    return text;
}

}  // namespace glyphora
