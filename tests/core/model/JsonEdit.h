#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace glyphora {

/// One edit of a saved JSON form for the tables of refused inputs: the value at `pointer` is replaced,
/// or removed when `replacement` is empty.
struct JsonEdit {
    const char* name;
    std::string pointer;
    std::optional<nlohmann::json> replacement;

    nlohmann::json AppliedTo(nlohmann::json json) const {
        const nlohmann::json::json_pointer at(pointer);
        if (replacement) {
            json[at] = *replacement;
        } else if (nlohmann::json& parent = json[at.parent_pointer()]; parent.is_array()) {
            parent.erase(std::stoul(at.back()));
        } else {
            parent.erase(at.back());
        }
        return json;
    }
};

}  // namespace glyphora
