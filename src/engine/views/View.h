#pragma once

#include <string>

#include "engine/views/Showable.h"
#include "engine/views/Transition.h"

namespace glyphora {

/// How one view behaves; the defaults suit a full-screen view.
struct ViewSettings {
    double showSeconds = 0.25;
    double hideSeconds = 0.2;
    /// Game seconds from the end of a showing to the start of the automatic hiding; 0 never hides.
    double autoHideSeconds = 0.0;
    /// Whether its showings are reported as the current screen. Off for views that are not screens of
    /// their own (a message over the board).
    bool reportsScreen = true;
    /// Whether it is visible from the start (without a showing); otherwise it starts hidden.
    bool startsVisible = false;
};

/// A named view of the view framework: a behaviour on a node of the scene set-up, added and found
/// through a ViewRegistry by category and name (several views may share both). Shows and hides its
/// node with a transition (see Showable), and can hide itself after each showing (auto-hide). Main
/// thread only.
class View final : public Showable {
public:
    /// Made by ViewRegistry::Add.
    View(std::string category, std::string name, const ViewSettings& settings, ScreenTracker& screens,
         TransitionFactory transitions);

    const std::string& Category() const { return category; }
    double AutoHideSeconds() const { return autoHideSeconds; }

    void Show(bool instant = false) { BeginShow(instant); }
    void Hide(bool instant = false) { BeginHide(instant); }
    /// Stops the pending auto-hide of the current showing, if any; the view stays until hidden.
    void CancelAutoHide() { CancelInvoke(AUTO_HIDE); }
    bool IsAutoHidePending() const { return IsInvoking(AUTO_HIDE); }

protected:
    void OnEnable() override;
    void OnShown() override;
    void OnHideStarted() override { CancelAutoHide(); }

private:
    friend class ViewRegistry;

    static constexpr const char* AUTO_HIDE = "AutoHide";

    void ScheduleAutoHide();

    std::string category;
    double autoHideSeconds;
};

}  // namespace glyphora
