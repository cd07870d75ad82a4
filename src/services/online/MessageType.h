#pragma once

#include <cstdint>

namespace glyphora {

/// What reached the game from the push and deep-link services, and whether it came while the game was
/// starting (it started the game) or running. A set of flags; the combined members name whole groups.
enum class MessageType : int32_t {
    NONE = 0,
    FCM_NOTRUNNING = 1,
    DEEPLINK_NOTRUNNING = 2,
    FCM_BACKGROUND = 4,
    FCM_FOREGROUND = 8,
    DEEPLINK_BACKGROUND = 16,
    FOREGROUND = FCM_FOREGROUND,
    BACKGROUND = FCM_BACKGROUND | DEEPLINK_BACKGROUND,
    NOTRUNNING = FCM_NOTRUNNING | DEEPLINK_NOTRUNNING,
    RUNNING = FOREGROUND | BACKGROUND,
};

constexpr MessageType operator|(MessageType a, MessageType b) {
    return static_cast<MessageType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr MessageType operator&(MessageType a, MessageType b) {
    return static_cast<MessageType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
/// Whether `type` has any flag of `group` (HasAny(type, MessageType::RUNNING)).
constexpr bool HasAny(MessageType type, MessageType group) {
    return (type & group) != MessageType::NONE;
}

}  // namespace glyphora
