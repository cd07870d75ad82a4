#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace glyphora {

/// The id of one play of a level: a version-4 (random) UUID written as 32 lower-case hexadecimal
/// digits without separators. The 122 random bits come from std::random_device, which with GCC's library
/// on Linux reads a non-deterministic source (the processor's generator or the kernel's), never a seeded
/// pseudo-random sequence, so ids of different players and runs do not collide. Main thread only.
std::string NewGameId();

/// The text form of a UUID of these 16 bytes after the version (4) and variant (10xx) bits are set.
/// Split out so the layout can be checked on known bytes.
std::string GameIdFromBytes(std::array<uint8_t, 16> bytes);

}  // namespace glyphora
