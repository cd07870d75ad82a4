#include "game/screen/GameNavigation.h"

#include "engine/views/PopupManager.h"
#include "ui/base/BaseDialog.h"
#include "ui/base/DialogHost.h"

namespace glyphora {

bool GameNavigation::ShowMain() {
    if (mainRequested.HandlerCount() > 0) {
        mainRequested.Raise();
        return true;
    }
    return MoveToMain();
}

bool GameNavigation::MoveToMain() {
    return BaseDialog::ShowInternal(MAIN_VIEW);
}

bool GameNavigation::ShowShop() {
    PopupManager* popups = DialogHost::Popups();
    return popups != nullptr && popups->Show(SHOP_POPUP) != nullptr;
}

void GameNavigation::ShowCompletePack(std::string_view packId) {
    completePackRequested.Raise(std::string(packId));
}

}  // namespace glyphora
