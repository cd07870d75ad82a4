#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/event/Subscription.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/Ref.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupManager.h"
#include "ui/base/BaseView.h"
#include "ui/base/DialogHost.h"

namespace glyphora {

/// The base of the game's popups: the content behaviour on a popup's instance (its template adds it),
/// next to the framework's Popup.
///
/// The back key: the framework hands it to the top popup only once that popup is fully shown
/// (Popup::backPressed); the popup then calls OnBackPressed unless the TouchBlocker is locked, and the
/// base's OnBackPressed hides it. While the popup is showing or hiding it requests the touch block each
/// frame. Main thread only.
class BasePopup : public BaseView {
public:
    /// Shows the registered popup `name` at once and answers its content of type T with `popup` set;
    /// `onShowingFinished` runs once when this showing is over. Null when the popup is not registered
    /// ("popup with <name> not found!" is logged), when no popup layer is installed, or when its
    /// instance carries no T. Valid while the popup's instance lives (it is reused by every showing).
    template <typename T>
    static T* ShowInternal(std::string_view name, std::function<void()> onShowingFinished = {}) {
        PopupManager* popups = DialogHost::Popups();
        if (popups == nullptr || popups->Database().Find(name) == nullptr) {
            Log::Error("popup with " + std::string(name) + " not found!");
            return nullptr;
        }
        // Built on first use; the content is looked up before the showing so its own showing can run.
        Popup* popup = popups->Get(name);
        T* content = popup != nullptr ? popup->GetNode().template GetBehaviour<T>() : nullptr;
        if (content == nullptr) {
            return nullptr;
        }
        content->Attach(*popup);
        popups->Show(name, std::move(onShowingFinished));
        return content;
    }

    const std::string& Name() const override;
    /// The framework popup of the last showing; null before the first.
    Popup* GetPopup() const { return popup.Get(); }
    /// True when the popup is in the not-visible state (also before its first showing).
    bool IsNotVisible() const;

protected:
    /// Hides the popup registered under Name() with its transition.
    void HideInternal() override;
    void OnBackPressed() override { HideInternal(); }
    void Update() override;

private:
    void Attach(Popup& shown);

    Ref<Popup> popup;
    Subscription backPressed;
};

}  // namespace glyphora
