/*
 * Stores a JSON tree in SQLite as one row per leaf and rebuilds the requested part when it is
 * read. Set and Update both go through Replace, which clears the old subtree and any leaf above it
 * before InsertLeaves writes the new rows. Clearing has to come first, because the plain INSERT
 * fails on a path that is still present. Each write runs in a single transaction, so a failure
 * midway commits nothing.
 */
#include "platform/online/DatabaseTree.h"

#include <sqlite3.h>

#include <string>

namespace glyphora {
namespace {

// Every descendant of "p" is "p/..." and sorts from "p/" up to, not including, "p0" ('0' follows '/').
std::string SubtreeStart(const std::string& path) {
    return path + "/";
}
std::string SubtreeEnd(const std::string& path) {
    return path + "0";
}

}  // namespace

void DatabaseTree::Set(const DatabasePath& path, const nlohmann::json& value) {
    SqliteTransaction transaction(connection.get());
    Replace(path, value);
    transaction.Commit();
}

// Children not named in `children` keep their stored values. A null member deletes its child,
// since Replace clears the old rows and InsertLeaves then writes none.
void DatabaseTree::Update(const DatabasePath& path, const nlohmann::json& children) {
    SqliteTransaction transaction(connection.get());
    for (const auto& [key, child] : children.items()) {
        Replace(path.Child(key), child);
    }
    transaction.Commit();
}

std::optional<nlohmann::json> DatabaseTree::Get(const DatabasePath& path) {
    const std::string text = path.Text();
    const SqliteStatement leaf = PrepareSql(connection.get(), "SELECT value FROM nodes WHERE path = ?1");
    BindText(leaf.get(), 1, text);
    if (StepRow(leaf.get())) {
        return nlohmann::json::parse(ColumnText(leaf.get(), 0));
    }

    // No leaf sits at the path itself, so the value must come from the rows below it. The root has
    // the text "", and the range "/" to "0" would match no stored path because they carry no
    // leading slash; it reads the whole table instead.
    const bool root = path.keys.empty();
    const SqliteStatement below =
        PrepareSql(connection.get(),
                   root ? "SELECT path, value FROM nodes ORDER BY path"
                        : "SELECT path, value FROM nodes WHERE path >= ?1 AND path < ?2 ORDER BY path");
    const std::string prefix = root ? std::string() : SubtreeStart(text);
    if (!root) {
        BindText(below.get(), 1, prefix);
        BindText(below.get(), 2, SubtreeEnd(text));
    }
    std::optional<nlohmann::json> tree;
    while (StepRow(below.get())) {
        const std::string relative = ColumnText(below.get(), 0).substr(prefix.size());
        if (!tree) {
            tree = nlohmann::json::object();
        }
        // For the relative path "a/b/c" the loop steps into "a" and "b", and the leaf is assigned
        // to "c" after it. Indexing a missing member creates a null that becomes an object on the
        // next indexing. This relies on no leaf having rows under it, or the walk would index into
        // a scalar.
        nlohmann::json* node = &*tree;
        std::size_t start = 0;
        for (std::size_t slash = relative.find('/'); slash != std::string::npos;
             start = slash + 1, slash = relative.find('/', start)) {
            node = &(*node)[relative.substr(start, slash - start)];
        }
        (*node)[relative.substr(start)] = nlohmann::json::parse(ColumnText(below.get(), 1));
    }
    return tree;
}

void DatabaseTree::Replace(const DatabasePath& path, const nlohmann::json& value) {
    const std::string text = path.Text();
    if (path.keys.empty()) {
        ExecuteSql(connection.get(), "DELETE FROM nodes");
    } else {
        const SqliteStatement subtree =
            PrepareSql(connection.get(), "DELETE FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
        BindText(subtree.get(), 1, text);
        BindText(subtree.get(), 2, SubtreeStart(text));
        BindText(subtree.get(), 3, SubtreeEnd(text));
        StepRow(subtree.get());
    }
    // A leaf above the node would now hold children: the new value replaces it.
    const SqliteStatement ancestor = PrepareSql(connection.get(), "DELETE FROM nodes WHERE path = ?1");
    DatabasePath above;
    for (std::size_t depth = 0; depth < path.keys.size(); ++depth) {
        BindText(ancestor.get(), 1, above.Text());
        StepRow(ancestor.get());
        // SQLite refuses new bindings on a stepped statement until it is reset. For "a/b/c" the
        // rounds delete "", "a" and "a/b".
        sqlite3_reset(ancestor.get());
        above.keys.push_back(path.keys[depth]);
    }
    InsertLeaves(path, value);
}

void DatabaseTree::InsertLeaves(const DatabasePath& path, const nlohmann::json& value) {
    if (value.is_null()) {
        return;
    }
    // An empty object leaves no row at all, so it reads back as no value. Arrays are not split up:
    // they fall through and are stored whole as one leaf.
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            InsertLeaves(path.Child(key), child);
        }
        return;
    }
    const SqliteStatement insert =
        PrepareSql(connection.get(), "INSERT INTO nodes (path, value) VALUES (?1, ?2)");
    BindText(insert.get(), 1, path.Text());
    BindText(insert.get(), 2, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict));
    StepRow(insert.get());
}

}  // namespace glyphora
