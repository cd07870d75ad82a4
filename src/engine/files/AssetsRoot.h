#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace glyphora {

/// Where the shipped files are, the first that applies of:
///   1. the GLYPHORA_ASSETS environment variable, when set and not empty (taken as it is, so a wrong
///      value shows up as read errors rather than silently reading another copy);
///   2. <exe dir>/../assets          — a build tree (build/bin/glyphora, build/assets);
///   3. <exe dir>/../share/glyphora  — an installation (<prefix>/bin, <prefix>/share/glyphora);
///   4. <exe dir>/../../assets       — a build folder inside a source checkout (build-dev/bin → assets/).
/// Candidates 2–4 count only when they are existing folders. None when nothing applies.
std::optional<std::filesystem::path> ResolveAssetsRoot(const std::optional<std::string>& environmentValue,
                                                       const std::filesystem::path& executableDir);

/// ResolveAssetsRoot with this process's GLYPHORA_ASSETS and executable folder.
std::optional<std::filesystem::path> FindAssetsRoot();

/// The folder of the running executable (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path ExecutableDirectory();

}  // namespace glyphora
