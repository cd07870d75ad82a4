#pragma once

#include "data/packs/PackData.h"
#include "data/packs/PackProgress.h"
#include "engine/event/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

class PlayerDataAnalytics;
class PreferenceStore;

/// The pack catalogue of the current language and the player's progress in it.
///
/// The catalogue (Packs, in file order) is the only thing held in memory, with each pack's
/// CurrentLevel and IsUnlocked; progress and the unlocked set live in the preference store per language,
/// under "CURRENT_PACK_" + lang (progress records joined with PACK_SEPARATOR) and "UNLOCKED_PACKS_" + lang
/// (ids joined with SEPARATOR), and every query reads them again. A pack becomes unlocked when the pack
/// before it is completed and stays unlocked once its id is stored, even if its progress is reset later.
/// Global level numbers count the levels of all packs from 0 in catalogue order.
///
/// The members are static and work on the single instance, made empty at first use. Configure must
/// have run before anything touches the store (std::logic_error otherwise). Main thread only.
class PacksDataManager {
public:
    static constexpr char PACK_SEPARATOR = '$';
    static constexpr char SEPARATOR = '|';

    /// Raised after every progress write that is not silent.
    static inline Event<> OnPackProgressChanged;

    /// Installs the backends (which must outlive their use) and empties the catalogue. Called once by
    /// the composition root, and by each test.
    static void Configure(PreferenceStore& store, PlayerDataAnalytics& analytics);
    static PacksDataManager& Instance();

    /// The catalogue, in file order. References stay valid until the next catalogue is parsed.
    const std::vector<PackData>& Packs() const { return packs; }
    /// The language of the catalogue, naming the progress keys; empty before the first catalogue.
    const std::string& Language() const { return language; }

    // Catalogue.

    /// Parses the catalogue text of language `lang` (the file "packs.json" of that language, unscrambled)
    /// and hands it to ParseJson. Text that is not JSON throws std::invalid_argument.
    static void LoadCatalogue(std::string_view lang, std::string_view jsonText);
    /// Replaces the catalogue with the packs of json["packs"] (an array, or an object whose member values
    /// are the packs, taken in the tree's order: read the text as ordered_json to keep the file's order),
    /// copies each pack's stored progress into CurrentLevel, then runs InitUnlockedPacks. Throws
    /// std::invalid_argument when "packs" is neither, or when PackData::Parse refuses an entry; the catalogue
    /// then holds the packs before the faulty one and nothing is unlocked.
    static void ParseJson(std::string_view lang, const nlohmann::ordered_json& json);
    static int32_t PacksNumber();
    /// The first pack with that id, or null. Valid until the next catalogue is parsed.
    static const PackData* GetPack(std::string_view id);
    /// The catalogue index of the first pack with that id; logs "Pack with id ID not found" and returns 0
    /// when there is none.
    static int32_t GetPackIndex(std::string_view id);
    /// The id must be in the catalogue (std::invalid_argument otherwise).
    static int32_t GetPackLevelsAmount(std::string_view id);
    static bool IsCompletedPack(std::string_view id);

    // Progress.

    /// The stored records in stored order; pieces that are not records are logged and skipped.
    static std::vector<PackProgress> GetPacksProgress();
    /// Levels finished in the pack: LevelNumber of its record, 0 without one.
    static int32_t GetPackProgress(std::string_view id);
    /// One more level finished (a new record starts at 1; the largest count stays), written with
    /// SetPackProgress(record, false).
    static void IncrementPackProgress(std::string_view id);
    static void SetPackProgress(std::string_view id, int32_t levelsCount, bool silent);
    /// Writes the record: a stored record of the same id keeps its place and PackNumber and takes the
    /// LevelNumber; otherwise the record is added after the others. The pack's CurrentLevel follows.
    /// Raises OnPackProgressChanged unless `silent`.
    static void SetPackProgress(const PackProgress& record, bool silent);

    // Unlocking.

    /// Unlocks the first pack and every pack whose predecessor is completed, storing the new ids (the
    /// analytics event for each but the first pack), and sets IsUnlocked of every pack.
    static void InitUnlockedPacks();
    static std::vector<std::string> GetUnlockedPacks();
    /// Stores the id in the unlocked set; reports the unlock unless `silent` or the id is the first pack's.
    static void SetPackUnlocked(std::string_view id, bool silent);
    /// The highest index of an unlocked pack, 0 when none is (or the catalogue is empty).
    static int32_t LastUnlockedPackIndex();
    /// Id of the pack at LastUnlockedPackIndex; empty for an empty catalogue.
    static std::string LastUnlockedPackId();

    // Global level numbers.

    /// The global number of the pack's next level: the levels of all packs before it plus its progress;
    /// 0 when the id is not in the catalogue.
    static int32_t GetLastAvailableGlobalLevelNumberOfPack(std::string_view packId);
    /// The global number of the last unlocked pack's next level; 0 for a new player.
    static int32_t LastAvailableGlobalLevelNumber();
    /// The local level id (PlayedLevelData::GetLocalLevelId) of the pack level with that global number;
    /// std::nullopt when no pack holds it.
    static std::optional<std::string> GetLocalLevelId(int32_t globalLevelIndex);

    // Pack words.

    /// The pack word of the pack's next level (see PackWordIndexOfLevel), or std::nullopt when that level
    /// carries none or the id is not in the catalogue.
    std::optional<std::u16string> GetPackWordForPack(std::string_view id) const;

private:
    PacksDataManager() = default;

    static PreferenceStore& Store();
    static std::string ProgressKey();
    static std::string UnlockedKey();
    std::optional<std::size_t> FindPack(std::string_view id) const;

    static inline PreferenceStore* store = nullptr;
    static inline PlayerDataAnalytics* analytics = nullptr;

    std::vector<PackData> packs;
    std::string language;
};

/// Where the pack words of a pack stand: its `wordsCount` words lie on as many of its `levelsAmount`
/// levels, the first on level 0 and the last on level levelsAmount − 1, with gaps of levels without a
/// word between them; the early gaps are the long ones and the last gap takes the difference (15 levels
/// and 4 words: gaps of 4, 4 and 3). Returns the index of the word of level `level`, or std::nullopt for a
/// level in a gap; a level past the end gives the last word. A pack of at most one level has word 0 on
/// it; a single word of a longer pack stands on level 0 only; no words give std::nullopt. With more words
/// than levels, level k carries word k and the words past the last level are never shown.
std::optional<int32_t> PackWordIndexOfLevel(int32_t levelsAmount, int32_t wordsCount, int32_t level);

}  // namespace glyphora
