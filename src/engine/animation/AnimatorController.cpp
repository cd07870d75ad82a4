/*
 * Looks up states and parameters by name in linear time and returns their position, the form in
 * which transitions and conditions refer to them.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace glyphora {

namespace {

template <typename T>
std::optional<std::size_t> IndexOfName(const std::vector<T>& items, std::string_view name) {
    const auto found =
        std::find_if(items.begin(), items.end(), [name](const T& item) { return item.name == name; });
    // The first match wins; an empty list also ends here and gives none.
    if (found == items.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - items.begin());
}

}  // namespace

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    return IndexOfName(states, name);
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    return IndexOfName(parameters, name);
}

}  // namespace glyphora
