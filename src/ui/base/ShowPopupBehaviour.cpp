/*
 * Shows popups by name or by index into the scene's list. The index form looks up the data and
 * passes it to the text form, which fills the labels and then queues the popup; the queueing step
 * remembers the name so that HidePopup without arguments can find it again.
 */
#include "ui/base/ShowPopupBehaviour.h"

#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "engine/views/PopupManager.h"
#include "ui/base/DialogHost.h"

namespace glyphora {
namespace {

void SetLabel(Node& popup, std::string_view path, const std::string& text) {
    // A design without this node, or without a Label on it, is left as it is, so popups need not
    // have both texts.
    if (Node* node = popup.Find(path)) {
        if (Label* label = node->GetBehaviour<Label>()) {
            label->text = text;
        }
    }
}

}  // namespace

void ShowPopupBehaviour::ShowPopup(int index) {
    // With three popups, indexes 0 to 2 pass, while 3 and -1 return here. The negative test comes
    // before the cast to an unsigned type.
    if (index < 0 || static_cast<size_t>(index) >= popups.size()) {
        return;
    }
    const PopupData& data = popups[static_cast<size_t>(index)];
    ShowPopup(data.Name, data.Title, data.Message);
}

void ShowPopupBehaviour::ShowPopup(std::string_view popupName, const std::string& title,
                                   const std::string& message) {
    PopupManager* manager = DialogHost::Popups();
    if (manager == nullptr || manager->Database().Find(popupName) == nullptr) {
        return;
    }
    Popup* popup = manager->Get(popupName);
    if (popup == nullptr) {
        return;
    }
    // The texts are written into the popup's instance before it is queued, so they are in place
    // when its turn comes.
    SetLabel(popup->GetNode(), "Panel/Title", title);
    SetLabel(popup->GetNode(), "Panel/Message", message);
    ShowQueuedPopup(popupName);
}

void ShowPopupBehaviour::ShowQueuedPopup(std::string_view popupName) {
    PopupManager* manager = DialogHost::Popups();
    // A name the queue did not accept leaves lastShown alone, so HidePopup() still aims at the
    // last accepted one.
    if (manager != nullptr && manager->ShowQueued(popupName)) {
        lastShown = std::string(popupName);
    }
}

void ShowPopupBehaviour::HidePopup(std::string_view popupName) {
    if (PopupManager* manager = DialogHost::Popups()) {
        manager->Hide(popupName);
    }
}

void ShowPopupBehaviour::HidePopup() {
    // The name is kept after hiding, so a second call asks to hide the same popup again.
    if (!lastShown.empty()) {
        HidePopup(lastShown);
    }
}

}  // namespace glyphora
