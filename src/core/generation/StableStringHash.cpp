#include "core/generation/StableStringHash.h"

namespace glyphora {

int32_t StableStringHash(std::u16string_view text) {
    // Unsigned arithmetic gives the 32-bit wrap-around the published values rely on.
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    for (size_t i = 0; i < text.size() && text[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ text[i];
        if (i + 1 >= text.size() || text[i + 1] == 0) {
            break;
        }
        h2 = (h2 * 33u) ^ text[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace glyphora
