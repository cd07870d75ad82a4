/*
 * Ties a full-screen view to the view graph, the back key and the touch block. Awake finds the
 * View that the other methods rely on, OnEnable and OnDisable bracket the back key subscription,
 * and Update asks for the touch block during transitions. Where the view, the registry or the
 * popup manager is absent, the methods do nothing or return an empty result.
 */
#include "ui/base/BaseDialog.h"

#include "engine/node/Node.h"
#include "engine/views/PopupManager.h"
#include "engine/views/ViewRegistry.h"
#include "ui/base/DialogHost.h"
#include "ui/base/TouchBlocker.h"

namespace glyphora {

bool BaseDialog::ShowInternal(std::string_view name) {
    ViewRegistry* views = DialogHost::Views();
    ViewGraph* graph = views != nullptr ? views->FindGraph(ControllerName) : nullptr;
    return graph != nullptr && graph->GoToNode(name);
}

const std::string& BaseDialog::Name() const {
    // A static, because the method returns a reference and needs a string that outlives the call.
    static const std::string unnamed;
    const View* shown = view.Get();
    return shown != nullptr ? shown->Name() : unnamed;
}

void BaseDialog::Awake() {
    // Without a View on the node, OnViewCreated is not called and Name() stays empty.
    if (View* found = GetNode().GetBehaviour<View>()) {
        view = *found;
        OnViewCreated(*found);
    }
}

void BaseDialog::OnEnable() {
    PopupManager* popups = DialogHost::Popups();
    if (popups == nullptr) {
        return;
    }
    // Raised only when no popup is up: the popup framework routes the key to the top popup otherwise.
    backKey = popups->backPressedWithoutPopup.Subscribe([this] {
        if (!TouchBlocker::IsLocked()) {
            OnBackPressed();
        }
    });
}

void BaseDialog::OnDisable() {
    // Ends what OnEnable subscribed, so a disabled dialog no longer reacts to the key.
    backKey.Reset();
}

void BaseDialog::Update() {
    if (const View* shown = view.Get(); shown != nullptr && shown->IsInTransition()) {
        // Asked again in each frame of the transition, because TouchBlocker forgets a request at
        // the end of its frame.
        TouchBlocker::RequestDisable();
    }
}

void BaseDialog::HideInternal() {
    if (ViewRegistry* views = DialogHost::Views()) {
        views->Hide(Category, Name());
    }
}

}  // namespace glyphora
