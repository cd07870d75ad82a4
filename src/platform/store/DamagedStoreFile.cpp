/*
 * Clears the place of a damaged store file by renaming it and its side files to one unused name.
 * The store file goes first, so when that rename fails nothing has been touched. The side files
 * follow and keep the suffixes that tie them to it.
 */
#include "platform/store/DamagedStoreFile.h"

#include <ctime>
#include <system_error>

namespace glyphora {
namespace {

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[sizeof "YYYYMMDD-HHMMSS"];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The += appends to the file name itself, where /= would add a folder level.
std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

std::filesystem::path FreeName(const std::filesystem::path& file) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + LocalTimeStamp());
    std::filesystem::path candidate = base;
    std::error_code error;
    // On POSIX a rename replaces an existing file, so a taken name moves on to -2, -3 and so on.
    // An error from exists returns false and ends the loop.
    for (int copy = 2; std::filesystem::exists(candidate, error); ++copy) {
        candidate = base;
        candidate += '-';  // appended piece by piece: GCC 12 misreads "-" + to_string() (-Wrestrict)
        candidate += std::to_string(copy);
    }
    return candidate;
}

}  // namespace

std::optional<std::filesystem::path> MoveDamagedStoreAside(const std::filesystem::path& file,
                                                           std::string& failure) {
    const std::filesystem::path target = FreeName(file);
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) {
        failure = "cannot rename " + file.string() + ": " + error.message();
        return std::nullopt;
    }
    for (const char* side : {"-wal", "-shm"}) {
        const std::filesystem::path sideFile = WithSuffix(file, side);
        if (!std::filesystem::exists(sideFile, error)) {
            continue;
        }
        std::filesystem::rename(sideFile, WithSuffix(target, side), error);
        // A side file that will not move is deleted instead. When that fails too, std::nullopt is
        // returned although the store file already has its new name.
        if (error && !std::filesystem::remove(sideFile, error)) {
            failure = "cannot move or remove " + sideFile.string() + ": " + error.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace glyphora
