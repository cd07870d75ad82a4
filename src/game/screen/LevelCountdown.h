#pragma once

#include <functional>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Label;
class Node;

/// The clock of a time-challenge level: minutes and seconds left, counted down on the game clock;
/// the action runs once when it reaches zero. The behaviour sits on a node that stays active;
/// `clockObject` is the pill it shows while counting. Main thread only.
class LevelCountdown final : public Behaviour {
public:
    Ref<Label> text;
    Ref<Node> clockObject;

    /// Counts `seconds` down from now; replaces a countdown under way.
    void StartCountdown(double seconds, std::function<void()> onTimeIsUp);
    /// Ends the countdown without its action and hides the clock.
    void Stop();
    bool IsRunning() const { return running; }
    /// Seconds left (0 when not running).
    double Remaining() const;

protected:
    void Update() override;

private:
    void ShowRemaining();

    bool running = false;
    double endTime = 0.0;
    std::function<void()> onTimeIsUp;
};

}  // namespace glyphora
