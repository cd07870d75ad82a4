#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace glyphora {

/// A multicast notification that any thread may subscribe to and unsubscribe from. The handler list is
/// an immutable snapshot behind an atomic pointer; Add and Remove build the changed list and swap it in
/// with a compare-and-swap, retrying when another thread swapped first, so no change is ever lost and no
/// caller holds a lock while handlers run.
///
/// Raise calls the handlers of the snapshot it loads, in the order they were added, on the raising
/// thread: a handler added during a raise is first called by the next one, and one removed during a
/// raise (or by another thread meanwhile) may still be called by the raise under way. A handler that
/// throws is logged and the others still run.
template <typename... Args>
class ConcurrentEvent {
public:
    using Handler = std::function<void(Args...)>;
    /// Names one added handler; 0 names none.
    using HandlerId = uint64_t;

    ConcurrentEvent() = default;
    ConcurrentEvent(const ConcurrentEvent&) = delete;
    ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

    /// Adds `handler` after the others; keep the id to remove it. Any thread.
    HandlerId Add(Handler handler) {
        const HandlerId id = nextId.fetch_add(1, std::memory_order_relaxed);
        auto shared = std::make_shared<const Handler>(std::move(handler));
        Swap([&](Handlers& list) {
            list.push_back({id, shared});
            return true;
        });
        return id;
    }

    /// Removes the handler `id`; false when no such handler is in. Any thread.
    bool Remove(HandlerId id) {
        return Swap([id](Handlers& list) {
            return std::erase_if(list, [id](const Entry& entry) { return entry.id == id; }) > 0;
        });
    }

    /// Calls every handler in, in the order added; returns how many were called.
    std::size_t Raise(Args... args) const {
        const std::shared_ptr<const Handlers> snapshot = handlers.load();
        if (!snapshot) {
            return 0;
        }
        for (const Entry& entry : *snapshot) {
            try {
                (*entry.handler)(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string("An event handler failed: ") + error.what());
            } catch (...) {
                Log::Error("An event handler failed with an unknown error");
            }
        }
        return snapshot->size();
    }

    std::size_t HandlerCount() const {
        const std::shared_ptr<const Handlers> snapshot = handlers.load();
        return snapshot ? snapshot->size() : 0;
    }

    /// Drops every handler (tests start clean).
    void Clear() { handlers.store(nullptr); }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<const Handler> handler;
    };
    using Handlers = std::vector<Entry>;

    /// Applies `change` to a copy of the current list and publishes the copy, retrying on contention.
    /// Publishes nothing when `change` answers false.
    template <typename Change>
    bool Swap(const Change& change) {
        std::shared_ptr<const Handlers> current = handlers.load();
        while (true) {
            auto next = current ? std::make_shared<Handlers>(*current) : std::make_shared<Handlers>();
            if (!change(*next)) {
                return false;
            }
            // On failure `current` is reloaded with the list another thread published.
            if (handlers.compare_exchange_weak(current, std::move(next))) {
                return true;
            }
        }
    }

    /// Null until the first Add: nothing is allocated during static initialisation.
    std::atomic<std::shared_ptr<const Handlers>> handlers;
    std::atomic<HandlerId> nextId{1};
};

}  // namespace glyphora
