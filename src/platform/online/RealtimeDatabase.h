#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace glyphora {

enum class DatabaseOutcome { Succeeded, Failed, Cancelled };

/// How a database request ended. `error` says why it failed (never a stored value); empty otherwise.
struct DatabaseResult {
    DatabaseOutcome outcome = DatabaseOutcome::Succeeded;
    std::string error;
};

/// A node as read: its path as asked and its value, none when the node holds nothing.
struct DataSnapshot {
    std::string path;
    std::optional<nlohmann::json> value;

    bool Exists() const { return value.has_value(); }
};

/// The realtime database: a tree of JSON nodes addressed by slash-separated paths (see DatabasePath for
/// what a path and a key may be). Objects are trees of child nodes; texts, numbers, booleans and arrays
/// are leaves; null and empty objects hold nothing, so writing them removes a node.
///
/// Requests return at once; each completion runs exactly once from a later Poll on the thread that
/// polls (the main thread), unless the database is destroyed first, which drops it. A request that is
/// refused (malformed path or value, too large) fails the same way, never inside the call.
class RealtimeDatabase {
public:
    using WriteCompletion = std::function<void(const DatabaseResult& result)>;
    using ReadCompletion = std::function<void(const DatabaseResult& result, const DataSnapshot& snapshot)>;

    virtual ~RealtimeDatabase() = default;

    /// Replaces the node at `path` (and everything under it) with `value`.
    virtual void SetValue(std::string_view path, nlohmann::json value, WriteCompletion completion) = 0;
    /// Replaces only the named children of the node at `path`; `children` must be an object whose
    /// member names are keys. Its other children stay.
    virtual void UpdateChildren(std::string_view path, nlohmann::json children,
                                WriteCompletion completion) = 0;
    /// Reads the node at `path`.
    virtual void GetValue(std::string_view path, ReadCompletion completion) = 0;

    /// Runs the completions of the requests finished since the last Poll, in the order they finished;
    /// returns how many ran. Completions may make new requests.
    virtual std::size_t Poll() = 0;
};

}  // namespace glyphora
