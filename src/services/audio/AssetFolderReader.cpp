/*
 * Turns a relative path into a file under the root and returns its whole contents or an error
 * text.
 */
#include "services/audio/AssetFolderReader.h"

#include <fstream>
#include <system_error>

namespace glyphora {
namespace {

// Judges the path by its parts alone, without touching the disk, so "a/../b" is refused although
// it would end up inside the folder. An empty path is refused too.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_path()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

FileReadResult AssetFolderReader::Read(std::string_view relativePath) const {
    const std::filesystem::path relative(relativePath);
    if (!StaysInside(relative)) {
        return {{}, "the path leaves the assets folder"};
    }
    const std::filesystem::path path = root / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {{}, "no such file"};
    }
    // On failure this sets `error` and returns the largest possible value, so `error` has to be
    // tested below before the size reaches resize.
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file.is_open()) {
        return {{}, "the file cannot be read"};
    }
    FileReadResult result;
    result.bytes.resize(static_cast<size_t>(size));
    if (!file.read(reinterpret_cast<char*>(result.bytes.data()), static_cast<std::streamsize>(size))) {
        return {{}, "the file cannot be read"};
    }
    return result;
}

std::string AssetFolderReader::Locate(std::string_view relativePath) const {
    return (root / std::filesystem::path(relativePath)).string();
}

}  // namespace glyphora
