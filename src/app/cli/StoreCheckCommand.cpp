/*
 * Checks a player's saved data against one language's catalogue and prints a JSON summary with a
 * list of problems; the command returns 0 when that list is empty and 1 otherwise. The work runs
 * on a StoreCopy, with which DataManager and PacksDataManager are configured before the catalogue
 * is loaded and the records are read. RecordedLevels groups the played levels by pack, and
 * CheckSavedLevel then tests each pack's saved level. Both add their faults to a shared vector and
 * go on, so one run can report several.
 */
#include "app/cli/CliCommand.h"
#include "app/cli/CliLanguageData.h"
#include "app/cli/StandInPorts.h"
#include "app/cli/StoreCopy.h"
#include "core/model/LevelState.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "engine/text/Utf.h"
#include "engine/time/SystemClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora::cli {
namespace {

/// What a later start must find of a pack's saved level: a level that reads back, the pack's current
/// level, whose found words are distinct words of the level and whose extra words distinct words outside
/// it. Adds a line per fault to `problems`; null when nothing is saved.
nlohmann::ordered_json CheckSavedLevel(PreferenceStore& store, const PackData& pack, int32_t progress,
                                       std::vector<std::string>& problems) {
    const std::string key = PlayerDataKeys::LevelState(pack.Id);
    if (!store.HasKey(key)) {
        return nullptr;
    }
    const std::optional<LevelState> state = LevelState::FromJsonText(store.GetString(key));
    // Unreadable text ends the check of this pack. The object returned then lacks extraWordCoins,
    // which is why the caller tests for that key before adding up coins.
    if (!state) {
        problems.push_back("the saved level of " + pack.Id + " does not read back");
        return {{"valid", false}};
    }
    const std::vector<LevelWord>& words = state->levelData.Words();
    // Both word checks below use this test, so found and extra words are matched against the level
    // by the same rule, WordEquals.
    const auto isLevelWord = [&](const std::u16string& text) {
        return std::any_of(words.begin(), words.end(),
                           [&](const LevelWord& word) { return word.WordEquals(text); });
    };
    const std::set<std::u16string> found(state->levelWords.begin(), state->levelWords.end());
    // The set drops repeats, so a size smaller than the list's shows that a word is stored twice:
    // bird, otter, bird gives 2 against 3. After that, each distinct word must belong to the
    // level. An empty list passes both tests.
    if (found.size() != state->levelWords.size() || !std::all_of(found.begin(), found.end(), isLevelWord)) {
        problems.push_back("the saved level of " + pack.Id +
                           " holds found words that are not its words once each");
    }
    const std::set<std::u16string> extra(state->accidentallyAppearedWords.begin(),
                                         state->accidentallyAppearedWords.end());
    // The reverse of the test above: a single extra word that is also a level word is a fault, and
    // so is a repeated one.
    if (extra.size() != state->accidentallyAppearedWords.size() ||
        std::any_of(extra.begin(), extra.end(), isLevelWord)) {
        problems.push_back("the saved level of " + pack.Id +
                           " holds extra words that are level words or repeated");
    }
    // These stay null when the level carries no analytics. Its level number is then unknown, and
    // the comparison with the pack's progress is skipped.
    nlohmann::ordered_json levelNumber = nullptr;
    nlohmann::ordered_json gameId = nullptr;
    nlohmann::ordered_json hintsUsed = nullptr;
    if (const auto& analyst = state->levelData.Analytic()) {
        const int32_t number = analyst->GetGameData().levelNumber;
        levelNumber = number;
        gameId = analyst->GetGameData().gameId;
        hintsUsed = {{"letter", analyst->LetterBonusesUsed()}, {"word", analyst->WordBonusesUsed()}};
        // The two numbers must be equal: with progress 4, the saved level has to be number 4.
        if (number != progress) {
            problems.push_back("the saved level of " + pack.Id + " is level " + std::to_string(number) +
                               " but the pack stands at " + std::to_string(progress));
        }
    }
    int32_t extraWordCoins = 0;
    nlohmann::ordered_json extraWords = nlohmann::ordered_json::array();
    for (const std::u16string& word : state->accidentallyAppearedWords) {
        // An extra word counts one coin per UTF-16 code unit: bird and otter give 4 + 5 = 9, while
        // a character outside the basic plane would count as two. The list is walked and not the
        // set, so a repeated word counts each time.
        extraWordCoins += static_cast<int32_t>(word.size());
        extraWords.push_back(ToUtf8(word));
    }
    return {{"valid", true},
            {"levelNumber", std::move(levelNumber)},
            {"gameId", std::move(gameId)},
            {"words", words.size()},
            {"found", state->levelWords.size()},
            {"extraWords", std::move(extraWords)},
            {"extraWordCoins", extraWordCoins},
            {"hintsUsed", std::move(hintsUsed)}};
}

/// The level numbers holding a played-level record, by pack, in order. Adds a line to `problems` for
/// stored records that do not read back and for a level stored twice.
std::map<std::string, std::vector<int32_t>> RecordedLevels(PreferenceStore& store,
                                                           std::vector<std::string>& problems) {
    std::map<std::string, std::vector<int32_t>> levels;
    // The records are read through DataManager and the raw text below through `store`, so
    // DataManager must already be configured with this same store.
    const std::optional<std::vector<PlayedLevelData>> records = DataManager::LoadPlayedLevelsData();
    if (!records) {
        // No records and no stored text is the state of a player who has none, which is fine. Text
        // that yields no records is a fault.
        if (!store.GetString(PlayerDataKeys::PLAYED_LEVEL_DATA).empty()) {
            problems.emplace_back("the played-level records do not read back");
        }
        return levels;
    }
    std::set<std::string> seen;
    for (const PlayedLevelData& record : *records) {
        // The `second` of insert's result is false for an id already in the set. The repeated
        // record is still added below, so its level number shows up twice in the pack's list.
        if (!seen.insert(record.LocalLevelId()).second) {
            problems.push_back("the played-level record of " + record.LocalLevelId() + " is stored twice");
        }
        levels[record.packId].push_back(record.levelNumber);
    }
    for (auto& [pack, numbers] : levels) {
        std::sort(numbers.begin(), numbers.end());
    }
    return levels;
}

}  // namespace

int RunStoreCheckCommand(CliArguments& arguments, std::ostream& out) {
    const std::string language = TakeLanguage(arguments);
    const auto dataDir = arguments.TakeOption("--data-dir");
    if (!arguments.Positionals().empty()) {
        throw CliError("unexpected argument " + arguments.Positionals().front());
    }
    if (!dataDir) {
        throw CliError("--data-dir is required");
    }
    const std::string catalogue = ReadCatalogue(AssetsRootOrFail(), language);

    // The copy has to outlive the report, since the managers and the checks read from its store up
    // to the last field.
    StoreCopy copy(dataDir);
    PreferenceStore& store = copy.Store();
    SilentPorts ports;
    NoRemoteConfig remote;
    SystemClock clock;
    DataManager::Configure({store, clock, remote, ports, ports, "0"});
    PacksDataManager::Configure(store, ports);
    PacksDataManager::LoadCatalogue(language, catalogue);

    std::vector<std::string> problems;
    // The run goes on after this fault, but a damaged copy has been replaced by a fresh store, so
    // the rest of the report describes that one and not the player's data.
    if (copy.Damaged()) {
        problems.emplace_back("the store does not open");
    }
    // Covers the stored records of all packs, so a repeated record is reported even if its pack is
    // not in this catalogue. The loop below lists just the records of the catalogue's packs.
    const std::map<std::string, std::vector<int32_t>> records = RecordedLevels(store, problems);
    nlohmann::ordered_json packs = nlohmann::ordered_json::array();
    int32_t savedExtraWordCoins = 0;
    for (const PackData& pack : PacksDataManager::Instance().Packs()) {
        const int32_t progress = PacksDataManager::GetPackProgress(pack.Id);
        // The upper bound is inclusive: for a pack of 12 levels, 0 to 12 pass and 13 is a fault.
        if (progress < 0 || progress > pack.LevelsAmount) {
            problems.push_back("the progress of " + pack.Id + " lies outside its levels");
        }
        nlohmann::ordered_json saved = CheckSavedLevel(store, pack, progress, problems);
        const auto recorded = records.find(pack.Id);
        // A pack with no progress, saved level or records is left out of the report. A negative
        // progress does not count as untouched, so such a pack is still listed.
        if (progress == 0 && saved.is_null() && recorded == records.end()) {
            continue;
        }
        // `saved` is null when nothing is saved and holds just "valid" when the level is
        // unreadable. Reading the coins of either would throw, because null does not convert to a
        // number.
        if (saved.is_object() && saved.contains("extraWordCoins")) {
            savedExtraWordCoins += saved["extraWordCoins"].get<int32_t>();
        }
        packs.push_back({{"id", pack.Id},
                         {"levels", pack.LevelsAmount},
                         {"progress", progress},
                         {"saved", saved},
                         {"records", recorded != records.end() ? recorded->second : std::vector<int32_t>{}}});
    }
    nlohmann::ordered_json owed = nlohmann::ordered_json::object();
    // Each item gets a key, with 0 when nothing is pending, so the object has the same shape for
    // any store.
    for (const ResourceItem item : ALL_RESOURCE_ITEMS) {
        owed[ResourceItemName(item)] = store.GetInt(PlayerDataKeys::PendingDeliveryQuantity(item), 0);
    }
    const int32_t inFlight = store.GetInt(PlayerDataKeys::COINS_IN_FLIGHT, 0);
    if (inFlight < 0) {
        problems.emplace_back("fewer than no coins in flight");
    }
    const nlohmann::ordered_json result = {{"store", copy.PlayerFile().string()},
                                           {"exists", copy.Exists()},
                                           {"coins", DataManager::Coins()},
                                           {"coinsInFlight", inFlight},
                                           {"owed", std::move(owed)},
                                           {"letterHints", DataManager::LetterBonusAmount()},
                                           {"wordHints", DataManager::WordBonusAmount()},
                                           {"startedAmount", DataManager::StartedAmount()},
                                           {"savedExtraWordCoins", savedExtraWordCoins},
                                           {"packs", std::move(packs)},
                                           {"problems", problems}};
    out << result.dump() << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace glyphora::cli
