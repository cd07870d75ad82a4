#include "services/device/BatteryExaminator.h"

#include <algorithm>

#include "config/RCManager.h"
#include "platform/os/Battery.h"
#include "services/device/DeviceAnalytics.h"

namespace glyphora {

namespace {

constexpr const char* COMPLETION = "Complete";
/// Levels are whole percentages in floats: 0.29f - 0.28f falls a hair short of 0.01f, and a one per
/// cent rise must still count as charging.
constexpr float ROUNDING_SLACK = 1e-6f;

}  // namespace

void BatteryExaminator::Start() {
    const int limit = RCManager::GetInt(LIMIT_KEY, DEFAULT_LIMIT_SECONDS);
    Invoke(COMPLETION, limit, [this] { Complete(); });
    initialLevel = battery.Level();
    minimumLevel = initialLevel;
}

void BatteryExaminator::Update() {
    if (cancelled) {
        return;
    }
    const float current = battery.Level();
    minimumLevel = std::min(minimumLevel, current);
    if (current - minimumLevel >= Tolerance - ROUNDING_SLACK) {
        cancelled = true;
        CancelInvoke(COMPLETION);
    }
}

void BatteryExaminator::Complete() {
    analytics.LogBatteryStatus(initialLevel, battery.Level());
}

}  // namespace glyphora
