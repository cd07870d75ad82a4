#pragma once

#include "data/ports/CrashReporter.h"
#include "engine/files/PackageReader.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace glyphora {

/// What FileLoader reads through. Both references must outlive every load.
struct FileLoaderBackends {
    /// The reader of the shipped files, which also answers streaming-assets URLs.
    const PackageReader& files;
    /// The installed package's path, the {0} of the streaming-assets URL.
    std::string dataPath;
    /// Receives a report for every file that cannot be read.
    CrashReporter& crashReporter;
};

/// Loads a shipped file of the current language (the word lists, the pack catalogue) on a
/// frame-stepped routine. Static, main thread only; Configure must run before a load (std::logic_error
/// otherwise), and the language-dependent form needs the localization service installed.
class FileLoader {
public:
    using LoadedAction = std::function<void(const std::string& text)>;

    /// The streaming-assets root; {0} is the data path.
    static constexpr std::string_view STREAMING_ASSETS_ROOT = "jar:file://{0}!/assets/";

    /// Installs the backends; the composition root calls it once, tests as they need.
    static void Configure(FileLoaderBackends backends);
    /// Forgets the backends (tests, shutdown).
    static void Reset();

    /// lang + "/" (nothing when `lang` is empty) + fileName + extension.
    static std::string GetLevelFilePath(std::string_view lang, std::string_view fileName,
                                        std::string_view extension);
    /// The streaming-assets root of the configured data path joined with `relativePath` (a rooted path
    /// is taken as it is, as a path join does).
    static std::string GetAbsolutePathFromRelative(std::string_view relativePath);

    /// The URL form for `fileName` + `extension` in the folder of the current language.
    static Routine LoadFileAsync(std::string fileName, std::string extension, LoadedAction onLoaded,
                                 bool zipped);
    /// Reads the whole resource at `url` at once (no frame passes during the read) and hands its text to
    /// `onLoaded`: the unscrambled bytes when `zipped`, else the text as read. A resource that cannot be
    /// read is logged as an error and reported to the crash reporter, and `onLoaded` is not called. Either
    /// way the routine then waits one frame and ends.
    static Routine LoadFileAsync(std::string url, LoadedAction onLoaded, bool zipped);

private:
    static const FileLoaderBackends& Backends();

    static inline std::unique_ptr<FileLoaderBackends> links;
};

}  // namespace glyphora
