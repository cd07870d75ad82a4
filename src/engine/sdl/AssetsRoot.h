#pragma once

#include <filesystem>

namespace glyphora {

/// The folder of the shipped files: $GLYPHORA_ASSETS when set, else `<exe>/../assets` (a build tree),
/// else `<exe>/../share/glyphora` (an installation). Empty when none exists. A stop-gap for the SDL
/// backend until the engine's package reader serves every file.
std::filesystem::path FindAssetsRoot();

}  // namespace glyphora
