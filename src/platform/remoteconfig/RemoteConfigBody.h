#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/remoteconfig/RemoteConfigTypes.h"

namespace glyphora {

/// Reads a fetched configuration: one JSON object whose every value is a string, a number or a
/// boolean. Values become texts: strings as they are, numbers as written in the body ("1.50" stays
/// "1.50"), booleans as "true" and "false"; a repeated key keeps its last value. Anything else (an
/// empty body, not JSON, an array, a single value, a nested object or array, null, trailing bytes)
/// gives std::nullopt and the reason in `error`, which never quotes a value.
std::optional<RemoteConfigValues> ParseRemoteConfigBody(std::string_view body, std::string& error);

}  // namespace glyphora
