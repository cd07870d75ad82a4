#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace glyphora {

/// A node's address in the realtime database: its keys from the root. The root has none.
struct DatabasePath {
    static constexpr std::size_t MAX_KEY_BYTES = 768;
    static constexpr std::size_t MAX_DEPTH = 32;
    static constexpr std::size_t MAX_PATH_BYTES = 4096;

    std::vector<std::string> keys;

    /// The keys joined with "/", no leading slash; "" for the root. The stored form.
    std::string Text() const;
    /// This path with `key` appended (the key is not checked here).
    DatabasePath Child(std::string key) const;

    bool operator==(const DatabasePath&) const = default;
};

/// Reads a slash-separated path ("/FCMTokens/abc/token"; leading and trailing slashes are optional,
/// "" and "/" name the root). Refused, with `error` saying why (never echoing the path): more than
/// MAX_PATH_BYTES, an empty key ("a//b"), a key that IsValidDatabaseKey refuses, more than MAX_DEPTH
/// keys.
std::optional<DatabasePath> ParseDatabasePath(std::string_view text, std::string& error);

/// A key is 1 to MAX_KEY_BYTES bytes of valid UTF-8 without ASCII control characters and without
/// any of . $ # [ ] / (the last would smuggle a deeper path into one key).
bool IsValidDatabaseKey(std::string_view key);

/// Checks a value before it is written under a path `depth` keys deep: object member names must be
/// valid keys, the whole tree at most MAX_DEPTH deep counted from the root, texts valid UTF-8, numbers
/// finite. Null (anywhere) means "no value". False with `error` on the first fault.
bool IsValidDatabaseValue(const nlohmann::json& value, std::size_t depth, std::string& error);

}  // namespace glyphora
