#pragma once

#include "engine/random/GlobalRandom.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace glyphora {

class RandomExtensions {
public:
    RandomExtensions() = delete;

    /// The element at an index drawn uniformly from the list by GlobalRandom. An empty list (or one past
    /// the generator's 32-bit range) throws std::invalid_argument: there is nothing to pick.
    template <typename List>
    static const auto& Random(const List& list) {
        const size_t count = std::size(list);
        if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            throw std::invalid_argument("RandomExtensions::Random: list too long");
        }
        return list[static_cast<size_t>(GlobalRandom::Range(static_cast<int32_t>(count)))];
    }
};

}  // namespace glyphora
