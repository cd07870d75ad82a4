// The pack catalogue of a language ("packs.json" after unscrambling), read into a fresh player's store,
// then the queries the main screen makes of it.
#include "FuzzSupport.h"

#include "data/packs/PacksDataManager.h"
#include "platform/store/PreferenceStore.h"

#include <memory>
#include <stdexcept>

using namespace glyphora;

// The store and the analytics object live across inputs and are reused; emptying the store first
// makes the outcome depend on this input alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    static const std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    static fuzz::QuietPlayerAnalytics analytics;
    store->DeleteAll();
    PacksDataManager::Configure(*store, analytics);

    // Only std::invalid_argument counts as a refusal. Another exception leaves the function and is
    // reported by libFuzzer as a crash.
    try {
        PacksDataManager::LoadCatalogue("en", fuzz::AsText(data, size));
    } catch (const std::invalid_argument&) {
        return 0;  // the documented refusal
    }
    const auto& packs = PacksDataManager::Instance().Packs();
    fuzz::Expect(PacksDataManager::PacksNumber() == static_cast<int32_t>(packs.size()), "pack count");
    for (const PackData& pack : packs) {
        fuzz::Expect(PacksDataManager::GetPack(pack.Id) != nullptr, "every pack is found by its id");
        for (const std::u16string& word : pack.Words) {
            fuzz::Expect(word.size() >= PackData::MINIMUM_WORD_LENGHT, "pack words are long enough");
        }
        (void)PacksDataManager::Instance().GetPackWordForPack(pack.Id);
        (void)PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(pack.Id);
    }
    if (!packs.empty()) {
        fuzz::Expect(packs.front().IsUnlocked, "the first pack is unlocked");
        // The id is copied, so the calls below don't depend on a reference into the pack list
        // while they change progress.
        const std::string first = packs.front().Id;
        PacksDataManager::IncrementPackProgress(first);
        // The store was emptied above, so the count starts at zero and must be exactly 1 after one
        // finished level.
        fuzz::Expect(PacksDataManager::GetPackProgress(first) == 1, "a finished level is counted");
        PacksDataManager::InitUnlockedPacks();
    }
    // With three packs the index must lie in 0 to 2. For an empty catalogue only the lower bound
    // is checked.
    const int32_t last = PacksDataManager::LastUnlockedPackIndex();
    fuzz::Expect(last >= 0 && (packs.empty() || last < static_cast<int32_t>(packs.size())), "unlocked index");
    const int32_t global = PacksDataManager::LastAvailableGlobalLevelNumber();
    (void)PacksDataManager::GetLocalLevelId(global);
    (void)PacksDataManager::GetLocalLevelId(global > 0 ? global - 1 : 0);
    return 0;
}
