#pragma once

#include <array>

#include "engine/node/Behaviour.h"

namespace glyphora {

class Label;
class Node;

/// The daily level's clock on the game screen: four digits mm:ss counting real time (the pause popup
/// and time in the background count), starting 1 s after it is shown. Main thread only.
class DailyGameTimer final : public Behaviour {
public:
    static constexpr double START_DELAY_SECONDS = 1.0;

    /// Builds the clock (a pill with the four digits) on `node` and answers its behaviour.
    static DailyGameTimer& Build(Node& node);

    /// Tens of minutes, minutes, tens of seconds, seconds.
    Label* number1 = nullptr;
    Label* number2 = nullptr;
    Label* number3 = nullptr;
    Label* number4 = nullptr;

    /// Shows 00:00 and starts counting 1 s later; a running clock starts over.
    void ShowAndStart();
    /// Freezes the time shown and SpentTime.
    void Stop() { _isStopped = true; }
    /// Hides the clock (regular levels).
    void Hide();
    /// Real seconds counted since the start (0 before it).
    float SpentTime() const { return spentTime; }

protected:
    void Update() override;

private:
    void ShowDigits(float seconds);

    float spentTime = 0.0f;
    double _startTime = -1.0;
    double shownAt = -1.0;
    bool _isStopped = false;
};

}  // namespace glyphora
