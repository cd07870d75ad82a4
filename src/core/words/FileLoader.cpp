/*
 * Loads a resource through the configured package reader and passes its text to a callback. The
 * overload taking a file name builds a URL from the current language and hands it to the URL
 * overload, which reads, unzips on request and reports failures. Configure must come before a
 * load, since the reader and the crash reporter are reached through Backends.
 */
#include "core/words/FileLoader.h"

#include "core/words/WordsUtils.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <stdexcept>
#include <utility>

namespace glyphora {
namespace {

/// The text of the resource, or the reader's reason why there is none.
ReadResult<std::string> ReadText(const PackageReader& files, std::string_view url, bool zipped) {
    if (!zipped) {
        return files.ReadUrlText(url);
    }
    BytesResult bytes = files.ReadUrlBytes(url);
    if (!bytes.ok) {
        return {false, {}, std::move(bytes.error)};
    }
    return {true, WordsUtils::Unzip(bytes.value), {}};
}

}  // namespace

void FileLoader::Configure(FileLoaderBackends backends) {
    // Configuring again destroys the earlier backends, as Reset does, so references obtained from
    // Backends do not outlive either call.
    links = std::make_unique<FileLoaderBackends>(std::move(backends));
}

void FileLoader::Reset() {
    links.reset();
}

const FileLoaderBackends& FileLoader::Backends() {
    if (!links) {
        throw std::logic_error("FileLoader used before Configure");
    }
    return *links;
}

std::string FileLoader::GetLevelFilePath(std::string_view lang, std::string_view fileName,
                                         std::string_view extension) {
    std::string path;
    // With "en", "5" and ".txt" the path is en/5.txt; with an empty language it is 5.txt, without
    // a leading slash.
    if (!lang.empty()) {
        path += lang;
        path += '/';
    }
    path += fileName;
    path += extension;
    return path;
}

std::string FileLoader::GetAbsolutePathFromRelative(std::string_view relativePath) {
    if (relativePath.starts_with('/')) {
        return std::string(relativePath);
    }
    std::string root(STREAMING_ASSETS_ROOT);
    // The 3 is the length of the placeholder, which the template must contain: replace throws
    // std::out_of_range when find gives npos. No separator is added before the relative path.
    root.replace(root.find("{0}"), 3, Backends().dataPath);
    return root + std::string(relativePath);
}

// The strings are taken by value so that the coroutine frame owns them while it is suspended.
Routine FileLoader::LoadFileAsync(std::string fileName, std::string extension, LoadedAction onLoaded,
                                  bool zipped) {
    const Localization* localization = Localization::Instance();
    if (localization == nullptr) {
        throw std::logic_error("FileLoader needs the localization service for the current language");
    }
    std::string url = GetAbsolutePathFromRelative(
        GetLevelFilePath(localization->CurrentLanguageCode(), fileName, extension));
    co_await LoadFileAsync(std::move(url), std::move(onLoaded), zipped);
}

Routine FileLoader::LoadFileAsync(std::string url, LoadedAction onLoaded, bool zipped) {
    const FileLoaderBackends& backends = Backends();
    const ReadResult<std::string> read = ReadText(backends.files, url, zipped);
    if (read.ok) {
        // An empty callback is allowed; the file is still read and failures are still reported.
        if (onLoaded) {
            onLoaded(read.value);
        }
    } else {
        // A failed read does not call the callback and does not throw, so the caller gets no other
        // signal from this coroutine.
        Log::Error("Error while reading file: " + url + ":\n" + read.error);
        backends.crashReporter.LogException("Error while reading file: " + url + ": " + read.error);
    }
    // The read and the callback are finished before this wait, which follows a successful and a
    // failed read alike.
    co_await NextFrame();
}

}  // namespace glyphora
