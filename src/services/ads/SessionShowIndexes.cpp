/*
 * Counts ad starts by type.
 */
#include "services/ads/SessionShowIndexes.h"

#include "data/common/SaturatedMath.h"

namespace glyphora {

int32_t SessionShowIndexes::Get(AdType type) const {
    const auto found = indexes.find(type);
    return found != indexes.end() ? found->second : 0;
}

void SessionShowIndexes::Raise(AdType type) {
    // A missing entry is created as 0, so the first raise gives 1.
    int32_t& index = indexes[type];
    index = SaturatedAdd(index, 1);
}

}  // namespace glyphora
