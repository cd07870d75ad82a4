#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphora {

/// The ad types. The numbers are part of every stored or sent form, and other code builds keys and
/// texts from the member names (AdTypeName), so neither may change.
enum class AdType : int32_t {
    INTERSTITIAL = 3,
    BANNER = 4,
    REWARDED_VIDEO = 128,
    MREC = 512,
};

/// The member name as written above ("INTERSTITIAL", "REWARDED_VIDEO", ...); "" for a number that is no
/// member.
std::string_view AdTypeName(AdType type);
/// The member name, or the number in decimal for any other value: for keys, logs and event values,
/// which must never be empty.
std::string AdTypeLabel(AdType type);

}  // namespace glyphora
