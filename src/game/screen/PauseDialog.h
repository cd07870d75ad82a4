#pragma once

#include <string>
#include <string_view>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;

/// The pause popup over a level: Continue goes back to the level, Exit to the main screen once the
/// popup has closed. The level (and the daily clock) runs on behind it.
class PauseDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "PauseDialog";

    /// Shows the popup; an empty text leaves its label as it was. Null when it is not registered.
    static PauseDialog* Show(std::string_view title, std::string_view message);
    /// The object of the last showing; null before the first.
    static PauseDialog* Instance();
    static void Build(Node& instance);

    Label* title = nullptr;
    Label* message = nullptr;
    bool exitChosen = false;

    void OnContinueClick() { HideInternal(); }
    void OnExitClick();

private:
    void OnHidden();

    Subscription continueClicked;
    Subscription exitClicked;
    Subscription hidden;
};

}  // namespace glyphora
