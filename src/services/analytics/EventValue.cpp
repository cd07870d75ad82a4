/*
 * Turns the typed values of an event dictionary into what the analytics services accept.
 * ToParameterValue picks the integer, double or text form at compile time for each alternative,
 * and ToDictionaryValue builds on it, treating only bool differently.
 */
#include "services/analytics/EventValue.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace glyphora {
namespace {

// The standard counts bool as an integral type; without the exclusion true would be sent as 1
// instead of "True".
template <typename T>
constexpr bool IS_INTEGER = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
int64_t ToInt64(T number) {
    // Only a 64-bit unsigned value can exceed the signed range: 9223372036854775807 passes,
    // 9223372036854775808 throws.
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(int64_t)) {
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            throw std::overflow_error("unsigned value beyond the 64-bit integer range");
        }
    }
    return static_cast<int64_t>(number);
}

/// The shortest text that reads back as the same number.
template <typename F>
std::string ShortestText(F number) {
    // The shortest form of a float or double fits well within 64 characters, so the result needs
    // no error check. Keeping the type F matters: 0.1f gives "0.1", but widened to double first it
    // would give a longer text.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool IsIntegerNumber(const EventValue& value) {
    return std::visit([](const auto& item) { return IS_INTEGER<std::decay_t<decltype(item)>>; }, value);
}

bool IsDecimalNumber(const EventValue& value) {
    return std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
}

std::string TextForm(const EventValue& value) {
    return std::visit(
        [](const auto& item) -> std::string {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, bool>) {
                return item ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return item;
            } else if constexpr (std::is_same_v<T, EnumMember>) {
                return item.name;
            } else if constexpr (std::is_floating_point_v<T>) {
                return ShortestText(item);
            } else {
                // 8-bit integers are promoted to int here, so they print as numbers, not
                // characters.
                return std::to_string(item);
            }
        },
        value);
}

AnalyticsParameterValue ToParameterValue(const EventValue& value) {
    return std::visit(
        [&value](const auto& item) -> AnalyticsParameterValue {
            using T = std::decay_t<decltype(item)>;
            if constexpr (IS_INTEGER<T>) {
                return ToInt64(item);
            } else if constexpr (std::is_floating_point_v<T>) {
                return static_cast<double>(item);
            } else {
                return TextForm(value);
            }
        },
        value);
}

AnalyticsValue ToDictionaryValue(const EventValue& value) {
    // Must come first, because ToParameterValue would already have turned the flag into text.
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    return std::visit([](auto&& converted) -> AnalyticsValue { return converted; }, ToParameterValue(value));
}

}  // namespace glyphora
