#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace glyphora::cli {

/// A scratch copy of the player's store file (and its journal) in a folder of its own, so a command
/// leaves the player's data as it was; without a data folder or a file the player is new (a store in
/// memory). The copy is removed with the object.
class StoreCopy {
public:
    explicit StoreCopy(const std::optional<std::string>& dataDir);
    ~StoreCopy();
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;

    PreferenceStore& Store() { return *store; }
    /// The player's store file, empty without a data folder.
    const std::filesystem::path& PlayerFile() const { return playerFile; }
    /// Whether the player has a store file.
    bool Exists() const { return !folder.empty(); }
    /// Whether the copy could not be opened as a store and was moved aside for a fresh one.
    bool Damaged() const;

private:
    std::filesystem::path playerFile;
    std::filesystem::path folder;
    std::unique_ptr<PreferenceStore> store;
};

}  // namespace glyphora::cli
