#pragma once

#include <functional>
#include <string>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;

/// A yes-or-no question. Yes runs the positive action, No the negative one (each when given), then
/// the popup closes; closing it any other way runs neither.
class ConfirmDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "ConfirmDialog";

    /// Shows the popup with these texts and actions; null when it is not registered.
    static ConfirmDialog* Show(std::string title, std::string message, std::function<void()> positiveAction,
                               std::function<void()> negativeAction = {});
    /// The object of the last showing; null before the first.
    static ConfirmDialog* Instance();
    /// The template: builds the popup's look on `instance` and adds this behaviour.
    static void Build(Node& instance);

    Label* title = nullptr;
    Label* message = nullptr;

    void Yes();
    void No();

private:
    std::function<void()> positiveAction;
    std::function<void()> negativeAction;
    Subscription yesClicked;
    Subscription noClicked;
};

}  // namespace glyphora
