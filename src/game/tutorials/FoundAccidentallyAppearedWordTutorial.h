#pragma once

#include <string_view>

#include "engine/node/Ref.h"
#include "game/tutorials/TutorialOverlay.h"

namespace glyphora {

class TutorialHand;

/// The extra-coins tutorial, at the first coin flight for an extra word ever: a copy of the coin
/// counter (the object tagged "CoinsWidget") above the dimmed screen, the hand pointing at it and a
/// word on where the coins come from; a tap dismisses it once it has appeared. Its flag is written when
/// it starts. Main thread only.
class FoundAccidentallyAppearedWordTutorial final : public TutorialOverlay {
public:
    static constexpr std::string_view FLAG_KEY = "IsExtraCoinsTutorialShowed";
    static constexpr std::string_view ANALYTICS_NAME = "extra_coins";
    static constexpr std::string_view COINS_TAG = "CoinsWidget";
    static constexpr std::string_view APPEAR_TRIGGER = "appearence";
    static constexpr std::string_view DISAPPEAR_TRIGGER = "disappearence";
    static constexpr double LAUNCH_DELAY_SECONDS = 0.1;

    static FoundAccidentallyAppearedWordTutorial& Build(Node& screen);

    Ref<Node> _coinsWidgetClone;
    bool _isComplete = false;

    bool ShowIfNeed();
    void Launch();
    void OnClickTutorial();
    void OnClick(const PointerEvent&) override { OnClickTutorial(); }
    void OnTutorialCompleted() { _isComplete = true; }
    void OnTutorialExit();
    /// Hides a tutorial left unfinished when its screen was left.
    void Close();

private:
    Ref<TutorialHand> hand;
};

}  // namespace glyphora
