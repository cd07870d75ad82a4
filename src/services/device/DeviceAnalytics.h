#pragma once

#include <string_view>

namespace glyphora {

/// The analytics reports of the device profile. The analytics managers implement it (the user property
/// and the "battery_status" event of the same names there); the composition root hands it in. Main thread
/// only; calls never throw back.
class DeviceAnalytics {
public:
    virtual ~DeviceAnalytics() = default;

    /// A user property ("performance_index", "cell_type").
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    /// "battery_status": the levels at the start and the end of the probe (0 to 1, or -1 when the device
    /// has no battery); the event's "diff" is initLevel − endLevel.
    virtual void LogBatteryStatus(double initLevel, double endLevel) = 0;
};

}  // namespace glyphora
