/*
 * Keeps a node's tweens as shared entries with growing ids, and steps them once per call to
 * Advance. Play appends an entry and returns a handle that carries its id, which the handle later
 * uses to ask about the tween or kill it. Killing only marks a tween; Advance takes marked entries
 * out of the list at its end, after the callbacks have run.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/time/Clock.h"

namespace glyphora {

bool TweenHandle::IsActive() const {
    const TweenRunner* owner = runner.Get();
    return owner != nullptr && owner->IsPlaying(id);
}

void TweenHandle::Kill() const {
    if (TweenRunner* owner = runner.Get()) {
        owner->Kill(id);
    }
}

TweenRunner& TweenRunner::On(Node& owner) {
    if (TweenRunner* runner = owner.GetBehaviour<TweenRunner>()) {
        return *runner;
    }
    return owner.AddBehaviour<TweenRunner>();
}

TweenHandle TweenRunner::Play(Tween tween) {
    const uint64_t id = nextId++;
    // The stamped frame number makes Advance pass over the tween for the rest of this frame, even
    // if it was played before the step.
    entries.push_back(
        std::make_shared<Entry>(Entry{id, GetWorld().GetClock().FrameCount(), std::move(tween)}));
    return TweenHandle(*this, id);
}

void TweenRunner::KillAll() {
    for (const auto& entry : entries) {
        entry->tween.Kill();
    }
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const auto& entry) { return !entry->tween.IsKilled(); }));
}

bool TweenRunner::IsPlaying(uint64_t id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const auto& entry) { return entry->id == id && !entry->tween.IsKilled(); });
}

void TweenRunner::Kill(uint64_t id) {
    for (const auto& entry : entries) {
        if (entry->id == id) {
            entry->tween.Kill();
        }
    }
}

void TweenRunner::Advance(const Clock& clock) {
    // The snapshot keeps each entry alive while its callbacks kill it, play others or empty the list.
    const std::vector<std::shared_ptr<Entry>> snapshot = entries;
    for (const auto& entry : snapshot) {
        Tween& tween = entry->tween;
        // Tested entry by entry, because a callback earlier in this loop may have killed a tween
        // that the snapshot still holds.
        if (tween.IsKilled() || entry->playedFrame == clock.FrameCount()) {
            continue;
        }
        const double delta = std::min(
            tween.UsesUnscaledTime() ? clock.UnscaledDeltaTime() : clock.DeltaTime(), Clock::MAX_GAME_DELTA);
        try {
            if (tween.Advance(delta).outcome != Tween::Outcome::Running) {
                tween.Kill();
            }
        } catch (const std::exception& error) {
            // Catching per tween lets the ones after a failed tween still advance in this step.
            Log::Error(std::string("A tween of ") + GetNode().Path() +
                       " failed and stopped: " + error.what());
            tween.Kill();
        } catch (...) {
            Log::Error("A tween of " + GetNode().Path() + " failed with an unknown error and stopped");
            tween.Kill();
        }
        if (!IsActiveAndEnabled()) {
            break;  // a callback disabled the runner or its node: the rest hold still
        }
    }
    // Works on the live list and not on the snapshot, so tweens played by callbacks during the
    // loop stay.
    std::erase_if(entries, [](const auto& entry) { return entry->tween.IsKilled(); });
}

}  // namespace glyphora
