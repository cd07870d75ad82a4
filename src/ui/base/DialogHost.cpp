/*
 * Holds the installed popup manager and view registry for the dialogs, and translates terms with a
 * fallback to the term itself. Install and Reset write both holders together and the getters read
 * them, so callers have to check for null.
 */
#include "ui/base/DialogHost.h"

#include "engine/localization/Localization.h"
#include "engine/node/Ref.h"
#include "engine/views/PopupManager.h"

namespace glyphora {
namespace {

Ref<PopupManager>& InstalledPopups() {
    // Created on first call, so the holder is ready even when another file's static initialisation
    // asks for it.
    static Ref<PopupManager> popups;
    return popups;
}

// Returns a reference to the pointer itself, which lets Install and Reset assign through the call.
ViewRegistry*& InstalledViews() {
    static ViewRegistry* views = nullptr;
    return views;
}

}  // namespace

void DialogHost::Install(PopupManager& popups, ViewRegistry* views) {
    InstalledPopups() = Ref<PopupManager>(popups);
    InstalledViews() = views;
}

void DialogHost::Reset() {
    InstalledPopups() = {};
    InstalledViews() = nullptr;
}

PopupManager* DialogHost::Popups() {
    return InstalledPopups().Get();
}

ViewRegistry* DialogHost::Views() {
    return InstalledViews();
}

std::string Translate(std::string_view term) {
    const Localization* localization = Localization::Instance();
    return localization != nullptr ? localization->GetTranslation(term) : std::string(term);
}

}  // namespace glyphora
