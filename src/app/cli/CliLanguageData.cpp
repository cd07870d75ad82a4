/*
 * Shared first steps of the commands that work on one language: take and check its code, find the
 * assets, read its pack catalogue. A bad code is a CliError, whereas missing files are runtime
 * errors and so print no usage.
 */
#include "app/cli/CliLanguageData.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/words/WordFiles.h"
#include "engine/files/AssetsRoot.h"

namespace glyphora::cli {

std::string TakeLanguage(CliArguments& arguments) {
    const auto language = arguments.TakeOption("--lang");
    if (!language) {
        throw CliError("--lang is required");
    }
    const auto& languages = WordFiles::LANGUAGES;
    // The match is exact, so "EN" or "pt-br" is refused. The message below spells the codes out
    // and must follow LANGUAGES.
    if (std::find(languages.begin(), languages.end(), *language) == languages.end()) {
        throw CliError("--lang must be one of ru, en, de, id, pt-BR");
    }
    return *language;
}

std::filesystem::path AssetsRootOrFail() {
    const std::optional<std::filesystem::path> root = FindAssetsRoot();
    if (!root) {
        throw std::runtime_error("no assets folder found; set GLYPHORA_ASSETS");
    }
    return *root;
}

std::string ReadCatalogue(const std::filesystem::path& root, const std::string& language) {
    const std::filesystem::path catalogueFile = root / language / "packs.json";
    std::optional<std::string> catalogue = WordFiles::ReadScrambled(catalogueFile);
    if (!catalogue) {
        throw std::runtime_error("cannot read " + catalogueFile.string());
    }
    return std::move(*catalogue);
}

}  // namespace glyphora::cli
