#pragma once

#include <cstdint>
#include <string_view>

namespace glyphora {

/// The fixed string hash that turns pack ids, level numbers and player ids into generator seeds.
/// Hashes UTF-16 code units in pairs; a code unit 0 ends the text early. Never depends on the run.
int32_t StableStringHash(std::u16string_view text);

}  // namespace glyphora
