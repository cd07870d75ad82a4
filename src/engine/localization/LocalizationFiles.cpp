/*
 * Builds a file reader bound to one assets folder. Each call checks the relative path as text,
 * then reads the whole file in binary, and reports problems through the result's `error` field.
 */
#include "engine/localization/LocalizationFiles.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace glyphora {
namespace {

bool StaysInsideRoot(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path relative(relativePath);
    if (relative.has_root_path()) {
        return false;
    }
    // Whole parts are compared, so "a..b.json" passes, while "localization/../en.json" is refused
    // although it would resolve inside the root.
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

LocalizationFileRead Failure(std::string error) {
    return {false, {}, std::move(error)};
}

}  // namespace

LocalizationFileReader ReadFromAssetsFolder(std::filesystem::path assetsRoot) {
    // The closure owns its copy of the root, so the reader can outlive the caller's path.
    return [root = std::move(assetsRoot)](std::string_view relativePath) {
        if (!StaysInsideRoot(relativePath)) {
            return Failure("the path leaves the assets folder");
        }
        const std::filesystem::path path = root / std::filesystem::path(relativePath);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return Failure("no such file: " + path.string());
        }
        const auto size = std::filesystem::file_size(path, error);
        std::ifstream file(path, std::ios::binary);
        // The size is meaningless when `error` is set, so this test must precede the allocation
        // below.
        if (error || !file) {
            return Failure("cannot read " + path.string());
        }
        std::string bytes(static_cast<size_t>(size), '\0');
        // Reading fewer bytes than `size` sets the fail state, so a file that shrank in between is
        // an error; an empty file succeeds with no bytes.
        if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
            return Failure("cannot read " + path.string());
        }
        return LocalizationFileRead{true, std::move(bytes), {}};
    };
}

}  // namespace glyphora
