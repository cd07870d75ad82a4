/*
 * Picks the asset folder: the environment variable decides alone when it is set and not empty,
 * even if it names no folder; otherwise two places relative to the executable are tried in order.
 */
#include "engine/sdl/AssetsRoot.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace glyphora {
namespace {

bool IsFolder(const std::filesystem::path& path) {
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path FindAssetsRoot() {
    if (const char* fromEnvironment = std::getenv("GLYPHORA_ASSETS"); fromEnvironment && *fromEnvironment) {
        return IsFolder(fromEnvironment) ? std::filesystem::path(fromEnvironment) : std::filesystem::path();
    }
    char* base = SDL_GetBasePath();  // the executable's folder, with a trailing separator
    if (!base) {
        return {};
    }
    const std::filesystem::path executableFolder(base);
    SDL_free(base);
    for (const auto& candidate :
         {executableFolder / ".." / "assets", executableFolder / ".." / "share" / "glyphora"}) {
        if (IsFolder(candidate)) {
            return candidate.lexically_normal();
        }
    }
    return {};
}

}  // namespace glyphora
