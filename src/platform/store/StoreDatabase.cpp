#include "platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/PlatformLog.h"

namespace glyphora {
namespace {

// "Glyp" in the file header: another program's database is never mistaken for a store.
constexpr int32_t APPLICATION_ID = 0x476C7970;
constexpr int SCHEMA_VERSION = 1;
// A second running instance may hold the file for a moment; past this a write fails instead of
// freezing the frame.
constexpr int BUSY_TIMEOUT_MS = 1000;
// The played-level records are one text of some megabytes, rewritten after every level: large pages keep
// its overflow chain short (few page headers and pointers to walk, few frames in the log), and the cache
// holds all of it so that nothing spills into the log before the commit.
constexpr int PAGE_SIZE = 65536;
constexpr int CACHE_SIZE_KIB = 8192;
constexpr int WAL_CHECKPOINT_BYTES = 16 << 20;

// STRICT keeps every value exactly as bound (no column affinity turns the text "12" into a number);
// `type` tells how a value was written, so it reads back as that type only.
std::string CreateSchemaSql() {
    return "BEGIN;"
           "CREATE TABLE preferences ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " type INTEGER NOT NULL,"
           " value ANY NOT NULL"
           ") STRICT, WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(APPLICATION_ID) + ";PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) +
           ";COMMIT;";
}

struct Answer {
    int code = SQLITE_OK;
    std::string text;  ///< first column of the first row; empty when there is none
};

SqliteStatement Prepare(sqlite3* connection, const char* sql, unsigned flags, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v3(connection, sql, -1, flags, &statement, nullptr);
    return SqliteStatement(statement);
}

Answer QueryText(sqlite3* connection, const char* sql) {
    Answer answer;
    const SqliteStatement statement = Prepare(connection, sql, 0, answer.code);
    if (answer.code != SQLITE_OK) {
        return answer;
    }
    answer.code = sqlite3_step(statement.get());
    if (answer.code == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(statement.get(), 0)) {
            answer.text = reinterpret_cast<const char*>(text);
        }
        answer.code = SQLITE_OK;
    } else if (answer.code == SQLITE_DONE) {
        answer.code = SQLITE_OK;
    }
    return answer;
}

StoreOpenVerdict VerdictOf(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? StoreOpenVerdict::Damaged
                                                                 : StoreOpenVerdict::Unavailable;
}

StoreOpening Refuse(sqlite3* connection, StoreOpenVerdict verdict, std::string reason) {
    if (verdict == StoreOpenVerdict::Damaged && connection != nullptr) {
        // Closing would checkpoint the log into the damaged file; keep both as they are for a bug report.
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    StoreOpening opening;
    opening.verdict = verdict;
    opening.reason = std::move(reason);
    return opening;
}

StoreOpening RefuseFor(sqlite3* connection, int code) {
    return Refuse(connection, VerdictOf(code),
                  connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code));
}

enum class FileKind { Store, Empty, Foreign };

// A store carries our id; a file without an id or tables is a new, empty database.
FileKind KindOf(sqlite3* connection, int& code) {
    const Answer id = QueryText(connection, "PRAGMA application_id");
    const Answer objects = QueryText(connection, "SELECT count(*) FROM sqlite_schema");
    code = id.code != SQLITE_OK ? id.code : objects.code;
    if (id.text == std::to_string(APPLICATION_ID)) {
        return FileKind::Store;
    }
    return id.text == "0" && objects.text == "0" ? FileKind::Empty : FileKind::Foreign;
}

// A store made with another page size is rebuilt once with ours. Its log must go first (a database in
// WAL mode keeps its page size), which needs the file to itself; while another instance has it open the
// store stays as it is and works at its old size.
void MoveToPageSize(sqlite3* connection) {
    if (QueryText(connection, "PRAGMA page_size").text == std::to_string(PAGE_SIZE)) {
        return;
    }
    if (QueryText(connection, "PRAGMA journal_mode = DELETE").text != "delete") {
        return;
    }
    const std::string sql = "PRAGMA page_size = " + std::to_string(PAGE_SIZE) + ";VACUUM;";
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        PlatformLog::Warning(std::string("Preference store: kept the old page size (") +
                             sqlite3_errmsg(connection) + ")");
    }
}

StoreOpening Open(const std::string& location, bool isFile) {
    sqlite3* connection = nullptr;
    const int openCode =
        sqlite3_open_v2(location.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    StoreDatabase database;
    database.connection.reset(connection);  // a failed open still hands back a handle to close
    if (openCode != SQLITE_OK) {
        return RefuseFor(connection, openCode);
    }
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (sqlite3_db_readonly(connection, "main") == 1) {
        return Refuse(connection, StoreOpenVerdict::Unavailable, "the file is read-only");
    }

    // Checks come before anything that writes, so a damaged file is moved aside untouched.
    const Answer check = QueryText(connection, "PRAGMA quick_check");
    if (check.code != SQLITE_OK) {
        return RefuseFor(connection, check.code);
    }
    if (check.text != "ok") {
        return Refuse(connection, StoreOpenVerdict::Damaged, "integrity check: " + check.text);
    }
    int code = SQLITE_OK;
    const FileKind kind = KindOf(connection, code);
    if (code != SQLITE_OK) {
        return RefuseFor(connection, code);
    }
    if (kind == FileKind::Foreign) {
        return Refuse(connection, StoreOpenVerdict::Damaged, "another program's database");
    }

    if (kind == FileKind::Empty) {
        // Before the first write, which fixes the page size of a new database.
        sqlite3_exec(connection, ("PRAGMA page_size = " + std::to_string(PAGE_SIZE)).c_str(), nullptr,
                     nullptr, nullptr);
    } else {
        MoveToPageSize(connection);
    }
    sqlite3_exec(connection, ("PRAGMA cache_size = -" + std::to_string(CACHE_SIZE_KIB)).c_str(), nullptr,
                 nullptr, nullptr);
    const Answer journal = QueryText(connection, "PRAGMA journal_mode = WAL");
    if (journal.code != SQLITE_OK) {
        return RefuseFor(connection, journal.code);
    }
    if (isFile && journal.text != "wal") {
        // Some network file systems lack the shared memory the log needs; a rollback journal is as safe.
        PlatformLog::Warning(
            "Preference store: no write-ahead log on this file system; using a rollback journal");
    }
    // The log is copied into the file once it holds a few saves of the records; counted in pages, the
    // default would let it grow to 64 MiB at our page size, and copy it after each save at 4 KiB.
    const int pageSize = std::atoi(QueryText(connection, "PRAGMA page_size").text.c_str());
    if (pageSize > 0) {
        sqlite3_exec(
            connection,
            ("PRAGMA wal_autocheckpoint = " + std::to_string(WAL_CHECKPOINT_BYTES / pageSize)).c_str(),
            nullptr, nullptr, nullptr);
    }
    code = sqlite3_exec(connection, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK && kind == FileKind::Empty) {
        code = sqlite3_exec(connection, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        return RefuseFor(connection, code);
    }

    const struct {
        SqliteStatement& statement;
        const char* sql;
    } statements[] = {
        {database.selectValue, "SELECT type, value FROM preferences WHERE key = ?1"},
        {database.selectPresence, "SELECT 1 FROM preferences WHERE key = ?1"},
        {database.upsertValue, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"},
        {database.deleteValue, "DELETE FROM preferences WHERE key = ?1"},
        {database.deleteAll, "DELETE FROM preferences"},
    };
    for (const auto& [statement, sql] : statements) {
        statement = Prepare(connection, sql, SQLITE_PREPARE_PERSISTENT, code);
        if (code != SQLITE_OK) {
            // A plain error here means our id on a file whose table is missing or altered.
            const bool schemaBroken = (code & 0xff) == SQLITE_ERROR;
            return schemaBroken ? Refuse(connection, StoreOpenVerdict::Damaged, sqlite3_errmsg(connection))
                                : RefuseFor(connection, code);
        }
    }

    StoreOpening opening;
    opening.verdict = StoreOpenVerdict::Ready;
    opening.database = std::move(database);
    return opening;
}

}  // namespace

void SqliteCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StoreOpening OpenStoreFile(const std::filesystem::path& file) {
    return Open(file.string(), true);
}

StoreOpening OpenStoreInMemory() {
    return Open(":memory:", false);
}

}  // namespace glyphora
