#pragma once

#include "core/generation/words/WordsRandomHolder.h"

namespace glyphora {

/// The daily game's word generators: not reproducible. One generator seeded from the system's entropy
/// serves every length, so successive draws differ even within one millisecond (generators seeded from
/// the clock at each request would repeat there and count as duplicates). Made for one composition.
class RandomWordsRandomHolder : public WordsRandomHolder {
public:
    RandomWordsRandomHolder();

    /// The holder's one generator, for any length; valid as long as the holder.
    SeededRandom& GetRandomForWordLength(int32_t length) override;

private:
    SeededRandom random;
};

}  // namespace glyphora
