#pragma once

#include <cstdint>

namespace glyphora {

/// A handle to a sprite of one renderer. Zero is no sprite; ids are never reused by the renderer that
/// issued them, so a stale id draws nothing instead of the wrong picture.
struct SpriteId {
    uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(SpriteId, SpriteId) = default;
};

}  // namespace glyphora
