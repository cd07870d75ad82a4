/*
 * Copies the player's store file and its journal into a new temporary folder, opens the copy there
 * and deletes the folder with the object. An empty `folder` marks the case of a store in memory,
 * and Exists, Damaged and the cleanup all go by it.
 */
#include "app/cli/StoreCopy.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/paths/PlayerPaths.h"

namespace glyphora::cli {

StoreCopy::StoreCopy(const std::optional<std::string>& dataDir) {
    if (!dataDir) {
        store = PreferenceStore::OpenInMemory();
        return;
    }
    playerFile = PlayerPaths(std::filesystem::path(*dataDir)).PreferencesFile();
    if (!std::filesystem::is_regular_file(playerFile)) {
        store = PreferenceStore::OpenInMemory();
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphora-store-copy-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the six X characters, so
    // `pattern` must be writable and holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder for the store's copy");
    }
    folder = pattern;
    const std::filesystem::path copy = folder / playerFile.filename();
    // SQLite's -wal file can hold committed changes that the main file lacks; without it the copy
    // could be out of date.
    for (const char* suffix : {"", "-wal"}) {
        const std::filesystem::path from = playerFile.string() + suffix;
        if (std::filesystem::exists(from)) {
            std::filesystem::copy_file(from, copy.string() + suffix);
        }
    }
    store = PreferenceStore::OpenFile(copy);
}

StoreCopy::~StoreCopy() {
    // The store goes first, so that its files are closed before they are removed. The error code
    // keeps remove_all from throwing out of the destructor.
    store.reset();
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

bool StoreCopy::Damaged() const {
    if (folder.empty()) {
        return false;
    }
    const std::string movedAside = playerFile.filename().string() + ".corrupt-";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(movedAside)) {
            return true;
        }
    }
    return false;
}

}  // namespace glyphora::cli
