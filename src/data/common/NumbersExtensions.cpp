/*
 * Writes a number in any base by collecting remainders, lowest digit first, and reversing them: 6
 * with "01" collects 0, 1, 1 and gives "110".
 */
#include "data/common/NumbersExtensions.h"

#include <algorithm>
#include <stdexcept>

namespace glyphora {

std::string NumbersExtensions::ToNumberSystemString(uint64_t value, std::string_view baseChars) {
    if (baseChars.size() < 2) {
        throw std::invalid_argument("A number system needs at least two digit characters");
    }
    const uint64_t base = baseChars.size();
    std::string digits;
    // The body runs once even for 0, which thus gets its one digit.
    do {
        digits.push_back(baseChars[value % base]);
        value /= base;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace glyphora
