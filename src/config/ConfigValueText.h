#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

// How remote-configuration texts read as numbers and booleans. Always the invariant form, whatever the
// player's locale: a decimal point, no digit grouping.

/// A real number: blanks around it, an optional sign, digits with an optional decimal point (".5" and
/// "5." too), an optional exponent ("1e-3"). Refuses grouping ("1,000"), a comma as decimal mark,
/// infinities, NaN, hexadecimal and values beyond the float range.
std::optional<float> ParseInvariantFloat(std::string_view text);

/// A decimal 64-bit integer with blanks around it and an optional sign.
std::optional<int64_t> ParseInt64Lenient(std::string_view text);

/// "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off" and the empty text
/// are false, in any letter case; std::nullopt for anything else (blanks included).
std::optional<bool> ParseConfigBool(std::string_view text);

/// The shortest text without exponent that reads back as exactly `value` ("0.4", "0.0005", "2").
std::string InvariantText(float value);

}  // namespace glyphora
