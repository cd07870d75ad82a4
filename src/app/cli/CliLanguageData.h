#pragma once

#include <filesystem>
#include <string>

#include "app/cli/CliArguments.h"

namespace glyphora::cli {

/// Takes the required `--lang L`; L must be one of the shipped languages.
std::string TakeLanguage(CliArguments& arguments);
/// The shipped assets folder; fails when none is found.
std::filesystem::path AssetsRootOrFail();
/// The unscrambled pack catalogue of `language` under `root`; fails when it cannot be read.
std::string ReadCatalogue(const std::filesystem::path& root, const std::string& language);

}  // namespace glyphora::cli
