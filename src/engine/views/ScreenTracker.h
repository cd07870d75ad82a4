#pragma once

#include <string>

#include "engine/event/Event.h"

namespace glyphora {

/// The screen the player is looking at, by registered name. Every showing of a popup or a view that
/// reports itself (see ViewSettings::reportsScreen) is announced here as it starts; the analytics layer
/// subscribes to screenShown. Owned by the composition root; it must outlive the popups and views that
/// report to it. Main thread only.
class ScreenTracker {
public:
    /// Raised with the registered name at the start of each showing, including a repeated one.
    Event<const std::string&> screenShown;

    void Report(const std::string& name) {
        current = name;
        screenShown.Raise(name);
    }
    /// The name last reported; empty before the first.
    const std::string& CurrentScreen() const { return current; }

private:
    std::string current;
};

}  // namespace glyphora
