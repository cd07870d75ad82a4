#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreDatabase.h"

namespace glyphora {

/// The player's persistent key-value store, one SQLite file per player.
///
/// Contract:
/// - Every Set* is durable when it returns (its own transaction, WAL journal, full sync) and returns
///   false, after logging, when the write failed; the key is logged, never the value.
/// - A value reads back with the type it was written with, bit for bit (floats and doubles too, NaN and
///   -0 included; strings may hold any bytes, NUL too). A Get* of a key stored as another type, or
///   absent, or unreadable (logged), returns the given default.
/// - An empty key is a caller's fault: logged, Get* returns the default, Set* and DeleteKey return false.
/// - RunInTransaction groups writes that must land together: all of them or none.
/// - A file that is corrupt or not a database is moved aside (renamed with a timestamp, logged) and a
///   fresh store starts, so the game never fails on its own save file. A store that is damaged while
///   open keeps answering defaults and refusing writes (logged) until the next start moves it aside.
/// - Where the file cannot be used at all (its folder cannot be created, it cannot be opened or
///   written, another program holds it), OpenFile logs an error and returns an in-memory store: the game
///   runs, and nothing of this session is kept. Path() is then empty.
/// Main thread only. A Get costs one lookup by key on a statement prepared at open.
class PreferenceStore {
public:
    /// Opens (or creates) the store at `path`, creating missing parent folders. Never null.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path);
    /// A store that lives in memory only; for tests and for a player without a writable data folder.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// An optional bool is the 32-bit integer 1 (true) or any other (false); absent means no value, and so
    /// does a value of another type.
    std::optional<bool> GetOptionalBool(std::string_view key) const;

    bool SetInt(std::string_view key, int32_t value);
    bool SetLong(std::string_view key, int64_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetDouble(std::string_view key, double value);
    bool SetString(std::string_view key, std::string_view value);
    /// Stores the 32-bit integer 1 or 0, so GetInt reads it too; std::nullopt deletes the key.
    bool SetOptionalBool(std::string_view key, std::optional<bool> value);

    /// Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// True when the key is gone afterwards, whether or not it was there.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Runs `writes`; their changes land together when it returns normally and are all rolled back when
    /// it throws (the exception is rethrown). Nests: an inner group lands with the outer one, and an inner
    /// group that throws rolls back only its own writes. Inside a group a Set's true means "accepted
    /// into the group"; once any write of the group failed, later ones are refused and the whole
    /// outermost group is rolled back. Returns whether the group's writes landed (for an inner group:
    /// whether nothing of the group has failed so far). When the group cannot start (another process
    /// holds the store), `writes` does not run and false is returned.
    bool RunInTransaction(const std::function<void()>& writes);

    /// Where the store lives; empty for an in-memory store.
    const std::filesystem::path& Path() const { return path; }

private:
    /// Persisted in every row: never renumber.
    enum class ValueType : int { Int32 = 1, Int64 = 2, Float = 3, Double = 4, String = 5 };

    PreferenceStore(StoreDatabase database, std::filesystem::path path);

    std::optional<int64_t> ReadInteger(std::string_view key, ValueType type) const;
    std::optional<std::string> ReadText(std::string_view key) const;
    /// Steps the value lookup; true when `key` holds a value of `type` in a column of `columnType`.
    bool FindValue(std::string_view key, ValueType type, int columnType) const;
    /// Binds `key` to a lookup statement and steps it; true when a row is there. Failures are warnings.
    bool Lookup(sqlite3_stmt* statement, std::string_view key) const;

    bool WriteInteger(std::string_view key, ValueType type, int64_t value);
    bool AcceptWrite(std::string_view key, std::string_view action);
    bool MayWrite(std::string_view key, std::string_view action);
    /// Steps a bound write unless binding failed (`code`); logs and fails the group when it did not land.
    bool Finish(sqlite3_stmt* statement, int code, std::string_view action, std::string_view key);

    void FailGroup();
    void UndoGroupLevel(bool outermost, bool hasSavepoint);
    bool FinishOutermostGroup();
    int Execute(const char* sql);

    StoreDatabase database;
    std::filesystem::path path;
    int groupDepth = 0;
    bool groupFailed = false;
};

}  // namespace glyphora
