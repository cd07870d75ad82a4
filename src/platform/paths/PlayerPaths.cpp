#include "platform/paths/PlayerPaths.h"

#include <cstdlib>
#include <utility>

namespace glyphora {
namespace {

// XDG says a relative or empty value must be ignored.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::filesystem::path BaseDir(const char* variable, const char* fallbackUnderHome) {
    if (auto fromEnvironment = AbsoluteFromEnvironment(variable)) {
        return *fromEnvironment;
    }
    if (auto home = AbsoluteFromEnvironment("HOME")) {
        return *home / fallbackUnderHome;
    }
    // No home at all (a bare service account): keep the files beside the working folder.
    return std::filesystem::current_path() / ".glyphora";
}

}  // namespace

PlayerPaths::PlayerPaths(std::optional<std::filesystem::path> dataDirOverride) {
    if (dataDirOverride) {
        dataDir = std::filesystem::absolute(*dataDirOverride);
        stateDir = dataDir;
        return;
    }
    dataDir = BaseDir("XDG_DATA_HOME", ".local/share") / "glyphora";
    stateDir = BaseDir("XDG_STATE_HOME", ".local/state") / "glyphora";
}

}  // namespace glyphora
