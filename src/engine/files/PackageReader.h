#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// The outcome of a read: `value` when `ok`, else `error` says why (for the log). Never thrown.
template <typename T>
struct ReadResult {
    bool ok = false;
    T value{};
    std::string error;
};
using BytesResult = ReadResult<std::vector<uint8_t>>;
using TextResult = ReadResult<std::string>;

/// Reads the shipped files under one assets folder, by relative path ("en/packs.json") or by the
/// streaming-assets URL "jar:file://{dataPath}!/assets/<relative>" (the form the game builds on every
/// platform; {dataPath} names the package and is not looked at). Reads are synchronous and whole.
///
/// A path may never reach outside the assets folder: absolute paths, ".." steps, backslashes and NUL
/// bytes are refused outright, and a file reached through a symbolic link must still lie inside the
/// folder once resolved. Thread-safe (it holds no mutable state).
class PackageReader {
  public:
    explicit PackageReader(std::filesystem::path assetsRoot) : root(std::move(assetsRoot)) {}

    const std::filesystem::path& Root() const { return root; }

    BytesResult ReadBytes(std::string_view relativePath) const;
    TextResult ReadText(std::string_view relativePath) const;
    BytesResult ReadUrlBytes(std::string_view url) const;
    TextResult ReadUrlText(std::string_view url) const;

    /// The relative part of a streaming-assets URL, or none when `url` is not of that form.
    static std::optional<std::string> RelativePathOfUrl(std::string_view url);

  private:
    /// The file's resolved path inside the assets folder, or the error.
    ReadResult<std::filesystem::path> Resolve(std::string_view relativePath) const;

    std::filesystem::path root;
};

}  // namespace glyphora
