#pragma once

#include <functional>
#include <string_view>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Node;

/// The local games service's sign-in question: Sign in or Cancel (the back key cancels). The answer is
/// given once per showing. Main thread only.
class GamesSignInDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "GamesSignInPopup";

    /// Shows the question; `answer(false)` at once when the popup cannot be shown. Suits
    /// LocalGamesService::SetSignInPrompt.
    static void Ask(std::function<void(bool accepted)> answer);
    /// The object of the last showing; null before the first.
    static GamesSignInDialog* Instance();
    static void Build(Node& instance);

    void Accept() { Answer(true); }
    void Cancel() { Answer(false); }

protected:
    void OnBackPressed() override { Cancel(); }

private:
    void Answer(bool accepted);

    std::function<void(bool)> pending;
    Subscription acceptClicked;
    Subscription cancelClicked;
};

}  // namespace glyphora
