/*
 * Parses dotted versions into lists of numbers and orders them numerically, so that "1.10" comes
 * after "1.9".
 */
#include "data/common/DottedVersion.h"

#include <algorithm>
#include <charconv>

namespace glyphora {

std::optional<DottedVersion> DottedVersion::Parse(std::string_view text) {
    std::vector<uint32_t> components;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view piece = text.substr(0, dot);
        // The empty check also catches a trailing dot: "1." leaves an empty text after its first
        // component, and the next round refuses it.
        if (piece.empty() ||
            !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        uint32_t value = 0;  // from_chars fails here only on a component beyond 32 bits
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (error != std::errc() || end != piece.data() + piece.size()) {
            return std::nullopt;
        }
        components.push_back(value);
        // Without a further dot the piece was the whole remaining text, so this is the one way to
        // succeed.
        if (dot == std::string_view::npos) {
            return DottedVersion(std::move(components));
        }
        text.remove_prefix(dot + 1);
    }
}

std::strong_ordering operator<=>(const DottedVersion& left, const DottedVersion& right) {
    const std::size_t count = std::max(left.components.size(), right.components.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The shorter version is padded with zeros: "1.5" against "1.5.1" compares 1 with 1, 5
        // with 5, then 0 with 1, and is less.
        const uint32_t a = i < left.components.size() ? left.components[i] : 0;
        const uint32_t b = i < right.components.size() ? right.components[i] : 0;
        if (a != b) {
            return a <=> b;
        }
    }
    return std::strong_ordering::equal;
}

}  // namespace glyphora
