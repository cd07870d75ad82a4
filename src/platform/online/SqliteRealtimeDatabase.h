#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/online/DatabaseTree.h"
#include "platform/online/RealtimeDatabase.h"

namespace glyphora {

/// The realtime database with no server: the tree lives in one SQLite file in the player's data
/// folder (owner-only). Requests are checked on the calling thread, carried out in order on one worker
/// thread (started with the database) and their completions handed back through Poll.
///
/// A configurable latency holds every request for that long before it is carried out, as a round trip
/// to a server would, so callers' time limits can be exercised. CancelPending ends the requests not
/// yet carried out as Cancelled. Destruction finishes the request being carried out, drops the rest
/// and every completion that has not run.
///
/// Threads: requests, CancelPending and Poll from one thread (the main thread); SetLatency from any.
class SqliteRealtimeDatabase final : public RealtimeDatabase {
public:
    static constexpr std::string_view FILE_NAME = "realtime-database.sqlite";

    struct Settings {
        std::chrono::milliseconds latency{0};
        /// A written value, as compact JSON, may be at most this long.
        std::size_t maxWriteBytes = 1 << 20;
    };

    /// Opens (or creates) the tree in `file`. A file that is not a usable database is moved aside and a
    /// fresh one started; where no file can be used the session's tree lives in memory (logged). Never
    /// null.
    static std::unique_ptr<SqliteRealtimeDatabase> OpenFile(const std::filesystem::path& file,
                                                            Settings settings);
    static std::unique_ptr<SqliteRealtimeDatabase> OpenInMemory(Settings settings);

    ~SqliteRealtimeDatabase() override;
    SqliteRealtimeDatabase(const SqliteRealtimeDatabase&) = delete;
    SqliteRealtimeDatabase& operator=(const SqliteRealtimeDatabase&) = delete;

    void SetValue(std::string_view path, nlohmann::json value, WriteCompletion completion) override;
    void UpdateChildren(std::string_view path, nlohmann::json children, WriteCompletion completion) override;
    void GetValue(std::string_view path, ReadCompletion completion) override;
    std::size_t Poll() override;

    /// Applies to requests made afterwards.
    void SetLatency(std::chrono::milliseconds latency) { latencyMs.store(latency.count()); }
    void CancelPending();

private:
    using HandBack = std::function<void()>;
    struct Job {
        std::chrono::steady_clock::time_point due;
        /// Carried out on the worker; returns what Poll runs.
        std::function<HandBack(DatabaseTree&)> run;
        HandBack cancelled;
    };

    SqliteRealtimeDatabase(SqliteConnection connection, Settings settings);

    void Submit(std::function<HandBack(DatabaseTree&)> run, HandBack cancelled);
    void Refuse(HandBack failed);
    void Work(const std::stop_token& stop);

    Settings settings;
    std::atomic<long long> latencyMs;
    DatabaseTree tree;
    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<Job> jobs;
    std::vector<HandBack> finished;
    /// Declared last: it stops and joins before the members it uses go.
    std::jthread worker;
};

}  // namespace glyphora
