/*
 * Transfers and ends one handler's registration through a weak pointer, so a token does not keep
 * the event's slots alive.
 */
#include "engine/event/Subscription.h"

#include <utility>

namespace glyphora {

Subscription::Subscription(Subscription&& other) noexcept
    : slots(std::move(other.slots)), id(std::exchange(other.id, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        slots = std::move(other.slots);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void Subscription::Reset() {
    if (auto live = slots.lock()) {
        live->Remove(id);
    }
    // Emptied so that a second Reset, such as the destructor's, finds no slots and removes
    // nothing.
    slots.reset();
    id = 0;
}

bool Subscription::IsActive() const {
    const auto live = slots.lock();
    return live && live->Contains(id);
}

}  // namespace glyphora
