#pragma once

#include <cstdint>
#include <memory>

namespace glyphora {

namespace detail {

/// The side of an Event that its subscriptions talk to.
class EventSlots {
  public:
    virtual void Remove(uint64_t id) = 0;
    virtual bool Contains(uint64_t id) const = 0;

  protected:
    ~EventSlots() = default;
};

}  // namespace detail

/// One handler's place in an Event (the token returned by Event::Subscribe).
///
/// Move-only. The handler stays subscribed for as long as the token lives: destroying it, Reset() or
/// assigning another subscription over it removes the handler. A subscriber therefore keeps its token in
/// one member and re-subscribes by assigning to that member (`backKey = events.backKey.Subscribe(...)`):
/// the old handler goes before the new one arrives, so reopening a screen never doubles a handler.
/// The token may outlive its event (it then does nothing). Main thread only.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventSlots> slots, uint64_t id) : slots(std::move(slots)), id(id) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Removes the handler now; the token becomes empty.
    void Reset();
    /// True while the event still holds this handler.
    bool IsActive() const;

  private:
    std::weak_ptr<detail::EventSlots> slots;
    uint64_t id = 0;
};

}  // namespace glyphora
