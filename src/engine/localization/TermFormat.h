#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace glyphora {

/// Fills the placeholders {0}, {1}, ... of `pattern` with `arguments` by index, in one pass (a filled
/// argument is never searched again). A placeholder whose index has no argument stays as written, and so
/// does any brace that does not open "{digits}" ("{", "{x}", "{}", "{-1}").
std::string FillPlaceholders(std::string_view pattern, std::span<const std::string> arguments);

/// The text an argument of a formatted term stands for: strings as they are, integers in decimal.
template <typename T>
std::string FormatArgument(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        static_assert(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>,
                      "format a term with strings or integers; turn other values into text first");
        return std::to_string(value);
    }
}

}  // namespace glyphora
