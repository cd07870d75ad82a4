// The player's stored pack progress and unlocked-pack strings as the store hands them back (any text:
// an older version, a damaged file), read against a small catalogue and then written to.
// Input: the progress text, a NUL byte, the unlocked text.
#include "FuzzSupport.h"

#include "data/packs/PackProgress.h"
#include "data/packs/PacksDataManager.h"
#include "platform/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

using namespace glyphora;

namespace {

// The last pack gives its level amount as text and the others as a number, so both forms are read
// with each input.
constexpr std::string_view CATALOGUE = R"({"packs": [
    {"id": "animals", "levelsamount": 3, "words": "cat, horse"},
    {"id": "colors", "levelsamount": 2, "words": "red"},
    {"id": "cities", "levelsamount": "4", "words": "rome, paris, oslo"}]})";

}  // namespace

// The input is used twice: each half is first read alone as a single progress record, then both
// are stored and read through the pack manager together with the catalogue.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    static const std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    static fuzz::QuietPlayerAnalytics analytics;
    // Parsed once and kept for later inputs, since the catalogue never changes.
    static const nlohmann::ordered_json catalogue = nlohmann::ordered_json::parse(CATALOGUE);
    const std::string_view input = fuzz::AsText(data, size);
    // Only the first NUL separates the parts, and later ones stay in the unlocked text. Without
    // one, cut is npos: the whole input becomes the progress text and the unlocked text is empty.
    const size_t cut = input.find('\0');
    const std::string_view progress = input.substr(0, cut);
    const std::string_view unlocked =
        cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    // Most random text is no record and is passed over. One that parses must keep its id, pack
    // number and level number through ToString and Parse.
    for (const std::string_view piece : {progress, unlocked}) {
        if (const std::optional<PackProgress> record = PackProgress::Parse(piece)) {
            const std::optional<PackProgress> again = PackProgress::Parse(record->ToString());
            fuzz::Expect(again && again->Id == record->Id && again->PackNumber == record->PackNumber &&
                             again->LevelNumber == record->LevelNumber,
                         "a record reads back as written");
        }
    }

    // The order matters: the store is emptied of the previous input and handed to the manager,
    // then the two strings are stored, so that ParseJson runs with them already in place.
    store->DeleteAll();
    PacksDataManager::Configure(*store, analytics);
    store->SetString("CURRENT_PACK_en", progress);
    store->SetString("UNLOCKED_PACKS_en", unlocked);
    PacksDataManager::ParseJson("en", catalogue);

    (void)PacksDataManager::GetPacksProgress();
    (void)PacksDataManager::GetUnlockedPacks();
    (void)PacksDataManager::LastUnlockedPackId();
    (void)PacksDataManager::LastAvailableGlobalLevelNumber();
    for (const PackData& pack : PacksDataManager::Instance().Packs()) {
        (void)PacksDataManager::Instance().GetPackWordForPack(pack.Id);
    }

    // A finished level must be counted whatever was stored before it.
    const int32_t before = PacksDataManager::GetPackProgress("colors");
    PacksDataManager::IncrementPackProgress("colors");
    const int32_t after = PacksDataManager::GetPackProgress("colors");
    fuzz::Expect(after >= before, "progress never goes back");
    PacksDataManager::SetPackUnlocked("cities", true);
    // The list is read again after the unlock, so "cities" must appear in it whatever text was
    // stored as the unlocked packs before.
    const std::vector<std::string> ids = PacksDataManager::GetUnlockedPacks();
    fuzz::Expect(std::find(ids.begin(), ids.end(), "cities") != ids.end(), "an unlock is kept");
    return 0;
}
