/*
 * Connects popup content to the framework popup it sits on. Attach links the two and is called by
 * ShowInternal before the showing starts; the name, visibility, hiding and touch block then go
 * through that link, and before it exists the popup counts as unnamed and not visible.
 */
#include "ui/base/BasePopup.h"

#include "ui/base/TouchBlocker.h"

namespace glyphora {

const std::string& BasePopup::Name() const {
    static const std::string unattached;
    const Popup* shown = popup.Get();
    return shown != nullptr ? shown->Name() : unattached;
}

bool BasePopup::IsNotVisible() const {
    const Popup* shown = popup.Get();
    return shown == nullptr || shown->State() == Visibility::Hidden;
}

void BasePopup::HideInternal() {
    if (PopupManager* popups = DialogHost::Popups(); popups != nullptr && popup) {
        popups->Hide(Name());
    }
}

void BasePopup::Update() {
    if (const Popup* shown = popup.Get(); shown != nullptr && shown->IsInTransition()) {
        TouchBlocker::RequestDisable();
    }
}

void BasePopup::Attach(Popup& shown) {
    popup = shown;
    // Assigned over the previous subscription, so showing the same instance again does not pile up
    // handlers.
    backPressed = shown.backPressed.Subscribe([this] {
        if (!TouchBlocker::IsLocked()) {
            OnBackPressed();
        }
    });
}

}  // namespace glyphora
