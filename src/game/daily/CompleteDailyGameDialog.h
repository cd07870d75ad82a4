#pragma once

#include <string_view>

#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;

/// The daily level's end popup: the solve time as mm:ss. OK and the back key close it and raise
/// `closed`, which the composition root connects to the main screen and the "daily_game" interstitial.
class CompleteDailyGameDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "CompleteDailyGamePopup";

    /// Raised once per closing, after the hiding started.
    static inline Event<> closed;

    /// Shows the popup with `time` in seconds; null when it is not registered.
    static CompleteDailyGameDialog* Show(float time);
    /// The object of the last showing; null before the first.
    static CompleteDailyGameDialog* Instance();
    static void Build(Node& instance);

    Label* message = nullptr;

    void Ok();

protected:
    void OnBackPressed() override { Ok(); }

private:
    /// Between a showing and its first closing.
    bool open = false;
    Subscription okClicked;
};

}  // namespace glyphora
