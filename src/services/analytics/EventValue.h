#pragma once

#include "platform/analytics/AnalyticsTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace glyphora {

/// A member of an enumeration in an event dictionary: it travels by its member name.
struct EnumMember {
    std::string name;

    bool operator==(const EnumMember&) const = default;
};

/// One value of an event dictionary, of any of the types the game's events carry. Integers keep their
/// width and signedness until they are sent, so the typing rules below see what the caller passed.
using EventValue = std::variant<bool, int8_t, int16_t, int32_t, int64_t, uint8_t, uint16_t, uint32_t,
                                uint64_t, float, double, std::string, EnumMember>;
/// Name-value pairs, sent in this order.
using EventDictionary = std::vector<std::pair<std::string, EventValue>>;

// The typing rules of the dictionary path (AndroidIosFirebaseAnalyticsManager::SendEvent).

/// True for a signed or unsigned 8-, 16-, 32- or 64-bit integer (not for a bool).
bool IsIntegerNumber(const EventValue& value);
/// True for a 32-bit or 64-bit floating-point number.
bool IsDecimalNumber(const EventValue& value);
/// The text form of any value: a bool as "True" or "False", an enumeration member as its name, a text
/// as itself, a number in decimal (a float or double as its shortest round-trip form).
std::string TextForm(const EventValue& value);

/// The primary service's parameter value: an integer as a 64-bit integer, a floating-point number as a
/// double, anything else as its TextForm. Throws std::overflow_error for an unsigned value above the
/// 64-bit signed range (it has no faithful integer parameter).
AnalyticsParameterValue ToParameterValue(const EventValue& value);
/// The other services' dictionary value: a bool stays a bool, integers and floating-point numbers as for
/// the primary service, texts and enumeration members as text. Throws like ToParameterValue.
AnalyticsValue ToDictionaryValue(const EventValue& value);

}  // namespace glyphora
