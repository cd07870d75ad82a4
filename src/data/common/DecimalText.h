#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace glyphora {

/// `text` without ASCII blanks (space, tab, line breaks, form feed, vertical tab) at either end.
std::string_view TrimAsciiBlanks(std::string_view text);

/// The whole text as a decimal 64-bit integer as this game writes them ("-12", no blanks, no plus sign);
/// std::nullopt otherwise.
std::optional<int64_t> ParseInt64(std::string_view text);

/// A decimal 32-bit integer with blanks around it and an optional leading sign allowed ("  +12 ");
/// std::nullopt otherwise.
std::optional<int32_t> ParseInt32Lenient(std::string_view text);

}  // namespace glyphora
