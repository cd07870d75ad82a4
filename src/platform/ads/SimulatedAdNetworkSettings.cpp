/*
 * Turns a JSON object into ad network settings. FromJson starts from the struct's defaults and
 * passes each field to a reader for its type, which overwrites the field only when the object
 * holds a usable value. An absent field stays silent, a wrong type logs a warning with the field's
 * name, and neither stops the fields after it. Ranges are not checked here, so a fill rate of 7
 * passes through as 7.
 */
#include "platform/ads/SimulatedAdNetworkSettings.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/PlatformLog.h"

namespace glyphora {
namespace {

void WarnWrongType(const char* field) {
    PlatformLog::Warning(std::string("Ad network settings: \"") + field +
                         "\" has the wrong type; default kept");
}

// Integers count as numbers too, so 2 is read as 2.0, while the text "2" is a wrong type and
// leaves the default in place.
void ReadNumber(const nlohmann::json& object, const char* field, double& target) {
    const auto found = object.find(field);
    if (found == object.end()) {
        return;
    }
    if (found->is_number()) {
        target = found->get<double>();
    } else {
        WarnWrongType(field);
    }
}

void ReadText(const nlohmann::json& object, const char* field, std::string& target) {
    const auto found = object.find(field);
    if (found == object.end()) {
        return;
    }
    if (found->is_string()) {
        target = found->get<std::string>();
    } else {
        WarnWrongType(field);
    }
}

void ReadFlag(const nlohmann::json& object, const char* field, bool& target) {
    const auto found = object.find(field);
    if (found == object.end()) {
        return;
    }
    if (found->is_boolean()) {
        target = found->get<bool>();
    } else {
        WarnWrongType(field);
    }
}

void ReadUnitEcpm(const nlohmann::json& object, std::map<std::string, double, std::less<>>& target) {
    const auto found = object.find("unitEcpm");
    if (found == object.end()) {
        return;
    }
    // The table is taken whole or not at all: {"a": 1.5, "b": "x"} changes nothing, not even "a".
    // Checking every entry before the target is touched is what makes this hold.
    bool allNumbers = found->is_object();
    if (allNumbers) {
        for (const auto& [unit, ecpm] : found->items()) {
            allNumbers = allNumbers && ecpm.is_number();
        }
    }
    if (!allNumbers) {
        WarnWrongType("unitEcpm");
        return;
    }
    // A valid table replaces the old one instead of merging with it, so an empty object leaves no
    // units listed.
    target.clear();
    for (const auto& [unit, ecpm] : found->items()) {
        target[unit] = ecpm.get<double>();
    }
}

void ReadSeed(const nlohmann::json& object, std::optional<uint64_t>& target) {
    const auto found = object.find("seed");
    if (found == object.end()) {
        return;
    }
    // The JSON parser stores non-negative integers as unsigned, so a parsed 42 is taken, while -42
    // and 42.0 draw the warning. An explicit null is accepted silently and means no seed.
    if (found->is_number_unsigned()) {
        target = found->get<uint64_t>();
    } else if (!found->is_null()) {
        WarnWrongType("seed");
    }
}

}  // namespace

SimulatedAdNetworkSettings SimulatedAdNetworkSettings::FromJson(const nlohmann::json& object) {
    SimulatedAdNetworkSettings settings;
    // Looking up a field in a non-object finds nothing, so without this check the defaults would
    // come back with no warning.
    if (!object.is_object()) {
        PlatformLog::Warning("Ad network settings are not an object; defaults used");
        return settings;
    }
    ReadText(object, "networkName", settings.networkName);
    ReadText(object, "countryCode", settings.countryCode);
    ReadNumber(object, "initializationSeconds", settings.initializationSeconds);
    ReadNumber(object, "loadLatencySeconds", settings.loadLatencySeconds);
    ReadNumber(object, "fillRate", settings.fillRate);
    ReadNumber(object, "defaultEcpm", settings.defaultEcpm);
    ReadUnitEcpm(object, settings.unitEcpm);
    ReadNumber(object, "revenueSpread", settings.revenueSpread);
    ReadNumber(object, "interstitialSeconds", settings.interstitialSeconds);
    ReadNumber(object, "rewardedSeconds", settings.rewardedSeconds);
    ReadNumber(object, "bannerRefreshSeconds", settings.bannerRefreshSeconds);
    ReadFlag(object, "tablet", settings.tablet);
    ReadSeed(object, settings.seed);
    return settings;
}

}  // namespace glyphora
