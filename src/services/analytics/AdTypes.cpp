/*
 * Labels an ad type by its name, or by its number when nameless.
 */
#include "services/analytics/AdTypes.h"

namespace glyphora {

std::string AdTypeLabel(AdType type) {
    const std::string_view name = AdTypeName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

}  // namespace glyphora
