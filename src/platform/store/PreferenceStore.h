#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace glyphora {

/// The player's persistent key-value store, one SQLite file per player.
///
/// Contract:
/// - Every Set* is durable when it returns (its own transaction, WAL journal, full sync) and returns
///   false, after logging, when the write failed; the key is logged, never the value.
/// - A value reads back with the type it was written with; a Get* of a key stored as another type, or
///   absent, returns the given default.
/// - RunInTransaction groups writes that must land together: all of them or none.
/// - A file that is corrupt or not a database is moved aside (renamed with a timestamp, logged) and a
///   fresh store starts, so the game never fails on its own save file.
/// Main thread only.
class PreferenceStore {
public:
    /// Opens (or creates) the store at `path`, creating missing parent folders.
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
    /// An optional bool is stored as the integer 1 or 0; absent means no value.
    std::optional<bool> GetOptionalBool(std::string_view key) const;

    bool SetInt(std::string_view key, int32_t value);
    bool SetLong(std::string_view key, int64_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetDouble(std::string_view key, double value);
    bool SetString(std::string_view key, std::string_view value);
    /// Stores 1 or 0; std::nullopt deletes the key.
    bool SetOptionalBool(std::string_view key, std::optional<bool> value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Runs `writes`; their changes land together when it returns normally and are all rolled back when
    /// it throws (the exception is rethrown). Nests: an inner group lands with the outer one.
    void RunInTransaction(const std::function<void()>& writes);

    /// Where the store lives; empty for an in-memory store.
    const std::filesystem::path& Path() const { return path; }

private:
    PreferenceStore(sqlite3* database, std::filesystem::path path);

    sqlite3* database;
    std::filesystem::path path;
};

}  // namespace glyphora
