#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace glyphora {

/// Renames a damaged store file to "<name>.corrupt-YYYYMMDD-HHMMSS" (local time; "-2", "-3"… appended
/// when that name is taken) and its -wal and -shm files to that name plus "-wal" / "-shm", so the old
/// bytes stay for a bug report and SQLite could still open them together. The store must be closed.
/// Returns the new name of the store file, or std::nullopt with `failure` set when the file could not be
/// moved, or when a side file could neither be moved nor removed (a fresh store would replay it).
std::optional<std::filesystem::path> MoveDamagedStoreAside(const std::filesystem::path& file,
                                                           std::string& failure);

}  // namespace glyphora
