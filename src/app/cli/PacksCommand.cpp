/*
 * Prints a language's packs as they stand for one player: progress, unlock and completion state,
 * the range of global levels and the word each level takes. The player's pack keys are first
 * copied into a store in memory; PacksDataManager is configured with that copy, and then the
 * catalogue is loaded, because loading also stores unlocks. The loop over the packs numbers the
 * levels across the whole catalogue with a running sum.
 */
#include "app/cli/CliCommand.h"
#include "app/cli/CliLanguageData.h"
#include "app/cli/StandInPorts.h"
#include "data/packs/PacksDataManager.h"
#include "engine/text/Utf.h"
#include "platform/paths/PlayerPaths.h"
#include "platform/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace glyphora::cli {
namespace {

/// The player's pack progress of `language`, copied into a store in memory: reading the catalogue stores
/// the packs it unlocks, and a tool that only looks must leave the player's file as it was. The two keys
/// are PacksDataManager's progress and unlocked-set keys. Without a store file the player is new.
std::unique_ptr<PreferenceStore> ProgressCopy(const std::filesystem::path& file, std::string_view language) {
    auto copy = PreferenceStore::OpenInMemory();
    if (!std::filesystem::is_regular_file(file)) {
        return copy;
    }
    const auto player = PreferenceStore::OpenFile(file);
    for (const std::string& key :
         {"CURRENT_PACK_" + std::string(language), "UNLOCKED_PACKS_" + std::string(language)}) {
        // A key the player lacks is left out of the copy instead of being written as an empty
        // string, so HasKey still tells the two cases apart.
        if (player->HasKey(key)) {
            copy->SetString(key, player->GetString(key));
        }
    }
    return copy;
}

const char* TypeName(PackType type) {
    return type == PackType::TimeChallenge ? "TimeChallenge" : "Regular";
}

// Uses ordered_json so that the keys come out in the order written here; plain nlohmann::json
// would sort them by name.
nlohmann::ordered_json PackToJson(const PackData& pack, int32_t firstGlobalLevel) {
    nlohmann::ordered_json packWords = nlohmann::ordered_json::array();
    const auto wordsCount = static_cast<int32_t>(pack.Words.size());
    for (int32_t level = 0; level < pack.LevelsAmount; ++level) {
        // There may be no index for a level, or one at or past the end of the pack's words. Both
        // give null, so the array keeps one entry per level and its position is the level number.
        const std::optional<int32_t> word = PackWordIndexOfLevel(pack.LevelsAmount, wordsCount, level);
        packWords.push_back(word && *word < wordsCount ? nlohmann::ordered_json(ToUtf8(pack.Words[*word]))
                                                       : nlohmann::ordered_json(nullptr));
    }
    nlohmann::ordered_json globalLevels = nullptr;
    // The range is inclusive and counts from zero: a first pack of 12 levels spans 0 to 11 and the
    // next one starts at 12. A pack without levels has no last level, so its range stays null.
    if (pack.LevelsAmount > 0) {
        globalLevels = {{"first", firstGlobalLevel}, {"last", firstGlobalLevel + pack.LevelsAmount - 1}};
    }
    return {{"id", pack.Id},
            {"type", TypeName(pack.Type)},
            {"levels", pack.LevelsAmount},
            {"progress", PacksDataManager::GetPackProgress(pack.Id)},
            {"unlocked", pack.IsUnlocked},
            {"completed", pack.IsCompleted()},
            {"globalLevels", std::move(globalLevels)},
            {"packWordOfLevel", std::move(packWords)}};
}

}  // namespace

int RunPacksCommand(CliArguments& arguments, std::ostream& out) {
    const std::string language = TakeLanguage(arguments);
    const auto dataDir = arguments.TakeOption("--data-dir");
    if (!arguments.Positionals().empty()) {
        throw CliError("unexpected argument " + arguments.Positionals().front());
    }
    const std::string catalogue = ReadCatalogue(AssetsRootOrFail(), language);

    const PlayerPaths paths(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt);
    const std::unique_ptr<PreferenceStore> store = ProgressCopy(paths.PreferencesFile(), language);
    // Unlocking packs while reading the catalogue reports to analytics; a developer tool reports nothing.
    SilentPorts analytics;
    PacksDataManager::Configure(*store, analytics);
    PacksDataManager::LoadCatalogue(language, catalogue);

    nlohmann::ordered_json packs = nlohmann::ordered_json::array();
    int32_t firstGlobalLevel = 0;
    for (const PackData& pack : PacksDataManager::Instance().Packs()) {
        packs.push_back(PackToJson(pack, firstGlobalLevel));
        // A negative amount counts as zero, so it cannot pull back the numbers of the packs that
        // follow.
        firstGlobalLevel += std::max(pack.LevelsAmount, 0);
    }
    const nlohmann::ordered_json result = {
        {"language", language},
        {"store", paths.PreferencesFile().string()},
        {"lastAvailableGlobalLevel", PacksDataManager::LastAvailableGlobalLevelNumber()},
        {"packs", std::move(packs)}};
    out << result.dump(2) << "\n";
    return 0;
}

}  // namespace glyphora::cli
