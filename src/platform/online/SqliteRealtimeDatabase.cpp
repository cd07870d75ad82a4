/*
 * Carries database requests from the calling thread to one worker and brings their results back.
 * SetValue, UpdateChildren and GetValue check their arguments at once; what fails goes through
 * Refuse straight to the finished list, the rest through Submit into the job queue. Work takes the
 * front job once it is due, runs it against the tree and appends a closure holding the result to
 * the finished list, which Poll empties and runs. One mutex guards both lists. The tree has no
 * lock, because after construction only the worker touches it.
 */
#include "platform/online/SqliteRealtimeDatabase.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/PlatformLog.h"
#include "platform/store/DamagedStoreFile.h"

namespace glyphora {
namespace {

DatabaseResult Failure(std::string error) {
    return {DatabaseOutcome::Failed, std::move(error)};
}

const DatabaseResult CANCELLED{DatabaseOutcome::Cancelled, "the request was cancelled"};

// Runs one request on the worker; SQLite and JSON faults end it as failed.
template <typename Action>
DatabaseResult Attempt(const Action& action) {
    // An exception leaving the worker's thread function would end the process, so it becomes a
    // result here.
    try {
        action();
        return {};
    } catch (const std::exception& error) {
        return Failure(std::string("the database failed: ") + error.what());
    }
}

// Moves a file aside only after a failed open, and then opens the same path once more. The second
// failure is not caught here: it reaches OpenFile, which falls back to memory.
SqliteConnection OpenOrMoveAside(const std::filesystem::path& file) {
    try {
        return OpenOwnerOnlyDatabase(file, DatabaseTree::SCHEMA);
    } catch (const SqliteError& first) {
        // With no regular file at the path (a folder, say, or nothing could be created) there is
        // nothing to move, so the first error stands.
        if (!std::filesystem::is_regular_file(file)) {
            throw;
        }
        std::string failure;
        if (!MoveDamagedStoreAside(file, failure)) {
            throw SqliteError(std::string(first.what()) + "; " + failure);
        }
        PlatformLog::Warning(std::string("Realtime database: the file was unusable (") + first.what() +
                             ") and was moved aside");
        return OpenOwnerOnlyDatabase(file, DatabaseTree::SCHEMA);
    }
}

}  // namespace

std::unique_ptr<SqliteRealtimeDatabase> SqliteRealtimeDatabase::OpenFile(const std::filesystem::path& file,
                                                                         Settings settings) {
    // The try also covers the constructor, so a worker thread that cannot start leads to the
    // in-memory attempt too.
    try {
        return std::unique_ptr<SqliteRealtimeDatabase>(
            new SqliteRealtimeDatabase(OpenOrMoveAside(file), settings));
    } catch (const std::exception& error) {
        PlatformLog::Error(
            std::string("Realtime database: cannot use its file, keeping this session in memory: ") +
            error.what());
        return OpenInMemory(settings);
    }
}

std::unique_ptr<SqliteRealtimeDatabase> SqliteRealtimeDatabase::OpenInMemory(Settings settings) {
    return std::unique_ptr<SqliteRealtimeDatabase>(
        new SqliteRealtimeDatabase(OpenMemoryDatabase(DatabaseTree::SCHEMA), settings));
}

// The worker may enter Work before this constructor returns, so the lists, mutex and tree must be
// initialised ahead of it; member declaration order ensures that.
SqliteRealtimeDatabase::SqliteRealtimeDatabase(SqliteConnection connection, Settings settings)
    : settings(settings),
      latencyMs(settings.latency.count()),
      tree(std::move(connection)),
      worker([this](const std::stop_token& stop) { Work(stop); }) {}

// Only asks the worker to stop. The join happens when the worker member is destroyed, after this
// body, and waits for a job already running.
SqliteRealtimeDatabase::~SqliteRealtimeDatabase() {
    worker.request_stop();
    wake.notify_all();
}

void SqliteRealtimeDatabase::SetValue(std::string_view path, nlohmann::json value,
                                      WriteCompletion completion) {
    std::string error;
    std::optional<DatabasePath> parsed = ParseDatabasePath(path, error);
    // The size is measured only for a valid value, and the limit itself is allowed: with the
    // default, 1048576 bytes pass and 1048577 are refused.
    if (parsed && IsValidDatabaseValue(value, parsed->keys.size(), error) &&
        value.dump().size() > settings.maxWriteBytes) {
        error = "the value is too large";
    }
    // An empty error is the sign that every check passed, and that parsed can be dereferenced
    // below.
    if (!error.empty()) {
        return Refuse([completion, result = Failure(error)] { completion(result); });
    }
    Submit(
        [completion, target = std::move(*parsed),
         written = std::move(value)](DatabaseTree& tree) -> HandBack {
            // Runs on the worker. The completion is only wrapped with its result, not called, so
            // that it runs on the polling thread.
            const DatabaseResult result = Attempt([&] { tree.Set(target, written); });
            return [completion, result] { completion(result); };
        },
        [completion] { completion(CANCELLED); });
}

void SqliteRealtimeDatabase::UpdateChildren(std::string_view path, nlohmann::json children,
                                            WriteCompletion completion) {
    std::string error;
    std::optional<DatabasePath> parsed = ParseDatabasePath(path, error);
    if (parsed && !children.is_object()) {
        error = "the children must be an object";
    } else if (parsed && IsValidDatabaseValue(children, parsed->keys.size(), error) &&
               children.dump().size() > settings.maxWriteBytes) {
        error = "the value is too large";
    }
    if (!error.empty()) {
        return Refuse([completion, result = Failure(error)] { completion(result); });
    }
    Submit(
        [completion, target = std::move(*parsed),
         written = std::move(children)](DatabaseTree& tree) -> HandBack {
            const DatabaseResult result = Attempt([&] { tree.Update(target, written); });
            return [completion, result] { completion(result); };
        },
        [completion] { completion(CANCELLED); });
}

void SqliteRealtimeDatabase::GetValue(std::string_view path, ReadCompletion completion) {
    std::string error;
    std::optional<DatabasePath> parsed = ParseDatabasePath(path, error);
    // Carries the path as asked, so that refused, failed and cancelled reads still name their
    // node.
    DataSnapshot empty{std::string(path), std::nullopt};
    if (!parsed) {
        return Refuse([completion, result = Failure(error), empty] { completion(result, empty); });
    }
    Submit(
        [completion, target = std::move(*parsed), empty](DatabaseTree& tree) -> HandBack {
            DataSnapshot snapshot = empty;
            const DatabaseResult result = Attempt([&] { snapshot.value = tree.Get(target); });
            if (result.outcome != DatabaseOutcome::Succeeded) {
                snapshot.value.reset();
            }
            return [completion, result, snapshot] { completion(result, snapshot); };
        },
        [completion, empty] { completion(CANCELLED, empty); });
}

std::size_t SqliteRealtimeDatabase::Poll() {
    std::vector<HandBack> ready;
    {
        // The list is swapped out under the lock and run without it. A completion that makes a
        // request locks the same mutex and would deadlock otherwise; what it adds to the finished
        // list waits for the next Poll.
        const std::lock_guard lock(mutex);
        ready.swap(finished);
    }
    for (const HandBack& handBack : ready) {
        handBack();
    }
    return ready.size();
}

// Reaches only jobs still queued. The one being carried out has left the queue and ends with its
// real result. The cancelled completions run from the next Poll, not in this call.
void SqliteRealtimeDatabase::CancelPending() {
    const std::lock_guard lock(mutex);
    for (Job& job : jobs) {
        finished.push_back(std::move(job.cancelled));
    }
    jobs.clear();
    wake.notify_all();
}

void SqliteRealtimeDatabase::Submit(std::function<HandBack(DatabaseTree&)> run, HandBack cancelled) {
    // The latency is fixed into the job here, so a later SetLatency does not move it.
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(latencyMs.load());
    {
        const std::lock_guard lock(mutex);
        jobs.push_back({due, std::move(run), std::move(cancelled)});
    }
    wake.notify_all();
}

// Skips the queue and the latency, so a refusal can be handed back before requests made earlier.
// The worker never waits for this list and needs no wake.
void SqliteRealtimeDatabase::Refuse(HandBack failed) {
    const std::lock_guard lock(mutex);
    finished.push_back(std::move(failed));
}

void SqliteRealtimeDatabase::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        if (jobs.empty()) {
            wake.wait(lock, stop, [this] { return !jobs.empty(); });
            continue;
        }
        // Copied because the wait below releases the lock and CancelPending may clear the queue
        // meanwhile. Only the front job is timed: if the latency drops from 500 to 0 ms, a later
        // job still waits behind the earlier one, which keeps requests in order.
        const auto due = jobs.front().due;
        if (std::chrono::steady_clock::now() < due) {
            // Woken early by a cancellation (the queue emptied) or by the stop.
            wake.wait_until(lock, stop, due, [this] { return jobs.empty(); });
            continue;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // The job runs unlocked, so requests and Poll on the main thread do not wait for SQLite.
        lock.unlock();
        HandBack handBack = job.run(tree);
        lock.lock();
        finished.push_back(std::move(handBack));
    }
}

}  // namespace glyphora
