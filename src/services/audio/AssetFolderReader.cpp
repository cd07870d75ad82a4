#include "services/audio/AssetFolderReader.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace glyphora {
namespace {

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
    std::ifstream file(path, std::ios::binary);
    FileReadResult result;
    if (file.is_open()) {
        result.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    if (!file.is_open() || file.bad()) {
        return {{}, "the file cannot be read"};
    }
    return result;
}

std::string AssetFolderReader::Locate(std::string_view relativePath) const {
    return (root / std::filesystem::path(relativePath)).string();
}

}  // namespace glyphora
