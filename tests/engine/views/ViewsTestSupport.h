#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/event/Subscription.h"
#include "engine/loop/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/views/ScreenTracker.h"

namespace glyphora::test {

// An engine on a manual clock of 1/60 s a frame with a screen tracker that outlives it, recording every
// reported screen.
class ViewsTest : public ::testing::Test {
protected:
    // Frames of 1/60 s that a transition of `seconds` lasts.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    LogCapture log;
    ScreenTracker screens;
    std::vector<std::string> reported;
    Subscription reports =
        screens.screenShown.Subscribe([this](const std::string& name) { reported.push_back(name); });
    ManualClock clock;
    Engine engine{clock};
    World& world = engine.GetWorld();
};

// Counts the raises of an event.
class RaiseCounter {
public:
    explicit RaiseCounter(Event<>& event) : subscription(event.Subscribe([this] { ++count; })) {}
    int count = 0;

private:
    Subscription subscription;
};

}  // namespace glyphora::test
