/*
 * Links one popup's showing and hiding to the manager that owns the stack and the queue. Requests
 * to hide go to the manager, and the end of a hiding or the node's destruction is reported back to
 * it. The manager is held by a Ref and checked at each use, as the popup may outlive it.
 */
#include "engine/views/Popup.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/views/PopupManager.h"

namespace glyphora {

Popup::Popup(PopupManager& manager, const PopupEntry& entry, ScreenTracker& screens,
             TransitionFactory transitions)
    : Showable(entry.name, entry.showSeconds, entry.hideSeconds, &screens, std::move(transitions)),
      entry(entry),
      manager(manager) {}

void Popup::Hide(bool instant) {
    if (PopupManager* owner = manager.Get()) {
        owner->Hide(Name(), instant);
    } else {
        BeginHide(instant);
    }
}

void Popup::OnShown() {
    // Taken out before running, so a callback that shows this popup again adds to a fresh list,
    // not to the one being walked.
    const std::vector<std::function<void()>> callbacks = std::exchange(whenShown, {});
    for (const auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error("A callback of popup " + Name() + " failed: " + error.what());
        } catch (...) {
            Log::Error("A callback of popup " + Name() + " failed with an unknown error");
        }
    }
}

void Popup::OnHideStarted() {
    // A showing that ends in a hiding never finished: its callbacks are not kept for the next one.
    whenShown.clear();
}

void Popup::OnHidden() {
    if (PopupManager* owner = manager.Get()) {
        owner->PopupHidden(*this);
    }
}

void Popup::OnDestroy() {
    if (PopupManager* owner = manager.Get()) {
        owner->Forget(*this);
    }
}

}  // namespace glyphora
