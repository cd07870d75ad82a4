#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/event/Subscription.h"
#include "engine/node/Ref.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;

/// The texts of one look of the result popup.
class WinPopupContainer final : public Behaviour {
public:
    Label* title = nullptr;
    Label* message = nullptr;

    /// Sets each label from a non-empty text; an empty one keeps the layout's own text.
    void SetTexts(std::string_view titleText, std::string_view messageText);
};

/// The end of a time-challenge level: its win look (Home, Next) or its lose look when the time ran out
/// (Home, Restart). Next and Restart open the pack's current level, or the pack's completion popup once
/// the pack is completed. Main thread only.
class ResultGameDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "WinPopup";

    enum class State : int32_t { Win = 0, Lose = 1, EndLevel = 2 };

    /// Shows the popup in the look of `state` (Lose: the lose look, any other: the win look) for
    /// `packId`. Null when it is not registered.
    static ResultGameDialog* Show(State state, std::string_view packId, std::string_view title,
                                  std::string_view message);
    /// The object of the last showing; null before the first.
    static ResultGameDialog* Instance();
    static void Build(Node& instance);

    Ref<Node> winContainer;
    Ref<Node> loseContainer;
    Ref<Node> activeContainer;
    std::string packId;

    void OnHomeClick();
    void OnRestartClick();
    void OnNextClick();

protected:
    void OnBackPressed() override { OnHomeClick(); }

private:
    std::array<Subscription, 4> clicks;
};

}  // namespace glyphora
