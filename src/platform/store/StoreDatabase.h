#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace glyphora {

struct SqliteCloser {
    void operator()(sqlite3* connection) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

/// The preference store's connection and its statements, prepared once so that a Get or Set only binds
/// and steps. The connection comes first so that it is closed after its statements are finalized.
struct StoreDatabase {
    std::unique_ptr<sqlite3, SqliteCloser> connection;
    SqliteStatement selectValue;     ///< ?1 key → type tag, value
    SqliteStatement selectPresence;  ///< ?1 key → one row when the key is there
    SqliteStatement upsertValue;     ///< ?1 key, ?2 type tag, ?3 value
    SqliteStatement deleteValue;     ///< ?1 key
    SqliteStatement deleteAll;
};

enum class StoreOpenVerdict {
    Ready,        ///< the database is usable
    Damaged,      ///< corrupt, not a database, or another program's database: move it aside
    Unavailable,  ///< cannot be opened or written (permissions, a folder in its place, locked)
};

struct StoreOpening {
    StoreOpenVerdict verdict = StoreOpenVerdict::Unavailable;
    StoreDatabase database;  ///< set only when Ready
    std::string reason;      ///< why not, for the log
};

/// Opens the store file (created when missing), checks it (header, `PRAGMA quick_check`, schema), turns on
/// the write-ahead log and full sync, creates the table of a new store and prepares the statements.
/// Nothing is written to a file judged damaged.
StoreOpening OpenStoreFile(const std::filesystem::path& file);

/// The same over a private in-memory database.
StoreOpening OpenStoreInMemory();

}  // namespace glyphora
