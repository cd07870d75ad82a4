#include "engine/views/View.h"

#include <utility>

namespace glyphora {

View::View(std::string category, std::string name, const ViewSettings& settings, ScreenTracker& screens,
           TransitionFactory transitions)
    : Showable(std::move(name), settings.showSeconds, settings.hideSeconds,
               settings.reportsScreen ? &screens : nullptr, std::move(transitions)),
      category(std::move(category)),
      autoHideSeconds(settings.autoHideSeconds) {}

void View::OnEnable() {
    // Timed calls stop while the node is inactive through its parents: a view left shown there still
    // hides itself once it is back.
    if (State() == Visibility::Shown && !IsAutoHidePending()) {
        ScheduleAutoHide();
    }
}

void View::OnShown() {
    CancelAutoHide();
    ScheduleAutoHide();
}

void View::ScheduleAutoHide() {
    if (autoHideSeconds > 0.0 && IsActiveAndEnabled()) {
        Invoke(AUTO_HIDE, autoHideSeconds, [this] { Hide(); });
    }
}

}  // namespace glyphora
