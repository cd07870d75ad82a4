#include "data/common/GlobalRandom.h"

namespace glyphora {

std::mt19937& GlobalRandomGenerator() {
    // Built on first use, not during static initialisation.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace glyphora
