#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/node/Ref.h"
#include "game/tutorials/TutorialOverlay.h"

namespace glyphora {

class Label;
class TutorialHand;

/// The hint tutorial: copies of the two hint buttons (the objects tagged "BonusLetter" and "BonusWord")
/// shown above the dimmed screen; the hand points at the letter hint, a tap moves it to the word hint,
/// a second tap dismisses it. Its flag is written when it starts. Main thread only.
class BonusTutorial final : public TutorialOverlay {
public:
    enum class State : int32_t { Initial = 0, FirstStepCompleted = 1, SecondStepCompleted = 2, Finished = 3 };

    static constexpr std::string_view FLAG_KEY = "IsBonusTutorialShowed";
    static constexpr std::string_view ANALYTICS_NAME = "bonus";
    static constexpr std::string_view LETTER_TAG = "BonusLetter";
    static constexpr std::string_view WORD_TAG = "BonusWord";
    static constexpr std::string_view APPEAR_TRIGGER = "start appearence animation";
    static constexpr std::string_view SECOND_STEP_TRIGGER = "go to second step";
    static constexpr std::string_view DISAPPEAR_TRIGGER = "start disappearence animation";
    static constexpr double LAUNCH_DELAY_SECONDS = 0.35;
    /// Where the hand goes without a marker to point at, and as it leaves.
    static constexpr Vec2 AWAY_POSITION{100.0f, 0.0f};

    static BonusTutorial& Build(Node& screen);
    static std::shared_ptr<const AnimatorController> Controller();

    Ref<Node> handImage;
    Ref<Node> _bonusLetterClone;
    Ref<Node> _bonusWordClone;

    State CurrentState() const { return _state; }

    /// Starts the tutorial unless it was shown before; true when it starts.
    bool ShowIfNeed();
    void Launch();
    void OnClickTutorial();
    void OnClick(const PointerEvent&) override { OnClickTutorial(); }
    void OnFirstStateComplete() { _state = State::FirstStepCompleted; }
    void OnSecondStateComplete() { _state = State::SecondStepCompleted; }
    void OnAnimatorDisappearenceStateExit();
    /// Hides a tutorial left unfinished when its screen was left.
    void Close();

private:
    Ref<Node> CloneTagged(std::string_view tag);
    void MoveHandTo(const Ref<Node>& clone, Vec2 fallback);

    State _state = State::Initial;
    Ref<Label> message;
};

}  // namespace glyphora
