#pragma once

#include <functional>
#include <vector>

#include "engine/event/Event.h"
#include "engine/node/Ref.h"
#include "engine/views/PopupDatabase.h"
#include "engine/views/Showable.h"

namespace glyphora {

class PopupManager;

/// The framework's side of one popup: the behaviour the PopupManager adds to the popup's instance
/// (built from its template under the popup layer). The content (the game's popup class) sits on the
/// same node and is found with GetNode().GetBehaviour<T>(). The instance is built once and reused by
/// every showing, so a reference to it stays valid while the popup is hidden. Showing goes through the
/// manager (PopupManager::Show, ShowQueued). Main thread only.
class Popup final : public Showable {
public:
    /// Made by the PopupManager only.
    Popup(PopupManager& manager, const PopupEntry& entry, ScreenTracker& screens,
          TransitionFactory transitions);

    const PopupEntry& Entry() const { return entry; }
    bool ClosesOnBack() const { return entry.closesOnBack; }

    /// Hides the popup with its transition, or at once; also drops it from the queue if it is waiting
    /// there (PopupManager::Hide).
    void Hide(bool instant = false);

    /// Raised when the back key is pressed while this popup is the top one and fully shown, before the
    /// manager closes it (when it closes on back). Not raised during its transitions.
    Event<> backPressed;

protected:
    void OnShown() override;
    void OnHideStarted() override;
    void OnHidden() override;
    void OnDestroy() override;

private:
    friend class PopupManager;

    PopupEntry entry;
    Ref<PopupManager> manager;
    // The callbacks of PopupManager::Show for the showing under way.
    std::vector<std::function<void()>> whenShown;
};

}  // namespace glyphora
