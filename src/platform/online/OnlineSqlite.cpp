/*
 * Wraps the SQLite C interface so that failures become SqliteError and handles are released by
 * their owners. Both ways of opening a database end in Open, which configures the connection and
 * runs the schema. Callers then prepare a statement, bind its parameters, step it and read its
 * columns, within a SqliteTransaction when several statements must take effect together.
 */
#include "platform/online/OnlineSqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace glyphora {
namespace {

constexpr int BUSY_TIMEOUT_MS = 1000;

[[noreturn]] void Fail(sqlite3* connection, int code) {
    // The connection's message is the more detailed one; without a connection only the general
    // text for the code is available.
    throw SqliteError(connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code));
}

void Check(sqlite3* connection, int code) {
    if (code != SQLITE_OK) {
        Fail(connection, code);
    }
}

// Works from the outermost missing folder inwards, as mkdir makes one level at a time. For a/b/c
// with only a present, it makes a/b and then a/b/c. Folders that already exist keep their mode,
// and the empty parent of a relative path ends the recursion.
void MakeOwnerOnlyFolders(const std::filesystem::path& folder) {
    if (folder.empty() || std::filesystem::exists(folder)) {
        return;
    }
    MakeOwnerOnlyFolders(folder.parent_path());
    // EEXIST is accepted because another process may make the folder between the check above and
    // this call.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw SqliteError("cannot create the folder: " + std::string(std::strerror(errno)));
    }
}

// Created (or narrowed) before SQLite opens it, so the file is never readable by others.
void MakeOwnerOnlyFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        throw SqliteError("cannot open the file: " + std::string(std::strerror(errno)));
    }
    // The mode given to open applies only to a file it creates, so one that already existed is
    // narrowed here, through the descriptor rather than the path.
    const int changed = ::fchmod(descriptor, 0600);
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    if (changed != 0) {
        throw SqliteError("cannot restrict the file: " + std::string(std::strerror(error)));
    }
}

SqliteConnection Open(const std::string& location, int extraFlags, std::string_view schemaSql) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(location.c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | extraFlags, nullptr);
    // Owned before the check, since SQLite usually gives a handle even when opening fails, and it
    // must still be closed. Check reads the error message from it first.
    SqliteConnection connection(raw);
    Check(raw, code);
    sqlite3_extended_result_codes(raw, 1);
    // Set before the schema runs, so that creating the tables also waits for another process
    // holding the file.
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    ExecuteSql(raw, std::string(schemaSql));
    return connection;
}

}  // namespace

SqliteConnection OpenOwnerOnlyDatabase(const std::filesystem::path& file, std::string_view schemaSql) {
    MakeOwnerOnlyFolders(file.parent_path());
    MakeOwnerOnlyFile(file);
    return Open(file.string(), SQLITE_OPEN_NOFOLLOW, schemaSql);
}

SqliteConnection OpenMemoryDatabase(std::string_view schemaSql) {
    return Open(":memory:", 0, schemaSql);
}

void ExecuteSql(sqlite3* connection, const std::string& sql) {
    Check(connection, sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr));
}

SqliteStatement PrepareSql(sqlite3* connection, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed explicitly, so the view need not end in a null character.
    const int code =
        sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    SqliteStatement owned(statement);
    Check(connection, code);
    return owned;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may go away before the statement is
    // stepped.
    Check(sqlite3_db_handle(statement),
          sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void BindInteger(sqlite3_stmt* statement, int index, int64_t value) {
    Check(sqlite3_db_handle(statement), sqlite3_bind_int64(statement, index, value));
}

bool StepRow(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // Anything other than a row or the end is an error, including a busy file once the timeout has
    // run out.
    Fail(sqlite3_db_handle(statement), code);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    // The byte count is asked for after the text, so it measures the UTF-8 form, and text with
    // embedded null characters keeps its full length.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

int64_t ColumnInteger(sqlite3_stmt* statement, int column) {
    return sqlite3_column_int64(statement, column);
}

SqliteTransaction::SqliteTransaction(sqlite3* connection) : connection(connection) {
    // IMMEDIATE takes the write lock at the start, so what the transaction reads cannot be changed
    // by another process before it writes.
    ExecuteSql(connection, "BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (!committed) {
        // Calls SQLite directly and ignores the result, because ExecuteSql could throw from a
        // destructor.
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteTransaction::Commit() {
    ExecuteSql(connection, "COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
    committed = true;
}

}  // namespace glyphora
