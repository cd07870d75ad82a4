/*
 * Checks the pack catalogue together with the progress and unlocking kept for it in the preference
 * store. Loading a catalogue parses the packs, reads the stored progress back into them and
 * unlocks what has been earned; later progress writes update the store and the packs, but a
 * further unlock needs InitUnlockedPacks. The stored keys end in the language, so each language
 * has its own progress. The manager is global and the fixture configures it anew, so a test has to
 * load a catalogue before it asks about packs.
 */
#include "data/PlayerDataTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace glyphora::test {
namespace {

/// Three packs: A of 30 levels, B of 40, C of 50.
constexpr const char* CATALOGUE = R"({"packs": [
    {"id": "A", "type": "Regular", "words": "cat, dog, fox", "levelsamount": 30},
    {"id": "B", "type": "TimeChallenge", "words": "sun, moon", "levelsamount": 40},
    {"id": "C", "words": "oak, elm, ash, yew", "levelsamount": "50"}
]})";

class PacksDataManagerTest : public PlayerDataTest {
protected:
    // Calling it again within a test reads the stored state afresh, as a new start of the game
    // would.
    static void Load(const char* lang = "en") { PacksDataManager::LoadCatalogue(lang, CATALOGUE); }

    // One flag per pack in catalogue order, so the unlocking of the whole catalogue can be
    // compared at once.
    std::vector<bool> Unlocked() const {
        std::vector<bool> flags;
        for (const PackData& pack : PacksDataManager::Instance().Packs()) {
            flags.push_back(pack.IsUnlocked);
        }
        return flags;
    }
};

TEST_F(PacksDataManagerTest, ANewPlayerHasOnlyTheFirstPackUnlockedAndStoredWithoutAnEvent) {
    Load();
    EXPECT_EQ(PacksDataManager::PacksNumber(), 3);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false}));
    // The stored value is the list of unlocked ids, joined by bars.
    EXPECT_EQ(store->GetString("UNLOCKED_PACKS_en"), "A");
    EXPECT_EQ(PacksDataManager::LastUnlockedPackIndex(), 0);
    EXPECT_EQ(PacksDataManager::LastUnlockedPackId(), "A");
    EXPECT_EQ(PacksDataManager::LastAvailableGlobalLevelNumber(), 0);
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_EQ(PacksDataManager::GetPack("B")->Type, PackType::TimeChallenge);
    EXPECT_EQ(PacksDataManager::GetPackLevelsAmount("C"), 50);
}

TEST_F(PacksDataManagerTest, FinishingTheLastLevelOfAPackUnlocksTheNextOnceWithOneEvent) {
    Load();
    int progressEvents = 0;
    const Subscription progress =
        PacksDataManager::OnPackProgressChanged.Subscribe([&] { ++progressEvents; });
    // 30 increments finish pack A, which has levels 0 to 29; the stored count is then equal to the
    // number of levels.
    for (int level = 0; level < 30; ++level) {
        PacksDataManager::IncrementPackProgress("A");
    }
    EXPECT_EQ(progressEvents, 30);
    EXPECT_TRUE(PacksDataManager::IsCompletedPack("A"));
    EXPECT_EQ(PacksDataManager::GetPack("A")->CurrentLevel, 30);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false}));  // only the main screen unlocks

    // Called twice to show that a pack that is already unlocked is neither stored nor reported
    // again.
    PacksDataManager::InitUnlockedPacks();
    PacksDataManager::InitUnlockedPacks();
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(store->GetString("UNLOCKED_PACKS_en"), "A|B");
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"unlocked B"}));
    EXPECT_EQ(PacksDataManager::LastUnlockedPackIndex(), 1);
    // The 30 levels of A plus the 0 finished levels of B.
    EXPECT_EQ(PacksDataManager::LastAvailableGlobalLevelNumber(), 30);
}

TEST_F(PacksDataManagerTest, ResettingAPackAfterTheNextWasUnlockedKeepsTheNextUnlocked) {
    Load();
    // Sets the count straight to the end of the pack, which stands for playing all 30 levels.
    PacksDataManager::SetPackProgress("A", 30, true);
    PacksDataManager::InitUnlockedPacks();
    // The reset as the main screen does it: the record with the pack's number and no finished level.
    PacksDataManager::SetPackProgress(PackProgress{"A", 0, 0}, false);
    // A is no longer completed, so from here on B stays unlocked because of what was kept, not
    // because of A's progress.
    EXPECT_EQ(PacksDataManager::GetPack("A")->CurrentLevel, 0);
    PacksDataManager::InitUnlockedPacks();
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, false}));

    // Also in a new process: the stored id keeps it unlocked.
    Load();
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"unlocked B"}));
}

TEST_F(PacksDataManagerTest, ProgressIsReadBackIntoTheCatalogueAndCountsGlobalLevelNumbers) {
    // Records are joined by '$', each with id, pack number and finished levels. The value is
    // stored before Load, since loading is what copies progress into the packs.
    store->SetString("CURRENT_PACK_en", "A|0|30$B|1|12");
    Load();
    EXPECT_EQ(PacksDataManager::GetPack("A")->CurrentLevel, 30);
    EXPECT_EQ(PacksDataManager::GetPack("B")->CurrentLevel, 12);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, false}));
    // Global numbers run through the packs in order: A has 0 to 29, B 30 to 69 and C 70 to 119.
    // For B that gives 30 + 12 = 42, for C 30 + 40 + 0 = 70.
    EXPECT_EQ(PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack("B"), 42);
    EXPECT_EQ(PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack("C"), 70);
    EXPECT_EQ(PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack("Z"), 0);
    EXPECT_EQ(PacksDataManager::LastAvailableGlobalLevelNumber(), 42);

    // 45 lies 15 past the first global number of B, which is 30.
    EXPECT_EQ(PacksDataManager::GetLocalLevelId(45), "B_15");
    EXPECT_EQ(PacksDataManager::GetLocalLevelId(0), "A_0");
    EXPECT_EQ(PacksDataManager::GetLocalLevelId(29), "A_29");
    EXPECT_EQ(PacksDataManager::GetLocalLevelId(30), "B_0");
    EXPECT_EQ(PacksDataManager::GetLocalLevelId(119), "C_49");
    // The three packs have 120 levels in all, so 119 is the last valid number.
    EXPECT_FALSE(PacksDataManager::GetLocalLevelId(120).has_value());
    EXPECT_FALSE(PacksDataManager::GetLocalLevelId(-1).has_value());
}

TEST_F(PacksDataManagerTest, AProgressWriteReplacesTheLevelNumberInPlaceAndAppendsNewPacks) {
    Load();
    // Stored after Load, so the writes below have to start from the stored text and not from what
    // was loaded.
    store->SetString("CURRENT_PACK_en", "A|0|5$B|1|3");
    PacksDataManager::SetPackProgress("B", 9, false);
    EXPECT_EQ(store->GetString("CURRENT_PACK_en"), "A|0|5$B|1|9");
    // C has no record yet; the new one goes to the end with 2, its index in the catalogue.
    PacksDataManager::SetPackProgress("C", 1, false);
    EXPECT_EQ(store->GetString("CURRENT_PACK_en"), "A|0|5$B|1|9$C|2|1");
    // A stored record keeps its own pack number.
    PacksDataManager::SetPackProgress(PackProgress{"A", 7, 6}, true);
    EXPECT_EQ(store->GetString("CURRENT_PACK_en"), "A|0|6$B|1|9$C|2|1");
    EXPECT_EQ(PacksDataManager::GetPackProgress("A"), 6);
    EXPECT_EQ(PacksDataManager::GetPackProgress("Z"), 0);
}

TEST_F(PacksDataManagerTest, RepeatedAndBrokenStoredPiecesAreCleanedUpByTheNextWrite) {
    Load();
    // Split at '$' this gives a record of A, an empty piece, a second record of A, a piece without
    // bars and a record of B.
    store->SetString("CURRENT_PACK_en", "A|0|5$$A|0|9$junk$B|1|3");
    EXPECT_EQ(PacksDataManager::GetPackProgress("A"), 5);  // the first record of an id counts
    // Reading left the stored text alone; this write puts back the first record of A and the
    // raised one of B.
    PacksDataManager::IncrementPackProgress("B");
    EXPECT_EQ(store->GetString("CURRENT_PACK_en"), "A|0|5$B|1|4");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a record"));
}

// Found by fuzz/pack_progress.cpp: a stored count at the 32-bit limit wrapped on the next finished level.
TEST_F(PacksDataManagerTest, AStoredCountAtTheLimitStaysThereWhenALevelIsFinished) {
    Load();
    store->SetString("CURRENT_PACK_en", "A|0|2147483647$B|1|3");
    // 2147483647 is the largest 32-bit count, so one more level has to leave it as it is.
    PacksDataManager::IncrementPackProgress("A");
    EXPECT_EQ(PacksDataManager::GetPackProgress("A"), 2147483647);
    EXPECT_EQ(store->GetString("CURRENT_PACK_en"), "A|0|2147483647$B|1|3");
}

TEST_F(PacksDataManagerTest, SilentWritesRaiseNoEventAndUnknownPacksGetNoCatalogueNumber) {
    Load();
    int progressEvents = 0;
    const Subscription progress =
        PacksDataManager::OnPackProgressChanged.Subscribe([&] { ++progressEvents; });
    // The last argument makes the write silent: progress is stored but subscribers are not told.
    PacksDataManager::SetPackProgress("A", 3, true);
    EXPECT_EQ(progressEvents, 0);
    // This id is not in the catalogue. Its count still goes from 0 to 1, and the record gets the
    // pack number -1.
    PacksDataManager::IncrementPackProgress("retired");
    EXPECT_EQ(progressEvents, 1);
    EXPECT_EQ(store->GetString("CURRENT_PACK_en"), "A|0|3$retired|-1|1");
}

TEST_F(PacksDataManagerTest, ProgressAndUnlockingAreKeptPerLanguage) {
    Load("en");
    PacksDataManager::SetPackProgress("A", 30, true);
    PacksDataManager::InitUnlockedPacks();
    // The same catalogue under another language finds no stored progress, so A starts at 0 and B
    // is locked again.
    Load("pt-BR");
    EXPECT_EQ(PacksDataManager::Instance().Language(), "pt-BR");
    EXPECT_EQ(PacksDataManager::GetPackProgress("A"), 0);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(store->GetString("UNLOCKED_PACKS_pt-BR"), "A");
    EXPECT_EQ(store->GetString("UNLOCKED_PACKS_en"), "A|B");
    EXPECT_EQ(store->GetString("CURRENT_PACK_en"), "A|0|30");
    // Loading stores the unlocked ids but writes no progress, so this key appears with the first
    // progress write.
    EXPECT_FALSE(store->HasKey("CURRENT_PACK_pt-BR"));
}

TEST_F(PacksDataManagerTest, UnknownIdsAreLoggedOrRefusedAsEachQueryPromises) {
    Load();
    EXPECT_EQ(PacksDataManager::GetPack("Z"), nullptr);
    EXPECT_EQ(PacksDataManager::GetPackIndex("C"), 2);
    // An unknown id gives 0, which is also the index of the first pack; a caller cannot tell the
    // two apart by the result.
    EXPECT_EQ(PacksDataManager::GetPackIndex("Z"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pack with id Z not found"));
    // These two queries have no neutral answer to give and throw instead.
    EXPECT_THROW(PacksDataManager::GetPackLevelsAmount("Z"), std::invalid_argument);
    EXPECT_THROW(PacksDataManager::IsCompletedPack("Z"), std::invalid_argument);
    EXPECT_FALSE(PacksDataManager::Instance().GetPackWordForPack("Z").has_value());
}

TEST_F(PacksDataManagerTest, ThePacksOfTheObjectFormComeInFileOrder) {
    // The key "zeta" comes first in the text but last in the alphabet, so sorted keys would put Y
    // in front.
    PacksDataManager::LoadCatalogue("en", R"({"packs": {
        "zeta": {"id": "Z", "words": "cat, dog", "levelsamount": 2},
        "alpha": {"id": "Y", "words": "cat, dog", "levelsamount": 2}}})");
    EXPECT_EQ(PacksDataManager::Instance().Packs()[0].Id, "Z");
    EXPECT_EQ(PacksDataManager::Instance().Packs()[1].Id, "Y");
}

TEST_F(PacksDataManagerTest, ACatalogueErrorKeepsThePacksBeforeItAndUnlocksNothing) {
    const char* broken = R"({"packs": [{"id": "A", "words": "cat, dog", "levelsamount": 2},
                                       {"id": "B", "words": "cat, ox", "levelsamount": 2},
                                       {"id": "C", "words": "cat, dog", "levelsamount": 2}]})";
    try {
        PacksDataManager::LoadCatalogue("de", broken);
        // Reached only if nothing was thrown, which would otherwise let the test go on as if the
        // error had been seen.
        ADD_FAILURE() << "a short pack word must stop the parsing";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Pack word MUST be not null and more then 3 chars. word: >ox< pack id: B lang: de");
    }
    // A was added before B failed, and C was not reached. Unlocking comes after parsing, so A
    // stays locked and nothing is stored.
    EXPECT_EQ(PacksDataManager::PacksNumber(), 1);
    EXPECT_FALSE(PacksDataManager::Instance().Packs()[0].IsUnlocked);
    EXPECT_FALSE(store->HasKey("UNLOCKED_PACKS_de"));
}

TEST_F(PacksDataManagerTest, ACatalogueWithoutPacksOrNotJsonIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"pack": []})", "Pack catalogue has no \"packs\" array or object, lang: en"},
        {R"({"packs": "A"})", "Pack catalogue has no \"packs\" array or object, lang: en"},
        {R"([])", "Pack catalogue has no \"packs\" array or object, lang: en"},
        {R"({"packs": [)", "Pack catalogue is not JSON, lang: en: "},
        // Found by fuzz/pack_catalogue.cpp: a number beyond a double escaped as another exception.
        {R"({"packs": [{"id": "A", "levelsamount": 1e4302481942}]})",
         "Pack catalogue is not JSON, lang: en: "},
    };
    for (const auto& [text, message] : cases) {
        try {
            PacksDataManager::LoadCatalogue("en", text);
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& error) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The JSON messages end in details from the parser that are not compared.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
}

TEST_F(PacksDataManagerTest, TheNextLevelsPackWordFollowsTheProgress) {
    PacksDataManager::LoadCatalogue(
        "en", R"({"packs": [{"id": "A", "words": "one, two, six, ten", "levelsamount": 10}]})");
    // Asks the manager anew on each call, so the answer follows the progress written in between.
    const auto word = [] { return PacksDataManager::Instance().GetPackWordForPack("A"); };
    EXPECT_EQ(word(), u"one");
    // Four words on 10 levels stand on levels 0, 3, 6 and 9, so level 1 has none and level 3 has
    // the second.
    PacksDataManager::IncrementPackProgress("A");
    EXPECT_FALSE(word().has_value());
    PacksDataManager::SetPackProgress("A", 3, true);
    EXPECT_EQ(word(), u"two");
    PacksDataManager::SetPackProgress("A", 10, true);  // finished: the last word
    EXPECT_EQ(word(), u"ten");
}

TEST_F(PacksDataManagerTest, AnEmptyCatalogueAnswersWithoutTouchingAnyPack) {
    PacksDataManager::LoadCatalogue("en", R"({"packs": []})");
    // 0 is also the answer when there is no pack at all, so it must not be used as an index before
    // checking that the catalogue holds packs.
    EXPECT_EQ(PacksDataManager::LastUnlockedPackIndex(), 0);
    EXPECT_EQ(PacksDataManager::LastUnlockedPackId(), "");
    EXPECT_EQ(PacksDataManager::LastAvailableGlobalLevelNumber(), 0);
    // With no first pack to unlock, nothing is written to the store.
    EXPECT_FALSE(store->HasKey("UNLOCKED_PACKS_en"));
}

}  // namespace
}  // namespace glyphora::test
