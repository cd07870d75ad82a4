/*
 * Runs coroutines step by step for one owner. Starting a routine moves it into a heap-allocated
 * slot and resumes it at once; each later step tests the stored waits against the clock and
 * resumes the routines that are due. The awaiters write the innermost coroutine and its wait into
 * the slot's chain, which tells the runner what to resume and when. Steps work on ids rather than
 * slot pointers, because a resumed routine may remove other slots.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace glyphora {
namespace {

void LogRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Log::Error(std::string("A routine ended with an error: ") + exception.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown error");
    }
}

}  // namespace

RoutineHandle RoutineRunner::Start(Routine routine, const Clock& clock, RoutinePhase phase) {
    if (!routine.IsValid()) {
        return {};
    }
    auto slot = std::make_unique<Slot>();
    slot->id = nextId++;
    slot->routine = std::move(routine);
    // Set before the first resume, since awaiting a wait writes through this pointer. It stays
    // valid while the vector grows because the slot itself lives on the heap.
    slot->routine.handle.promise().chain = &slot->chain;
    slot->chain.leaf = slot->routine.handle;
    Slot& started = *slot;
    slots.push_back(std::move(slot));
    // Taken before resuming: a routine that ends without waiting has its slot freed inside Resume.
    const RoutineHandle handle(started.id);
    Resume(started, clock, phase);
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (Slot* slot = Find(handle.id)) {
        if (slot->running) {
            // A coroutine that is executing cannot be destroyed, so only a flag is set and Resume
            // frees the slot once control comes back.
            slot->stopRequested = true;
        } else {
            Remove(slot->id);
        }
    }
}

void RoutineRunner::StopAll() {
    std::vector<uint64_t> ids;
    for (const auto& slot : slots) {
        ids.push_back(slot->id);
    }
    for (const uint64_t id : ids) {
        Stop(RoutineHandle(id));
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const Slot* slot = Find(handle.id);
    return slot != nullptr && !slot->stopRequested;
}

void RoutineRunner::Step(const Clock& clock, RoutinePhase phase) {
    std::vector<uint64_t> ids;
    for (const auto& slot : slots) {
        ids.push_back(slot->id);
    }
    for (const uint64_t id : ids) {
        Slot* slot = Find(id);
        if (slot == nullptr || slot->running || slot->stopRequested) {
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*slot, clock, phase);
        } catch (...) {
            // A throwing WaitUntil condition belongs to its routine: it ends that routine only.
            LogRoutineError(std::current_exception());
            Remove(id);
            continue;
        }
        if (due) {
            Resume(*slot, clock, phase);
        }
    }
}

RoutineRunner::Slot* RoutineRunner::Find(uint64_t id) const {
    const auto found =
        std::find_if(slots.begin(), slots.end(), [id](const auto& slot) { return slot->id == id; });
    return found == slots.end() ? nullptr : found->get();
}

void RoutineRunner::Remove(uint64_t id) {
    // Move the slot out first: freeing the frame may run destructors that start or stop routines here.
    const auto found =
        std::find_if(slots.begin(), slots.end(), [id](const auto& slot) { return slot->id == id; });
    if (found == slots.end()) {
        return;
    }
    std::unique_ptr<Slot> removed = std::move(*found);
    slots.erase(found);
}

bool RoutineRunner::IsDue(const Slot& slot, const Clock& clock, RoutinePhase phase) const {
    const RoutineWait& wait = slot.chain.wait;
    // A wait begun in the routine phase of frame 10 is over in that frame's end phase; one begun
    // in the end phase itself needs frame 11.
    if (phase == RoutinePhase::EndOfFrame) {
        return wait.kind == WaitKind::EndOfFrame &&
               (clock.FrameCount() > slot.frame || !slot.suspendedAtEndOfFrame);
    }
    if (wait.kind == WaitKind::EndOfFrame || clock.FrameCount() <= slot.frame) {
        return false;
    }
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return TimeReached(clock.GameTime(), slot.deadline);
        case WaitKind::RealSeconds:
            return TimeReached(clock.UnscaledTime(), slot.deadline);
        case WaitKind::Until:
            return wait.condition();
        case WaitKind::EndOfFrame:
            break;
    }
    return false;
}

void RoutineRunner::Resume(Slot& slot, const Clock& clock, RoutinePhase phase) {
    slot.running = true;
    // Returns when a coroutine of the chain reaches a wait or the outermost one ends; a nested
    // routine that ends passes control straight to its parent.
    slot.chain.leaf.resume();
    slot.running = false;

    // Completion is tested before the stop request, so an error is logged even for a routine that
    // was asked to stop.
    const Routine::Handle top = slot.routine.handle;
    if (top.done()) {
        if (top.promise().error) {
            LogRoutineError(top.promise().error);
        }
        Remove(slot.id);
        return;
    }
    if (slot.stopRequested) {
        Remove(slot.id);
        return;
    }
    const RoutineWait& wait = slot.chain.wait;
    slot.frame = clock.FrameCount();
    slot.suspendedAtEndOfFrame = phase == RoutinePhase::EndOfFrame;
    const double seconds = std::max(0.0, wait.seconds);
    // Measured from the clock at suspension: at game time 2.0 a wait of 0.5 gives 2.5. Other kinds
    // get a value too, but IsDue does not read it.
    slot.deadline =
        wait.kind == WaitKind::RealSeconds ? clock.UnscaledTime() + seconds : clock.GameTime() + seconds;
}

}  // namespace glyphora
