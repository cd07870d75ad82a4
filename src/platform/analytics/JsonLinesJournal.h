#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsTypes.h"

namespace glyphora {

/// One append-only file of JSON lines for one service role: every Write adds one object
/// {"ts": "2024-05-01T12:34:56.789Z", "role": role, "kind": kind, ...fields} and a line feed, flushed
/// at once. The file and its folders are created by the first Write. When the file cannot be created
/// or written, the first failure is logged as a warning and every later line is dropped silently:
/// analytics never breaks the game. Texts that are not valid UTF-8 are written with replacement
/// characters. Safe from any thread.
class JsonLinesJournal {
public:
    /// `clock` stamps the lines; empty means the system clock.
    JsonLinesJournal(std::filesystem::path file, std::string role, AnalyticsClock clock);

    /// `fields` must be an object; its members follow "kind" in their order.
    void Write(std::string_view kind, const nlohmann::ordered_json& fields);

    const std::filesystem::path& Path() const { return path; }

private:
    bool Open();
    void Fail(std::string_view what);

    std::filesystem::path path;
    std::string role;
    AnalyticsClock clock;
    std::mutex mutex;
    std::ofstream stream;
    bool failed = false;
};

}  // namespace glyphora
