#pragma once

#include <functional>
#include <string_view>

#include "engine/event/Subscription.h"
#include "engine/node/Ref.h"
#include "game/tutorials/TutorialOverlay.h"

namespace glyphora {

class PackTile;
class TutorialHand;

/// The main-screen tutorial over the pack list: the tile of the last unlocked pack drawn above the
/// dimmed screen, its play button pulsing and the hand on it. Pressing play dismisses it (and opens the
/// pack); a tap on the overlay does so only when a pack past the first is unlocked. Its flag is written
/// when it is shown. Main thread only.
class MainScreenTutorial final : public TutorialOverlay {
public:
    static constexpr std::string_view FLAG_KEY = "IsMainScreenTutorialShowed";
    static constexpr std::string_view ANALYTICS_NAME = "main";
    static constexpr std::string_view APPEAR_TRIGGER = "appearance";
    static constexpr std::string_view DISAPPEAR_TRIGGER = "disappearance";
    static constexpr std::string_view FIRST_START_KEY = "need_show_main_screen_tutorial_on_first_start";
    /// Above the main and game screens, below a prioritised tile and the popups.
    static constexpr int DRAW_LAYER = 550;

    static bool NeedShowOnFirstStart();
    /// Builds the hidden overlay under `parent` (the main scene's canvas, so it finishes fading even
    /// once the main screen is hidden).
    static MainScreenTutorial& Build(Node& parent);

    Ref<Node> container;
    bool _isDisappearingInProgress = false;
    Ref<PackTile> _packTile;
    std::function<void()> _onCompleteAction;

    void Show(PackTile& packTile, std::function<void()> onCompleteAction);
    void OnClick(const PointerEvent& event) override;
    void PlayClickedListener();
    void OnTutorialExit();

protected:
    void LateUpdate() override;

private:
    Subscription playClicked;
    Ref<TutorialHand> hand;
    bool handPlaced = false;
    Vec2 lastButtonMiddle;
};

}  // namespace glyphora
