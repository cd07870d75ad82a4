#pragma once

#include <string>

#include "engine/event/Subscription.h"
#include "engine/routine/Routine.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;

/// The fact dialog of a pack tile: the pack's fact as the title and its description below; OK closes.
class SimpleSecretDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "SimpleSecretPopup";

    /// Null when the popup is not registered.
    static SimpleSecretDialog* Show(std::string title, std::string message);
    /// The object of the last showing; null before the first.
    static SimpleSecretDialog* Instance();
    static void Build(Node& instance);

    Label* title = nullptr;
    Label* message = nullptr;

    void Ok() { HideInternal(); }

private:
    /// New texts change the wrapped heights: the popup is laid out again once they have been drawn.
    Routine RebuildLayoutNextFrame();

    Subscription okClicked;
};

}  // namespace glyphora
