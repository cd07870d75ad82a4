#pragma once

#include <string>

#include "engine/node/Behaviour.h"

namespace glyphora {

/// The base of every screen and popup of the game: a behaviour on the view's or popup's node, known by
/// its registered name. The framework reports each showing to the ScreenTracker under that name as the
/// showing starts, so the classes here never report it a second time. Main thread only.
class BaseView : public Behaviour {
public:
    /// The registered name of the view or popup.
    virtual const std::string& Name() const = 0;

protected:
    /// Hides this view or popup with its transition.
    virtual void HideInternal() = 0;
    /// The back key reached this view or popup (see BaseDialog and BasePopup for when).
    virtual void OnBackPressed() {}
};

}  // namespace glyphora
