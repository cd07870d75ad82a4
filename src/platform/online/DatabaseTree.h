#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/online/DatabasePath.h"
#include "platform/online/OnlineSqlite.h"

namespace glyphora {

/// The node tree of the realtime database in one SQLite connection: one row per leaf, keyed by its
/// path text, the leaf as JSON text. Paths and values are always bound parameters. A write keeps the
/// tree consistent: no leaf has anything stored under it. Values must have passed IsValidDatabaseValue.
/// Every call throws SqliteError when SQLite fails, leaving the tree as it was. One thread at a time.
class DatabaseTree {
public:
    static constexpr const char* SCHEMA =
        "CREATE TABLE IF NOT EXISTS nodes ("
        " path TEXT PRIMARY KEY NOT NULL,"
        " value TEXT NOT NULL"
        ") STRICT, WITHOUT ROWID;";

    explicit DatabaseTree(SqliteConnection connection) : connection(std::move(connection)) {}

    void Set(const DatabasePath& path, const nlohmann::json& value);
    /// `children` must be an object; each member replaces that child.
    void Update(const DatabasePath& path, const nlohmann::json& children);
    /// The node's value, none when it holds nothing.
    std::optional<nlohmann::json> Get(const DatabasePath& path);

private:
    void Replace(const DatabasePath& path, const nlohmann::json& value);
    void InsertLeaves(const DatabasePath& path, const nlohmann::json& value);

    SqliteConnection connection;
};

}  // namespace glyphora
