/*
 * Turns a relative path or a streaming-assets URL into the whole content of a file below the root.
 * URL reads cut out the relative part and join the plain reads, which go through Resolve and then
 * ReadWhole. Resolve checks the path's text first and its canonical location second, since text
 * cannot show where a symbolic link leads. A failure travels as a ReadResult, and ReadWhole passes
 * on the message it got from Resolve.
 */
#include "engine/files/PackageReader.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace glyphora {
namespace {

constexpr std::string_view URL_SCHEME = "jar:file://";
constexpr std::string_view URL_ASSETS = "!/assets/";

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
    const std::string quoted = "\"" + std::string(path) + "\"";
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return "Asset path holds a forbidden character: " + quoted;
    }
    if (path.front() == '/') {
        return "Asset path must be relative: " + quoted;
    }
    std::size_t start = 0;
    // Compares whole steps between slashes: "a/../b" gives "a", then "..", and is refused, while
    // "a..b" is a single step and passes. With no slash left, slash becomes path.size(), so start
    // moves past the end and the loop stops.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..") {
            return "Asset path leaves the assets folder: " + quoted;
        }
        start = slash + 1;
    }
    return {};
}

// Compares path components, not characters: for the folder /data/assets, the file /data/assets2/x
// differs at the last folder component, though its text begins the same. The folder itself is not
// inside, because no component of file remains. Both paths must be canonical, or links and dots
// would mislead the comparison.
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
    std::ifstream stream(resolved.value, std::ios::binary);
    if (!stream) {
        return Failure<Container>("Asset could not be opened: \"" + std::string(shownPath) + "\"");
    }
    ReadResult<Container> result;
    // Stream buffer iterators copy the raw characters; formatted reading would skip whitespace.
    result.value.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return Failure<Container>("Asset could not be read: \"" + std::string(shownPath) + "\"");
    }
    // An empty file succeeds with an empty value, so callers must test ok and not the size.
    result.ok = true;
    return result;
}

}  // namespace

ReadResult<std::filesystem::path> PackageReader::Resolve(std::string_view relativePath) const {
    if (std::string refusal = RefusalOf(relativePath); !refusal.empty()) {
        return Failure<std::filesystem::path>(std::move(refusal));
    }
    std::error_code error;
    // The root is made canonical too. If it were itself reached through a link, the resolved file
    // would not begin with it and IsInside would refuse valid assets.
    const std::filesystem::path folder = std::filesystem::canonical(root, error);
    if (error) {
        return Failure<std::filesystem::path>("Assets folder not found: \"" + root.string() + "\"");
    }
    // Follows links and needs an existing target, so a missing asset ends here, before the
    // containment check.
    const std::filesystem::path file = std::filesystem::canonical(folder / relativePath, error);
    if (error) {
        return Failure<std::filesystem::path>("Asset not found: \"" + std::string(relativePath) + "\"");
    }
    if (!IsInside(file, folder)) {
        return Failure<std::filesystem::path>("Asset path leaves the assets folder: \"" +
                                              std::string(relativePath) + "\"");
    }
    // IsInside also accepts subfolders, which cannot be read as files.
    if (!std::filesystem::is_regular_file(file, error)) {
        return Failure<std::filesystem::path>("Asset is not a file: \"" + std::string(relativePath) + "\"");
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
    // The first marker after the scheme counts. If "/pkg!/assets/en/packs.json" follows the
    // 11-character scheme, the marker is found at 15 and the relative part starts at 15 + 9 = 24,
    // giving "en/packs.json".
    const std::size_t assets = url.find(URL_ASSETS, URL_SCHEME.size());
    if (assets == std::string_view::npos) {
        return std::nullopt;
    }
    // Taken as it stands, with no percent-decoding. A URL that ends with the marker gives an empty
    // string, which Resolve then refuses.
    return std::string(url.substr(assets + URL_ASSETS.size()));
}

BytesResult PackageReader::ReadUrlBytes(std::string_view url) const {
    const std::optional<std::string> relative = RelativePathOfUrl(url);
    if (!relative) {
        return Failure<std::vector<uint8_t>>("Not a streaming-assets URL: \"" + std::string(url) + "\"");
    }
    // The part cut from the URL gets the same checks as a path passed in directly.
    return ReadBytes(*relative);
}

TextResult PackageReader::ReadUrlText(std::string_view url) const {
    const std::optional<std::string> relative = RelativePathOfUrl(url);
    if (!relative) {
        return Failure<std::string>("Not a streaming-assets URL: \"" + std::string(url) + "\"");
    }
    return ReadText(*relative);
}

}  // namespace glyphora
