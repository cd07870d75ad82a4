#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace glyphora {

/// The outcome of reading one shipped file: its bytes in `value` when `ok`, else why not in `error`.
/// The fields match the engine's package reader results, so an adapter is a one-line lambda.
struct LocalizationFileRead {
    bool ok = false;
    std::string value;
    std::string error;
};

/// Reads a shipped file by its path relative to the assets root, '/'-separated
/// ("localization/en.json"). Must not throw; called on the main thread while the tables load.
using LocalizationFileReader = std::function<LocalizationFileRead(std::string_view relativePath)>;

/// A reader over the assets folder `assetsRoot` on disk. Paths that would leave the folder (empty,
/// absolute, with a ".." part or a NUL byte) are refused as errors without touching the disk.
LocalizationFileReader ReadFromAssetsFolder(std::filesystem::path assetsRoot);

}  // namespace glyphora
