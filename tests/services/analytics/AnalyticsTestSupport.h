#pragma once

#include "data/PlayerDataTestSupport.h"
#include "engine/loop/Engine.h"
#include "engine/node/Node.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace glyphora::test {

/// The player data fixture plus the analytics managers over recording backends that note every call in
/// `order`, an engine on the same manual clock with the component on its persistent node, and services
/// that are ready only once the test says so (`ready`). The language is "ru".
class AnalyticsTest : public PlayerDataTest {
protected:
    AnalyticsTest() {
        AnalyticsServices::Configure({primary, secondary, engineAnalytics, attribution, crashBackend, *store,
                                      clock, [this] { return ready; }, [] { return std::string("ru"); },
                                      [this] { return sceneSeconds; }});
    }

    /// A copy of the primary event of that name (the last one), or a failure.
    RecordingPrimaryAnalytics::Event PrimaryEvent(std::string_view name) const {
        const auto found = std::find_if(primary.events.rbegin(), primary.events.rend(),
                                        [&](const auto& event) { return event.name == name; });
        if (found == primary.events.rend()) {
            ADD_FAILURE() << "no primary event " << name;
            return {};
        }
        return *found;
    }
    /// The value of the parameter of that name in a primary event, or nothing.
    static std::optional<AnalyticsParameterValue> Value(const RecordingPrimaryAnalytics::Event& event,
                                                        std::string_view name) {
        for (const AnalyticsParameter& parameter : event.parameters) {
            if (parameter.name == name) {
                return parameter.value;
            }
        }
        return std::nullopt;
    }
    static std::vector<std::string> Names(const RecordingPrimaryAnalytics::Event& event) {
        std::vector<std::string> names;
        for (const AnalyticsParameter& parameter : event.parameters) {
            names.push_back(parameter.name);
        }
        return names;
    }
    /// The calls noted in `order` that are events ("<role> event <name>", "engine custom_event <name>").
    std::vector<std::string> EventOrder() const {
        std::vector<std::string> events;
        std::copy_if(order.begin(), order.end(), std::back_inserter(events),
                     [](const std::string& line) { return line.find("event ") != std::string::npos; });
        return events;
    }

    bool ready = true;
    double sceneSeconds = 0.0;
    AnalyticsCallOrder order;
    RecordingPrimaryAnalytics primary{&order};
    RecordingSecondaryAnalytics secondary{&order};
    RecordingEngineAnalytics engineAnalytics{&order};
    RecordingAttribution attribution{&order};
    glyphora::RecordingCrashReporter crashBackend{&order};
    // After the recorders, so the component is gone before them.
    Engine engine{clock};
    AndroidIosFirebaseAnalyticsManager& component =
        engine.GetWorld().CreateNode("FirebaseManagers").AddBehaviour<AndroidIosFirebaseAnalyticsManager>();
};

}  // namespace glyphora::test
