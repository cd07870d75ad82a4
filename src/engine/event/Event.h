#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/Subscription.h"
#include "engine/log/Log.h"

namespace glyphora {

/// A multicast notification. Subscribe returns the Subscription token that keeps the handler in (see
/// Subscription for the no-doubling rule). Raise calls the handlers in subscription order over a
/// snapshot: a handler added during a raise is first called by the next raise, and a handler removed
/// during a raise is not called any more, even later in the same raise. A handler that throws is logged
/// and the others still run. Main thread only.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : slots(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = slots->nextId++;
        slots->entries.push_back({id, std::make_shared<const Handler>(std::move(handler))});
        return Subscription(slots, id);
    }

    void Raise(Args... args) const {
        // The copies keep the handlers and the slot list alive even if a handler destroys this event.
        const std::shared_ptr<Slots> keep = slots;
        const std::vector<Entry> snapshot = keep->entries;
        for (const Entry& entry : snapshot) {
            if (!keep->Contains(entry.id)) {
                continue;
            }
            try {
                (*entry.handler)(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string("An event handler failed: ") + error.what());
            }
        }
    }

    std::size_t HandlerCount() const { return slots->entries.size(); }

  private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<const Handler> handler;
    };

    struct Slots final : detail::EventSlots {
        std::vector<Entry> entries;
        uint64_t nextId = 1;

        void Remove(uint64_t id) override {
            std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
        }
        bool Contains(uint64_t id) const override {
            return std::any_of(entries.begin(), entries.end(),
                               [id](const Entry& entry) { return entry.id == id; });
        }
    };

    std::shared_ptr<Slots> slots;
};

}  // namespace glyphora
