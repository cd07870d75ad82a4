#pragma once

#include <filesystem>
#include <optional>

namespace glyphora {

/// Where one player's files live. With an explicit folder (the `--data-dir` option) both data and state
/// go there; otherwise they follow the XDG base directories: data under $XDG_DATA_HOME/glyphora
/// (~/.local/share/glyphora), state (logs, analytics, crash reports) under $XDG_STATE_HOME/glyphora
/// (~/.local/state/glyphora). Folders are not created here; whoever writes creates them.
class PlayerPaths {
public:
    explicit PlayerPaths(std::optional<std::filesystem::path> dataDirOverride = std::nullopt);

    const std::filesystem::path& DataDir() const { return dataDir; }
    const std::filesystem::path& StateDir() const { return stateDir; }
    /// The preference store file.
    std::filesystem::path PreferencesFile() const { return dataDir / "preferences.sqlite"; }

private:
    std::filesystem::path dataDir;
    std::filesystem::path stateDir;
};

}  // namespace glyphora
