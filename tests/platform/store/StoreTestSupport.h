#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PlatformLog.h"

namespace glyphora::testing {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphora-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return folder; }

private:
    std::filesystem::path folder;
};

/// Collects the platform log while it lives; the default destination returns afterwards.
class LogCapture {
public:
    LogCapture() {
        PlatformLog::SetSink([this](PlatformLogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() { PlatformLog::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Whether a line of `level` contains `text`.
    bool Has(PlatformLogLevel level, std::string_view text) const {
        for (const auto& [lineLevel, line] : lines) {
            if (lineLevel == level && line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool AnyContains(std::string_view text) const {
        return Has(PlatformLogLevel::Warning, text) || Has(PlatformLogLevel::Error, text);
    }

private:
    std::vector<std::pair<PlatformLogLevel, std::string>> lines;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// What a kill at this moment would leave of the store at `file`: the file and its write-ahead log, as
/// they stand, copied into `folder` (empty before each copy); the writes of a transaction still open
/// are not committed in them. Returns the copy's path, for a store opened as the next start would.
inline std::filesystem::path CopyAsKilled(const std::filesystem::path& file,
                                          const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / file.filename();
    for (const char* suffix : {"", "-wal"}) {
        const std::filesystem::path from = file.string() + suffix;
        if (std::filesystem::exists(from)) {
            std::filesystem::copy_file(from, copy.string() + suffix);
        }
    }
    return copy;
}

}  // namespace glyphora::testing
