#pragma once

#include <filesystem>
#include <utility>

#include "services/audio/SoundFileReader.h"

namespace glyphora {

/// Reads shipped files from the assets folder on disk. A path that would leave the folder (absolute, or
/// with a ".." part) is refused as an error.
class AssetFolderReader final : public SoundFileReader {
public:
    explicit AssetFolderReader(std::filesystem::path root) : root(std::move(root)) {}

    FileReadResult Read(std::string_view relativePath) const override;
    std::string Locate(std::string_view relativePath) const override;

private:
    std::filesystem::path root;
};

}  // namespace glyphora
