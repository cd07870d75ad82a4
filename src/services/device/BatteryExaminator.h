#pragma once

#include <string_view>

#include "engine/node/Behaviour.h"

namespace glyphora {

class Battery;
class DeviceAnalytics;

/// The battery probe: watches the battery from its start for the remote int "battery_examinator_limit"
/// game seconds (default 1200), then reports "battery_status" with the level at the start and the end,
/// once per lifetime. A device being charged meanwhile spoils the measure: once the level stands
/// Tolerance or more above the lowest level seen, the probe cancels itself and reports nothing. A device
/// without a battery reports -1 for both levels.
///
/// Placed by the scene set-up on a node kept across scenes, so it runs from the start of the game's run.
/// The battery is read every frame (SysfsBattery keeps a reading for a second). Both references must
/// outlive the probe.
class BatteryExaminator final : public Behaviour {
public:
    static constexpr float Tolerance = 0.01f;
    static constexpr std::string_view LIMIT_KEY = "battery_examinator_limit";
    /// The limit when the remote value is not an integer.
    static constexpr int DEFAULT_LIMIT_SECONDS = 1200;

    BatteryExaminator(Battery& battery, DeviceAnalytics& analytics)
        : battery(battery), analytics(analytics) {}

    float InitialLevel() const { return initialLevel; }
    float MinimumLevel() const { return minimumLevel; }
    bool IsCancelled() const { return cancelled; }

protected:
    void Start() override;
    void Update() override;

private:
    void Complete();

    Battery& battery;
    DeviceAnalytics& analytics;
    float initialLevel = 0.0f;
    float minimumLevel = 0.0f;
    bool cancelled = false;
};

}  // namespace glyphora
