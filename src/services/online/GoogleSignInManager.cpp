/*
 * Keeps one instance reachable and routes the unlink through FirebaseSignInManager, whose success
 * becomes an OnGoogleLinkChanged event.
 */
#include "services/online/GoogleSignInManager.h"

#include <string>
#include <utility>

#include "services/online/FirebaseSignInManager.h"

namespace glyphora {

GoogleSignInManager::GoogleSignInManager() {
    if (instance == nullptr) {
        instance = this;
    }
}

GoogleSignInManager::~GoogleSignInManager() {
    // An instance created while another held the slot must not clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

void GoogleSignInManager::UnlinkGoogleAccount(std::function<void()> onFail) {
    FirebaseSignInManager::Unlink(
        std::string(PROVIDERID), [](bool linked) { OnGoogleLinkChanged.Raise(linked); }, std::move(onFail));
}

}  // namespace glyphora
