/*
 * Turns slash-separated text into a list of keys and back, and checks keys and JSON values against
 * the database limits. Parsing tests each key with IsValidDatabaseKey, and the value check applies
 * the same test to member names. The error text is written only on failure.
 */
#include "platform/online/DatabasePath.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/online/OnlineText.h"

namespace glyphora {

// Joins the keys without a leading or trailing slash; a path without keys gives an empty text.
std::string DatabasePath::Text() const {
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty()) {
            text.push_back('/');
        }
        text += key;
    }
    return text;
}

// Extends a copy, so this path stays unchanged. The key and depth rules are left to the caller.
DatabasePath DatabasePath::Child(std::string key) const {
    DatabasePath child = *this;
    child.keys.push_back(std::move(key));
    return child;
}

std::optional<DatabasePath> ParseDatabasePath(std::string_view text, std::string& error) {
    if (text.size() > DatabasePath::MAX_PATH_BYTES) {
        error = "the path is too long";
        return std::nullopt;
    }
    // One slash at either end is optional: "/a/b/" and "a/b" give the same keys, and "/" gives a
    // path without keys.
    if (text.starts_with('/')) {
        text.remove_prefix(1);
    }
    if (text.ends_with('/')) {
        text.remove_suffix(1);
    }
    DatabasePath path;
    while (!text.empty()) {
        const std::size_t slash = text.find('/');
        const std::string_view key = text.substr(0, slash);
        if (!IsValidDatabaseKey(key)) {
            error = key.empty() ? "the path has an empty key" : "the path has a key that is not allowed";
            return std::nullopt;
        }
        path.keys.emplace_back(key);
        // Tested after adding, so exactly MAX_DEPTH keys still pass.
        if (path.keys.size() > DatabasePath::MAX_DEPTH) {
            error = "the path is too deep";
            return std::nullopt;
        }
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
        // For "a//" one slash was stripped above and "a/" remains. After "a" the text is empty,
        // and the loop would end without noticing the empty key.
        if (slash != std::string_view::npos && text.empty()) {
            error = "the path has an empty key";
            return std::nullopt;
        }
    }
    return path;
}

bool IsValidDatabaseKey(std::string_view key) {
    if (key.empty() || key.size() > DatabasePath::MAX_KEY_BYTES || !IsValidUtf8(key) ||
        !HasNoControlCharacters(key)) {
        return false;
    }
    // A slash inside a key would split it in two when the path's text is parsed again.
    return key.find_first_of(".$#[]/") == std::string_view::npos;
}

// The caller gives the starting depth and each object or array level adds one, so the limit also
// bounds the recursion. The first problem found sets the error and stops the walk.
bool IsValidDatabaseValue(const nlohmann::json& value, std::size_t depth, std::string& error) {
    if (depth > DatabasePath::MAX_DEPTH) {
        error = "the value is too deep";
        return false;
    }
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!IsValidDatabaseKey(key)) {
                error = "the value has a member name that is not allowed";
                return false;
            }
            if (!IsValidDatabaseValue(child, depth + 1, error)) {
                return false;
            }
        }
        return true;
    }
    if (value.is_array()) {
        for (const auto& item : value) {
            if (!IsValidDatabaseValue(item, depth + 1, error)) {
                return false;
            }
        }
        return true;
    }
    if (value.is_string() && !IsValidUtf8(value.get_ref<const std::string&>())) {
        error = "the value has a text that is not UTF-8";
        return false;
    }
    // JSON has no notation for NaN or infinity; nlohmann writes them as null.
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        error = "the value has a number that is not finite";
        return false;
    }
    // Binary values have no JSON text form, and a discarded value is what a failed parse without
    // exceptions returns. Null, booleans and integers pass.
    if (value.is_binary() || value.is_discarded()) {
        error = "the value has an unsupported kind";
        return false;
    }
    return true;
}

}  // namespace glyphora
