/*
 * Averages the charge of the batteries found in a sysfs folder and notes whether one is charging.
 * Read serves a kept result until it reaches maxAge, then calls ReadFolder, which goes through the
 * supplies using ReadAttribute and ReadPercent. Attributes that cannot be read come back as
 * nullopt instead of ending the scan.
 */
#include "platform/os/Battery.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

namespace glyphora {

namespace {

/// The first line of a sysfs attribute without its line end; nullopt when it cannot be read.
std::optional<std::string> ReadAttribute(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    if (!stream || !std::getline(stream, line)) {
        return std::nullopt;
    }
    // getline has already removed the line feed; this drops what may stand before it.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

std::optional<int> ReadPercent(const std::filesystem::path& file) {
    const auto text = ReadAttribute(file);
    if (!text) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole text must be a number: "85" gives 85, while "85%" stops early and is rejected.
    if (error != std::errc{} || stop != end || text->empty()) {
        return std::nullopt;
    }
    return std::clamp(value, 0, 100);
}

}  // namespace

BatteryReading SysfsBattery::ReadFolder(const std::filesystem::path& root) {
    BatteryReading reading;
    std::error_code error;
    std::filesystem::directory_iterator entries(root, error);
    if (error) {
        return reading;
    }
    int batteries = 0;
    int percentSum = 0;
    for (const auto& entry : entries) {
        const auto& supply = entry.path();
        // A missing file compares unequal to any text, so a supply without "type" is skipped, but
        // one without "scope" or "present" still counts.
        if (ReadAttribute(supply / "type") != "Battery" || ReadAttribute(supply / "scope") == "Device" ||
            ReadAttribute(supply / "present") == "0") {
            continue;
        }
        const auto percent = ReadPercent(supply / "capacity");
        // A battery without a usable capacity is left out entirely, including its charging state.
        if (!percent) {
            continue;
        }
        ++batteries;
        percentSum += *percent;
        reading.charging = reading.charging || ReadAttribute(supply / "status") == "Charging";
    }
    if (batteries > 0) {
        // Batteries at 80 and 50 give 130 / 2 / 100 = 0.65. With none counted, the level stays
        // unknown.
        reading.level = static_cast<float>(percentSum) / static_cast<float>(batteries) / 100.0f;
    }
    return reading;
}

BatteryReading SysfsBattery::Read() {
    const auto now = std::chrono::steady_clock::now();
    // An unknown reading is kept just as long as a real one.
    if (!kept || now - keptAt >= maxAge) {
        kept = ReadFolder(root);
        keptAt = now;
    }
    return *kept;
}

}  // namespace glyphora
