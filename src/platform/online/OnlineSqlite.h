#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/store/StoreDatabase.h"

namespace glyphora {

/// A failed SQLite call of the online backends; the message is SQLite's, never a bound value.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

/// Opens (or creates) the SQLite file of an online backend: the file and the folders made for it are
/// the owner's only (0600 and 0700; SQLite gives its journal the file's mode), links are not followed,
/// a busy file is waited for up to a second (another process, such as glyphora-cli, may be writing),
/// and `schemaSql` (CREATE ... IF NOT EXISTS) runs. Throws SqliteError. The connection may then be used
/// by one thread at a time.
SqliteConnection OpenOwnerOnlyDatabase(const std::filesystem::path& file, std::string_view schemaSql);
/// The same over a private in-memory database (tests, or a player without a writable folder).
SqliteConnection OpenMemoryDatabase(std::string_view schemaSql);

/// Runs statements without parameters. Throws SqliteError.
void ExecuteSql(sqlite3* connection, const std::string& sql);
/// Prepares one statement. Throws SqliteError.
SqliteStatement PrepareSql(sqlite3* connection, std::string_view sql);
/// Binds parameter `index` (from 1) as text or as an integer. Throw SqliteError.
void BindText(sqlite3_stmt* statement, int index, std::string_view text);
void BindInteger(sqlite3_stmt* statement, int index, int64_t value);
/// Steps once: true for a row, false when done. Throws SqliteError.
bool StepRow(sqlite3_stmt* statement);
/// The text of column `column` of the current row ("" for NULL).
std::string ColumnText(sqlite3_stmt* statement, int column);
int64_t ColumnInteger(sqlite3_stmt* statement, int column);

/// BEGIN IMMEDIATE on creation; rolled back on destruction unless committed. Throws SqliteError.
class SqliteTransaction {
public:
    explicit SqliteTransaction(sqlite3* connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    sqlite3* connection;
    bool committed = false;
};

}  // namespace glyphora
