/*
 * Seeds a level's layout generator in two stages: the sum of the level's properties seeds a
 * throwaway generator, and that generator's first permitted draw becomes the real seed. The steps
 * are deterministic, so changing a term or the hash gives existing levels different boards.
 */
#include "core/generation/words/GridTemplateRandomHolder.h"

#include "core/generation/StableStringHash.h"
#include "core/generation/words/RandomFilterUtil.h"
#include "engine/log/Log.h"
#include "engine/text/Utf.h"

#include <string>

namespace glyphora {
namespace {

int32_t LayoutSeed(std::string_view packId, int32_t levelNumber, const StaticLevelDescriptor& descriptor) {
    const WordSizeLimits& limits = descriptor.GetWordSizeLimits();
    SeededRandom base(
        RandomFilterUtil::WrappingSum({StableStringHash(ToUtf16(packId)), levelNumber,
                                       descriptor.BoardDimen(), limits.MinWordSize(), limits.MaxWordSize()}));
    // A draw found in the filter is skipped for the next one, so the replacement seed is just as
    // repeatable.
    const int32_t seed = RandomFilterUtil::NextNonFilteredSeed(base, GridTemplateRandomFilter::Filter);
    DebugLog::Write("Take " + std::to_string(seed) + " as grid template random seed");
    return seed;
}

}  // namespace

GridTemplateRandomHolder::GridTemplateRandomHolder(std::string_view packId, int32_t levelNumber,
                                                   const StaticLevelDescriptor& descriptor)
    : nonFilterRandom(LayoutSeed(packId, levelNumber, descriptor)) {}

}  // namespace glyphora
