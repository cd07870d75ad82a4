#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/localization/LocalizationFiles.h"
#include "engine/log/Log.h"

namespace glyphora::testing {

/// Collects the engine log while it lives; standard error takes it again afterwards.
class EngineLogCapture {
public:
    EngineLogCapture() {
        Log::SetSink(
            [this](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    ~EngineLogCapture() { Log::SetSink({}); }
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    /// How many lines of `level` contain `text`.
    int Count(LogLevel level, std::string_view text = {}) const {
        int count = 0;
        for (const auto& [lineLevel, line] : lines) {
            count += lineLevel == level && line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    std::vector<std::pair<LogLevel, std::string>> lines;
};

/// A reader over files held in memory, by relative path; any other path is a read error.
inline LocalizationFileReader ReadFromMemory(std::map<std::string, std::string> files) {
    return [files = std::move(files)](std::string_view path) {
        const auto found = files.find(std::string(path));
        if (found == files.end()) {
            return LocalizationFileRead{false, {}, "no such file"};
        }
        return LocalizationFileRead{true, found->second, {}};
    };
}

}  // namespace glyphora::testing
