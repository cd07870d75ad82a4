/*
 * Keeps a list of callbacks with due times in game time and runs those that have come due. A step
 * first collects and sorts the due ids, then looks each one up again before running it, because
 * callbacks may add or cancel calls meanwhile.
 */
#include "engine/routine/TimedCalls.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/log/Log.h"

namespace glyphora {

void TimedCalls::Add(std::string name, double delay, double rate, std::function<void()> action,
                     const Clock& clock) {
    calls.push_back({nextId++, std::move(name), clock.GameTime() + std::max(0.0, delay), std::max(0.0, rate),
                     clock.FrameCount(), std::make_shared<const std::function<void()>>(std::move(action))});
}

void TimedCalls::Cancel(std::string_view name) {
    std::erase_if(calls, [name](const Call& call) { return call.name == name; });
}

bool TimedCalls::Has(std::string_view name) const {
    return std::any_of(calls.begin(), calls.end(), [name](const Call& call) { return call.name == name; });
}

void TimedCalls::Step(const Clock& clock) {
    const double now = clock.GameTime();
    std::vector<std::pair<double, uint64_t>> due;
    for (const Call& call : calls) {
        if (clock.FrameCount() > call.frame && TimeReached(now, call.due)) {
            due.emplace_back(call.due, call.id);
        }
    }
    // Pairs compare by due time, then by id; ids grow with each Add, so ties run in the order of
    // adding.
    std::sort(due.begin(), due.end());

    for (const auto& [dueTime, id] : due) {
        const auto found = std::find_if(calls.begin(), calls.end(),
                                        [callId = id](const Call& call) { return call.id == callId; });
        if (found == calls.end()) {
            continue;  // cancelled by an earlier call of this step
        }
        // Shares ownership, so the function outlives its entry when it cancels itself or is erased
        // below.
        const std::shared_ptr<const std::function<void()>> action = found->action;
        if (found->rate > 0.0) {
            // Jump straight past `now` (a tiny rate must not loop per missed period), then settle rounding.
            const double missed = std::floor((now + WAIT_TOLERANCE - found->due) / found->rate);
            // With due 1.0, rate 0.5 and now 2.2, the floor of 1.2 / 0.5 is 2, so due moves by 3 *
            // 0.5 to 2.5.
            found->due += (missed + 1.0) * found->rate;
            while (TimeReached(now, found->due)) {
                found->due += found->rate;
            }
            found->frame = clock.FrameCount();
        } else {
            // Erased before it runs, so the action can add a call of the same name without meeting
            // its own old entry.
            calls.erase(found);
        }
        try {
            (*action)();
        } catch (const std::exception& error) {
            Log::Error(std::string("A timed call failed: ") + error.what());
        } catch (...) {
            Log::Error("A timed call failed with an unknown error");
        }
    }
}

}  // namespace glyphora
