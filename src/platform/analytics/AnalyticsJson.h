#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsTypes.h"

// The JSON forms shared by the JSON-lines backends.
namespace glyphora {

/// "2024-05-01T12:34:56.789Z": UTC, milliseconds.
std::string Iso8601Utc(std::chrono::system_clock::time_point time);

/// Whether a parameter, property or key called `name` may carry a secret: one of its words (split at
/// any non-alphanumeric and where lower case turns upper) is key, token, secret, password, passwd,
/// credential, or their plurals. "sdk_key", "pushToken" and "api-keys" are; "keyboard" and
/// "monkey" are not.
bool IsSensitiveName(std::string_view name);

/// What is written in place of the value of a sensitive name.
inline constexpr std::string_view REDACTED = "[redacted]";

/// The object {name: value, ...} in the given order, sensitive values redacted.
nlohmann::ordered_json ParametersJson(const std::vector<AnalyticsParameter>& parameters);
nlohmann::ordered_json DictionaryJson(const AnalyticsDictionary& parameters);

/// `value`, or REDACTED when `name` is sensitive.
std::string_view UnlessSensitive(std::string_view name, std::string_view value);

}  // namespace glyphora
