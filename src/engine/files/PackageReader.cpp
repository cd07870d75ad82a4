#include "engine/files/PackageReader.h"

#include <fstream>
#include <system_error>

namespace glyphora {
namespace {

constexpr std::string_view URL_SCHEME = "jar:file://";
constexpr std::string_view URL_ASSETS = "!/assets/";

// Appends rather than concatenating temporaries: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

template <typename T>
ReadResult<T> Failure(std::string error) {
    ReadResult<T> result;
    result.error = std::move(error);
    return result;
}

// The reason a relative path is refused before the file system is asked, or empty.
std::string RefusalOf(std::string_view path) {
    if (path.empty()) {
        return "Asset path is empty";
    }
    const std::string quoted = Quoted(path);
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return "Asset path holds a forbidden character: " + quoted;
    }
    if (path.front() == '/') {
        return "Asset path must be relative: " + quoted;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..") {
            return "Asset path leaves the assets folder: " + quoted;
        }
        start = slash + 1;
    }
    return {};
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

template <typename Container>
ReadResult<Container> ReadWhole(const ReadResult<std::filesystem::path>& resolved,
                                std::string_view shownPath) {
    if (!resolved.ok) {
        return Failure<Container>(resolved.error);
    }
    const std::string quoted = Quoted(shownPath);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(resolved.value, error);
    std::ifstream stream(resolved.value, std::ios::binary);
    if (error || !stream) {
        return Failure<Container>("Asset could not be opened: " + quoted);
    }
    ReadResult<Container> result;
    result.value.resize(size);
    stream.read(reinterpret_cast<char*>(result.value.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(stream.gcount()) != size) {
        return Failure<Container>("Asset could not be read: " + quoted);
    }
    result.ok = true;
    return result;
}

}  // namespace

ReadResult<std::filesystem::path> PackageReader::Resolve(std::string_view relativePath) const {
    if (std::string refusal = RefusalOf(relativePath); !refusal.empty()) {
        return Failure<std::filesystem::path>(std::move(refusal));
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(root, error);
    if (error) {
        return Failure<std::filesystem::path>("Assets folder not found: " + Quoted(root.string()));
    }
    const std::filesystem::path file = std::filesystem::canonical(folder / relativePath, error);
    if (error) {
        return Failure<std::filesystem::path>("Asset not found: " + Quoted(relativePath));
    }
    if (!IsInside(file, folder)) {
        return Failure<std::filesystem::path>("Asset path leaves the assets folder: " + Quoted(relativePath));
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        return Failure<std::filesystem::path>("Asset is not a file: " + Quoted(relativePath));
    }
    ReadResult<std::filesystem::path> result;
    result.ok = true;
    result.value = file;
    return result;
}

BytesResult PackageReader::ReadBytes(std::string_view relativePath) const {
    return ReadWhole<std::vector<uint8_t>>(Resolve(relativePath), relativePath);
}

TextResult PackageReader::ReadText(std::string_view relativePath) const {
    return ReadWhole<std::string>(Resolve(relativePath), relativePath);
}

std::optional<std::string> PackageReader::RelativePathOfUrl(std::string_view url) {
    if (url.substr(0, URL_SCHEME.size()) != URL_SCHEME) {
        return std::nullopt;
    }
    const std::size_t assets = url.find(URL_ASSETS, URL_SCHEME.size());
    if (assets == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(url.substr(assets + URL_ASSETS.size()));
}

BytesResult PackageReader::ReadUrlBytes(std::string_view url) const {
    const std::optional<std::string> relative = RelativePathOfUrl(url);
    if (!relative) {
        return Failure<std::vector<uint8_t>>("Not a streaming-assets URL: " + Quoted(url));
    }
    return ReadBytes(*relative);
}

TextResult PackageReader::ReadUrlText(std::string_view url) const {
    const std::optional<std::string> relative = RelativePathOfUrl(url);
    if (!relative) {
        return Failure<std::string>("Not a streaming-assets URL: " + Quoted(url));
    }
    return ReadText(*relative);
}

}  // namespace glyphora
