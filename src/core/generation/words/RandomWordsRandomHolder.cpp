/*
 * Seeds one generator from std::random_device and hands it out by reference, so draws for
 * different lengths advance the same sequence.
 */
#include "core/generation/words/RandomWordsRandomHolder.h"

#include <random>

namespace glyphora {
namespace {

int32_t EntropySeed() {
    std::random_device device;
    return static_cast<int32_t>(device());
}

}  // namespace

RandomWordsRandomHolder::RandomWordsRandomHolder() : random(EntropySeed()) {}

SeededRandom& RandomWordsRandomHolder::GetRandomForWordLength(int32_t) {
    return random;
}

}  // namespace glyphora
