#pragma once

#include <functional>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Node;

/// Asks before a pack's progress is reset. Yes runs the positive action, No the negative one (each
/// when given), then the popup closes; the close button and the back key only close it.
class ResetPackProgressConfirmDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "ResetPackConfirmPopup";

    /// Null when the popup is not registered.
    static ResetPackProgressConfirmDialog* Show(std::function<void()> positiveAction,
                                                std::function<void()> negativeAction);
    /// The object of the last showing; null before the first.
    static ResetPackProgressConfirmDialog* Instance();
    static void Build(Node& instance);

    void Yes();
    void No();
    void Close() { HideInternal(); }

private:
    std::function<void()> positiveAction;
    std::function<void()> negativeAction;
    Subscription yesClicked;
    Subscription noClicked;
    Subscription closeClicked;
};

}  // namespace glyphora
