#pragma once

#include <string>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;

/// A message with one OK button that closes it.
class MessageDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "MessagePopup";

    /// Shows the popup with these texts; null when it is not registered.
    static MessageDialog* Show(std::string title, std::string message);
    /// The object of the last showing; null before the first.
    static MessageDialog* Instance();
    static void Build(Node& instance);

    Label* title = nullptr;
    Label* message = nullptr;

    void Ok() { HideInternal(); }

private:
    Subscription okClicked;
};

}  // namespace glyphora
