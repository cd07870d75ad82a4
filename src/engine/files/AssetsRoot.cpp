/*
 * Picks the assets folder from an environment override or from places relative to the executable.
 * FindAssetsRoot gathers both inputs; ResolveAssetsRoot takes them as arguments and checks the
 * candidates in order.
 */
#include "engine/files/AssetsRoot.h"

#include <cstdlib>
#include <system_error>

namespace glyphora {

std::optional<std::filesystem::path> ResolveAssetsRoot(const std::optional<std::string>& environmentValue,
                                                       const std::filesystem::path& executableDir) {
    if (environmentValue && !environmentValue->empty()) {
        return std::filesystem::path(*environmentValue);
    }
    // Without this return the candidates would become plain "../assets" and be looked up from the
    // working directory.
    if (executableDir.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path candidates[] = {
        executableDir / ".." / "assets",
        executableDir / ".." / "share" / "glyphora",
        executableDir / ".." / ".." / "assets",
    };
    for (const std::filesystem::path& candidate : candidates) {
        // A candidate that cannot be examined counts as no folder, and the search goes on without
        // throwing.
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate.lexically_normal();
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FindAssetsRoot() {
    const char* environment = std::getenv("GLYPHORA_ASSETS");
    // A null from getenv must not reach the std::string constructor, so an unset variable becomes
    // nullopt.
    return ResolveAssetsRoot(environment ? std::optional<std::string>(environment) : std::nullopt,
                             ExecutableDirectory());
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

}  // namespace glyphora
