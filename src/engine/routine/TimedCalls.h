#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Clock.h"

namespace glyphora {

/// The delayed and repeating calls of one owner (a behaviour), in game time. A call's name is its
/// label for Cancel and Has; two calls may share a name and then both run. Main thread only.
///
/// A call added in frame N is first checked in frame N + 1 and runs in the first step whose game time
/// has reached its due time (TimeReached). A repeating call is due again `rate` seconds after its
/// previous due time (no drift), runs at most once per frame, and skips the due times a long frame
/// jumped over rather than running them in a burst. A call that throws is logged; a repeating one keeps
/// its schedule.
class TimedCalls {
  public:
    /// `rate` 0 means once. Negative delays count as 0.
    void Add(std::string name, double delay, double rate, std::function<void()> action, const Clock& clock);
    void Cancel(std::string_view name);
    void CancelAll() { calls.clear(); }
    bool Has(std::string_view name) const;
    bool IsEmpty() const { return calls.empty(); }

    /// Runs the due calls in order of due time (then of adding). Calls added or cancelled by a call
    /// take effect at once: a cancelled call does not run, an added one waits for the next frame.
    void Step(const Clock& clock);

  private:
    struct Call {
        uint64_t id = 0;
        std::string name;
        double due = 0.0;
        double rate = 0.0;
        uint64_t frame = 0;
        std::shared_ptr<const std::function<void()>> action;
    };

    std::vector<Call> calls;
    uint64_t nextId = 1;
};

}  // namespace glyphora
