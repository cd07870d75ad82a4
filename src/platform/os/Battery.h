#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

namespace glyphora {

/// One look at the device's battery.
struct BatteryReading {
    /// Charge from 0 to 1, or Battery::UNKNOWN_LEVEL when the device has no battery (most desktops).
    float level = -1.0f;
    /// The battery reports that it is being charged.
    bool charging = false;

    bool operator==(const BatteryReading&) const = default;
};

/// The device's battery. Main thread only.
class Battery {
public:
    static constexpr float UNKNOWN_LEVEL = -1.0f;

    virtual ~Battery() = default;

    virtual BatteryReading Read() = 0;
    float Level() { return Read().level; }
};

/// The battery as Linux shows it under /sys/class/power_supply: every supply whose "type" is "Battery",
/// except those whose "scope" is "Device" (a wireless mouse's or headset's) and those whose "present" is 0.
/// The level is the mean of their "capacity" percentages; charging when any "status" is "Charging".
///
/// Asking the battery may wake the firmware and take milliseconds, so a reading is kept for `maxAge`
/// and callers may read every frame.
class SysfsBattery final : public Battery {
public:
    static constexpr const char* DEFAULT_ROOT = "/sys/class/power_supply";
    static constexpr std::chrono::milliseconds DEFAULT_MAX_AGE{1000};

    explicit SysfsBattery(std::filesystem::path root = DEFAULT_ROOT,
                          std::chrono::milliseconds maxAge = DEFAULT_MAX_AGE)
        : root(std::move(root)), maxAge(maxAge) {}

    BatteryReading Read() override;

    /// Reads the folder now, whatever was kept.
    static BatteryReading ReadFolder(const std::filesystem::path& root);

private:
    std::filesystem::path root;
    std::chrono::milliseconds maxAge;
    std::optional<BatteryReading> kept;
    std::chrono::steady_clock::time_point keptAt;
};

/// A battery a test sets by hand.
class ManualBattery final : public Battery {
public:
    BatteryReading Read() override { return reading; }

    BatteryReading reading;
};

}  // namespace glyphora
