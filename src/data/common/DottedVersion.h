#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace glyphora {

/// A dotted numeric version such as "1.4.6": one or more components of decimal digits joined by dots.
/// Versions compare component by component; a missing component counts as 0, so "1.5" equals "1.5.0".
class DottedVersion {
public:
    /// std::nullopt for anything else: empty text, an empty component, a sign, blanks, letters, or a
    /// component beyond 32 bits.
    static std::optional<DottedVersion> Parse(std::string_view text);

    friend std::strong_ordering operator<=>(const DottedVersion& left, const DottedVersion& right);
    friend bool operator==(const DottedVersion& left, const DottedVersion& right) {
        return (left <=> right) == 0;
    }

private:
    explicit DottedVersion(std::vector<uint32_t> components) : components(std::move(components)) {}

    std::vector<uint32_t> components;
};

}  // namespace glyphora
