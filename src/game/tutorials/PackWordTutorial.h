#pragma once

#include <cstdint>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/node/Ref.h"
#include "game/tutorials/TutorialOverlay.h"

namespace glyphora {

class TutorialHand;

/// The pack-word tutorial, at the first catch of a pack word ever: it explains the flying letters and
/// points at their catcher; a tap dismisses it once it has appeared. While it runs the level's end
/// waits (InProgress). Its flag is written when it starts. Main thread only.
class PackWordTutorial final : public TutorialOverlay {
public:
    enum class State : int32_t { Initial = 0, AnimationInProgress = 1, WaitForAction = 2, Disappeared = 3 };

    static constexpr std::string_view FLAG_KEY = "IsPackWordTutorialShowed";
    static constexpr std::string_view ANALYTICS_NAME = "pack_word_tutorial";
    static constexpr std::string_view APPEAR_TRIGGER = "appearence";
    static constexpr std::string_view DISAPPEAR_TRIGGER = "disappearence";
    static constexpr double LAUNCH_DELAY_SECONDS = 0.1;
    /// While the tutorial shows, the catcher draws above its dim, and the hand above the catcher.
    static constexpr int CATCHER_DRAW_LAYER = 1;
    static constexpr int HAND_DRAW_LAYER = 2;

    /// Builds the hidden overlay on `screen`; the hand points at `catcher` (the pack word's catcher).
    static PackWordTutorial& Build(Node& screen, Node* catcher);

    Event<> TutorialFinishedEvent;

    State CurrentState() const { return _state; }
    bool InProgress() const { return _state == State::AnimationInProgress || _state == State::WaitForAction; }

    bool ShowIfNeed();
    void Launch();
    void OnClickTutorial();
    void OnClick(const PointerEvent&) override { OnClickTutorial(); }
    void OnTutorialCompleted() { _state = State::WaitForAction; }
    void OnTutorialExit();
    /// Hides a tutorial left unfinished when its screen was left; the level end no longer waits for it.
    void Close();

private:
    void LiftCatcher(bool lifted);

    State _state = State::Initial;
    Ref<Node> pointedAt;
    Ref<TutorialHand> hand;
};

}  // namespace glyphora
