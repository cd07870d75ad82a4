/*
 * Keeps typed preferences in a SQLite database through prepared statements that are reused from
 * call to call. The getters go through FindValue and Lookup and fall back to the caller's default;
 * the setters pass AcceptWrite, bind the upsert statement and end in Finish, which runs it and
 * reports failure. RunInTransaction joins writes into one all-or-nothing group, nested ones
 * included. Its state is groupDepth and groupFailed: one failed write sets the flag, later writes
 * are refused, and the outermost level rolls everything back and clears it.
 */
#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <new>
#include <system_error>
#include <utility>

#include "platform/PlatformLog.h"
#include "platform/store/DamagedStoreFile.h"

namespace glyphora {
namespace {

// Resets a statement when a Get or Set is done with it, so no read transaction outlives the call (an
// open one would hold back checkpoints) and no binding keeps pointing at a caller's string.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : statement(statement) {}
    // The result of the reset is ignored: it only repeats the error of the last step, which Lookup
    // or Finish has already logged.
    ~StatementScope() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* statement;
};

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must live until the
// statement's StatementScope ends.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Names the key, never the value: values may be tokens.
std::string FailureText(std::string_view action, std::string_view key, std::string_view reason) {
    std::string text = "Preference store: cannot ";
    text += action;
    // Actions on the whole store pass an empty key and get no quotes: "cannot clear the store:
    // ..." against "cannot write "volume": ...".
    if (!key.empty()) {
        text += " \"";
        text += key;
        text += '"';
    }
    text += ": ";
    text += reason;
    return text;
}

bool IsUsableKey(std::string_view key, std::string_view action) {
    if (key.empty()) {
        PlatformLog::Error(FailureText(action, key, "the key is empty"));
        return false;
    }
    return true;
}

std::unique_ptr<PreferenceStore> InMemoryFallback(const std::string& why) {
    PlatformLog::Error("Preference store: " + why + "; keeping preferences in memory for this session");
    return PreferenceStore::OpenInMemory();
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& path) {
    std::error_code error;
    // A bare file name has no folder to create; error then stays clear and the check below passes.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    if (error) {
        return InMemoryFallback("cannot create the folder of " + path.string() + " (" + error.message() +
                                ")");
    }
    StoreOpening opening = OpenStoreFile(path);
    if (opening.verdict == StoreOpenVerdict::Damaged) {
        std::string failure;
        const std::optional<std::filesystem::path> movedTo = MoveDamagedStoreAside(path, failure);
        if (!movedTo) {
            return InMemoryFallback(path.string() + " is damaged (" + opening.reason + ") and " + failure);
        }
        PlatformLog::Warning("Preference store: " + path.string() + " was damaged (" + opening.reason +
                             "); moved it to " + movedTo->string() + " and started a fresh store");
        // Tried once more only: if the fresh file is not Ready either, whatever the verdict, the
        // check below falls back to memory.
        opening = OpenStoreFile(path);
    }
    if (opening.verdict != StoreOpenVerdict::Ready) {
        return InMemoryFallback("cannot use " + path.string() + " (" + opening.reason + ")");
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(opening.database), path));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    StoreOpening opening = OpenStoreInMemory();
    if (opening.verdict != StoreOpenVerdict::Ready) {
        throw std::bad_alloc();  // a private in-memory database fails only when memory runs out
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(opening.database), {}));
}

PreferenceStore::PreferenceStore(StoreDatabase database, std::filesystem::path path)
    : database(std::move(database)), path(std::move(path)) {}

PreferenceStore::~PreferenceStore() = default;

// The default also stands in for a value written under another type and for a stored number
// outside the int32 range, which is not cut down to fit.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const std::optional<int64_t> stored = ReadInteger(key, ValueType::Int32);
    return stored && std::in_range<int32_t>(*stored) ? static_cast<int32_t>(*stored) : defaultValue;
}

// The type tag must match exactly, so a key written with SetInt gives the default here and does
// not widen.
int64_t PreferenceStore::GetLong(std::string_view key, int64_t defaultValue) const {
    return ReadInteger(key, ValueType::Int64).value_or(defaultValue);
}

// Floats and doubles are kept as their bit patterns: exact, and SQLite would store a NaN as NULL.
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    // SetFloat stores an unsigned 32-bit pattern, so 1.0f is kept as 1065353216; a number outside
    // 0 to 4294967295 cannot be one and gives the default.
    const std::optional<int64_t> stored = ReadInteger(key, ValueType::Float);
    return stored && std::in_range<uint32_t>(*stored) ? std::bit_cast<float>(static_cast<uint32_t>(*stored))
                                                      : defaultValue;
}

double PreferenceStore::GetDouble(std::string_view key, double defaultValue) const {
    const std::optional<int64_t> stored = ReadInteger(key, ValueType::Double);
    return stored ? std::bit_cast<double>(*stored) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> stored = ReadText(key);
    return stored ? std::move(*stored) : std::string(defaultValue);
}

// Shares the Int32 tag with SetInt: 1 reads as true, any other stored number as false, and a
// missing key or another type as std::nullopt.
std::optional<bool> PreferenceStore::GetOptionalBool(std::string_view key) const {
    const std::optional<int64_t> stored = ReadInteger(key, ValueType::Int32);
    return stored ? std::optional<bool>(*stored == 1) : std::nullopt;
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return WriteInteger(key, ValueType::Int32, value);
}

bool PreferenceStore::SetLong(std::string_view key, int64_t value) {
    return WriteInteger(key, ValueType::Int64, value);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // The pattern is unsigned, so widening to 64 bits never makes it negative, and GetFloat's
    // range check accepts it even for negative floats.
    return WriteInteger(key, ValueType::Float, std::bit_cast<uint32_t>(value));
}

bool PreferenceStore::SetDouble(std::string_view key, double value) {
    return WriteInteger(key, ValueType::Double, std::bit_cast<int64_t>(value));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!AcceptWrite(key, "write")) {
        return false;
    }
    sqlite3_stmt* statement = database.upsertValue.get();
    const StatementScope scope(statement);
    // Parameter 1 is the key, 2 the type tag, 3 the value. The first bind that fails skips the
    // others, and Finish then reports its code without running the statement.
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::String));
    }
    if (code == SQLITE_OK) {
        code = BindText(statement, 3, value);
    }
    return Finish(statement, code, "write", key);
}

// No value is stored as no row, which GetOptionalBool reads back as std::nullopt.
bool PreferenceStore::SetOptionalBool(std::string_view key, std::optional<bool> value) {
    return value ? SetInt(key, *value ? 1 : 0) : DeleteKey(key);
}

// Checks no type: this can be true for a key whose GetInt still gives the default. A failed lookup
// counts as absent.
bool PreferenceStore::HasKey(std::string_view key) const {
    const StatementScope scope(database.selectPresence.get());
    return Lookup(database.selectPresence.get(), key);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!AcceptWrite(key, "delete")) {
        return false;
    }
    sqlite3_stmt* statement = database.deleteValue.get();
    const StatementScope scope(statement);
    return Finish(statement, BindText(statement, 1, key), "delete", key);
}

bool PreferenceStore::DeleteAll() {
    // Calls MayWrite directly, because AcceptWrite would refuse the empty key.
    if (!MayWrite({}, "clear the store")) {
        return false;
    }
    sqlite3_stmt* statement = database.deleteAll.get();
    const StatementScope scope(statement);
    return Finish(statement, SQLITE_OK, "clear the store", {});
}

// Runs writes as one group and returns whether it still stands; for a nested group true is
// provisional, as only the outermost COMMIT makes it last. A failed write anywhere dooms the whole
// group even when writes ignores the result. An exception undoes only its own level: if A is
// written outside, B in a nested group that throws, and the outer callback catches it, B is undone
// and A is committed.
bool PreferenceStore::RunInTransaction(const std::function<void()>& writes) {
    const bool outermost = groupDepth == 0;
    // After a failure nothing more lands before the outermost group rolls back, so no savepoint is needed.
    const bool hasSavepoint = outermost || !groupFailed;
    // BEGIN IMMEDIATE takes the write lock up front, so a busy database shows here and not in the
    // middle of the group. Nested savepoints may share one name, since SQLite picks the most
    // recent.
    if (hasSavepoint && Execute(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT preference_group") != SQLITE_OK) {
        PlatformLog::Error(
            FailureText("start a group of writes", {}, sqlite3_errmsg(database.connection.get())));
        // Marks the enclosing group when a nested level cannot start; at depth 0 it does nothing.
        // In both cases writes has not run.
        FailGroup();
        return false;
    }
    // Raised only once the level has begun, because FailGroup takes a depth above 0 to mean that a
    // group is open.
    ++groupDepth;
    try {
        writes();
    } catch (...) {
        --groupDepth;
        UndoGroupLevel(outermost, hasSavepoint);
        throw;
    }
    --groupDepth;
    if (outermost) {
        return FinishOutermostGroup();
    }
    // Releasing folds this level's writes into the enclosing one. In a failed group the savepoint
    // is left alone, as the outermost ROLLBACK removes it.
    if (hasSavepoint && !groupFailed && Execute("RELEASE preference_group") != SQLITE_OK) {
        FailGroup();
    }
    return !groupFailed;
}

std::optional<int64_t> PreferenceStore::ReadInteger(std::string_view key, ValueType type) const {
    sqlite3_stmt* statement = database.selectValue.get();
    // Declared before the lookup so that the reset comes after the column is read; column values
    // are gone once the statement is reset.
    const StatementScope scope(statement);
    if (!FindValue(key, type, SQLITE_INTEGER)) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement, 1);
}

std::optional<std::string> PreferenceStore::ReadText(std::string_view key) const {
    sqlite3_stmt* statement = database.selectValue.get();
    const StatementScope scope(statement);
    if (!FindValue(key, ValueType::String, SQLITE_TEXT)) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const int size = sqlite3_column_bytes(statement, 1);  // after column_text, as SQLite asks
    // Copies the text before the scope resets the statement and the pointer dies. Taking the
    // length from SQLite keeps text with embedded zero bytes whole.
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// On true the statement stands on the found row, with the type tag in column 0 and the value in
// column 1, so the caller reads it before its StatementScope ends.
bool PreferenceStore::FindValue(std::string_view key, ValueType type, int columnType) const {
    sqlite3_stmt* statement = database.selectValue.get();
    // Checking the column's own type too keeps a hand-edited row from reading as garbage.
    return Lookup(statement, key) && sqlite3_column_int(statement, 0) == static_cast<int>(type) &&
           sqlite3_column_type(statement, 1) == columnType;
}

// Binds and steps but does not reset, so each caller holds a StatementScope. A missing key is no
// error and is not logged; a failed read is logged, returns false as well, and does not fail an
// open group.
bool PreferenceStore::Lookup(sqlite3_stmt* statement, std::string_view key) const {
    if (!IsUsableKey(key, "read")) {
        return false;
    }
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        PlatformLog::Warning(FailureText("read", key, sqlite3_errmsg(database.connection.get())) +
                             "; using the default");
    }
    return code == SQLITE_ROW;
}

bool PreferenceStore::WriteInteger(std::string_view key, ValueType type, int64_t value) {
    if (!AcceptWrite(key, "write")) {
        return false;
    }
    sqlite3_stmt* statement = database.upsertValue.get();
    const StatementScope scope(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_int(statement, 2, static_cast<int>(type));
    }
    if (code == SQLITE_OK) {
        code = sqlite3_bind_int64(statement, 3, value);
    }
    return Finish(statement, code, "write", key);
}

// Both checks come before any binding, so a refused write leaves the statement untouched.
bool PreferenceStore::AcceptWrite(std::string_view key, std::string_view action) {
    if (!IsUsableKey(key, action)) {
        FailGroup();  // a refused write is a failed write: its group must not land without it
        return false;
    }
    return MayWrite(key, action);
}

// Once a group has failed, its remaining writes are turned away here. Outside a group the flag is
// false, since FailGroup sets it only inside one and the outermost level clears it.
bool PreferenceStore::MayWrite(std::string_view key, std::string_view action) {
    if (groupFailed) {
        PlatformLog::Error(FailureText(action, key, "an earlier write of its group failed"));
        return false;
    }
    return true;
}

// Takes the result of the binding and steps only if that was SQLITE_OK. SQLITE_DONE is the one
// success; anything else, a bind error included, is logged and fails the open group.
bool PreferenceStore::Finish(sqlite3_stmt* statement, int code, std::string_view action,
                             std::string_view key) {
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    if (code == SQLITE_DONE) {
        return true;
    }
    PlatformLog::Error(FailureText(action, key, sqlite3_errmsg(database.connection.get())));
    FailGroup();
    return false;
}

// Outside a group each statement commits by itself, so a failure there must not block later
// writes.
void PreferenceStore::FailGroup() {
    if (groupDepth > 0) {
        groupFailed = true;
    }
}

// Runs while an exception passes through, after groupDepth has been lowered; a nested level still
// has a depth of at least 1, so FailGroup works here. ROLLBACK TO undoes the writes but keeps the
// savepoint, hence the RELEASE after it. If either fails, this level cannot be undone alone and
// the whole group is marked failed.
void PreferenceStore::UndoGroupLevel(bool outermost, bool hasSavepoint) {
    if (outermost) {
        // Some I/O errors have SQLite roll the whole transaction back by itself.
        if (!sqlite3_get_autocommit(database.connection.get())) {
            Execute("ROLLBACK");
        }
        groupFailed = false;
        return;
    }
    // A failed group is rolled back whole by the outermost level; only a sound one undoes its own part.
    if (hasSavepoint && !groupFailed &&
        (Execute("ROLLBACK TO preference_group") != SQLITE_OK ||
         Execute("RELEASE preference_group") != SQLITE_OK)) {
        FailGroup();
    }
}

// Commits a sound group; a failed one, or one whose COMMIT fails, is rolled back and gives false.
bool PreferenceStore::FinishOutermostGroup() {
    if (!groupFailed) {
        if (Execute("COMMIT") == SQLITE_OK) {
            return true;
        }
        PlatformLog::Error(
            FailureText("commit a group of writes", {}, sqlite3_errmsg(database.connection.get())));
    }
    // A COMMIT that fails, for example on a busy database, can leave the transaction open.
    // Autocommit being off shows that, and without the ROLLBACK the next BEGIN would fail.
    if (!sqlite3_get_autocommit(database.connection.get())) {
        Execute("ROLLBACK");
    }
    // Cleared so that the failure does not block writes made after this group.
    groupFailed = false;
    PlatformLog::Error("Preference store: a group of writes failed and was rolled back whole");
    return false;
}

// Returns only the result code; a caller that wants the reason reads sqlite3_errmsg before the
// connection is used again.
int PreferenceStore::Execute(const char* sql) {
    return sqlite3_exec(database.connection.get(), sql, nullptr, nullptr, nullptr);
}

}  // namespace glyphora
