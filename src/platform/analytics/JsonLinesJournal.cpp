/*
 * Turns each Write into one JSON line at the end of a file that is opened on first use. The line
 * is built before the mutex is taken; the mutex then covers the stream and the failed flag. Open
 * and Fail rely on Write holding it, and once Fail sets the flag, later writes return before
 * touching the disk.
 */
#include "platform/analytics/JsonLinesJournal.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/PlatformLog.h"
#include "platform/analytics/AnalyticsJson.h"

namespace glyphora {

JsonLinesJournal::JsonLinesJournal(std::filesystem::path file, std::string role, AnalyticsClock clock)
    : path(std::move(file)),
      role(std::move(role)),
      clock(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }) {}

void JsonLinesJournal::Write(std::string_view kind, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json record = {{"ts", Iso8601Utc(clock())}, {"role", role}, {"kind", kind}};
    // update overwrites equal keys, so a field named "kind" would replace the argument.
    record.update(fields);
    // Indent -1 keeps the object on one line, and line feeds inside strings are escaped.
    const std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';

    std::lock_guard lock(mutex);
    if (failed || !Open()) {
        return;
    }
    stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream.flush();
    if (!stream) {
        Fail("cannot be written");
    }
}

bool JsonLinesJournal::Open() {
    if (stream.is_open()) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        Fail("cannot get its folder (" + error.message() + ")");
        return false;
    }
    stream.open(path, std::ios::binary | std::ios::app);
    if (!stream) {
        Fail("cannot be opened");
        return false;
    }
    return true;
}

void JsonLinesJournal::Fail(std::string_view what) {
    failed = true;
    PlatformLog::Warning("The " + role + " journal " + path.string() + " " + std::string(what) +
                         "; its records of this session are dropped");
}

}  // namespace glyphora
