#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"

namespace glyphora {

/// Names a started routine. Stale handles (the routine ended or was stopped) are harmless: Stop
/// ignores them and IsRunning answers false. A default handle names nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool IsValid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

  private:
    friend class RoutineRunner;
    explicit RoutineHandle(uint64_t id) : id(id) {}
    uint64_t id = 0;
};

/// Which phase of the frame is running routines: the routine phase or the end-of-frame phase.
enum class RoutinePhase { Frame, EndOfFrame };

/// The routines of one owner (a behaviour). Owns their coroutine frames. Main thread only.
///
/// A routine that asks to stop itself or its siblings while it runs (StopAll from inside, or its owner
/// disabled under it) keeps running until its next wait and is freed there; the others are freed at once.
class RoutineRunner {
  public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Takes the routine and runs it at once up to its first wait (or its end). `phase` is the phase
    /// the caller runs in. An invalid routine starts nothing and yields an invalid handle.
    RoutineHandle Start(Routine routine, const Clock& clock, RoutinePhase phase);
    void Stop(RoutineHandle handle);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    bool IsEmpty() const { return slots.empty(); }

    /// Resumes, in start order, every routine whose wait is over (see Waits.h). Routines started
    /// during the step wait for the next one.
    void Step(const Clock& clock, RoutinePhase phase);

  private:
    struct Slot {
        uint64_t id = 0;
        Routine routine;
        detail::RoutineChain chain;
        uint64_t frame = 0;
        double deadline = 0.0;
        bool suspendedAtEndOfFrame = false;
        bool running = false;
        bool stopRequested = false;
    };

    Slot* Find(uint64_t id) const;
    void Remove(uint64_t id);
    bool IsDue(const Slot& slot, const Clock& clock, RoutinePhase phase) const;
    void Resume(Slot& slot, const Clock& clock, RoutinePhase phase);

    std::vector<std::unique_ptr<Slot>> slots;
    uint64_t nextId = 1;
};

}  // namespace glyphora
