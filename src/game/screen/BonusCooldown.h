#pragma once

#include <cstdint>
#include <functional>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Label;
class Node;
class RadialFill;

/// The wait after a hint was used: over its hint button, a dial empties and the seconds left count
/// down on the game clock (the scaled frame time, so it stands still while the game is paused). The
/// behaviour sits on a node that stays active; `cooldownObject` is the overlay it shows and hides.
/// Main thread only.
class BonusCooldown final : public Behaviour {
public:
    Ref<Label> text;
    Ref<RadialFill> image;
    Ref<Node> cooldownObject;
    int32_t cooldownTime = 0;
    /// Game-clock seconds at which the cooldown ends.
    double endTime = 0.0;
    bool started = false;
    std::function<void()> onCompleteAction;

    /// Starts a cooldown of `time` seconds; `onCompleteAction` runs when it stops.
    void StartCooldown(int32_t time, std::function<void()> onCompleteAction);
    /// Ends the cooldown (running or not), runs the completion action of the last start, if any, and
    /// hides the overlay. The action stays stored, so every later Stop runs it again: the header stops
    /// both cooldowns at every new level, which re-enables the buttons.
    void Stop();

    /// The seconds left as the overlay shows them: the seconds of the minute, or minutes and seconds
    /// from a minute on (a 60-second wait would otherwise read "0").
    static std::string SecondsText(float seconds);

protected:
    void Update() override;

private:
    void ShowRemaining(float remaining);
};

}  // namespace glyphora
