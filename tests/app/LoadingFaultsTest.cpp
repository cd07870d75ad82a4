/*
 * Starts the whole game over deliberately spoiled data files and checks how loading copes. Each
 * test damages one file in a private copy under the test's data folder, then calls Start() and
 * runs frames until a scene, a popup or a progress value appears. The damage has to come before
 * Start(), which builds the game on that copy. Outcomes are read from the recorded crash reports,
 * the captured log, the message dialog and the open scenes. Some faults are reported and loading
 * goes on, while an unreadable catalogue ends at an error message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/GameTestSupport.h"
#include "app/loading/Loader.h"
#include "core/words/WordsUtils.h"
#include "data/packs/PacksDataManager.h"
#include "engine/files/AssetsRoot.h"
#include "engine/ui/Label.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {
namespace {

// The game over a copy of the shipped files (English only) that a test may spoil.
class LoadingFaultsTest : public test::GameTest {
protected:
    LoadingFaultsTest() {
        // value() throws when no assets root is found, so a test never runs over an empty copy.
        const std::filesystem::path shipped = FindAssetsRoot().value();
        copy = dataDir / "assets";
        std::filesystem::create_directories(copy);
        for (const char* part : {"localization", "settings", "remote-config", "en"}) {
            std::filesystem::copy(shipped / part, copy / part, std::filesystem::copy_options::recursive);
        }
        for (const char* file : {"popups.json", "sounds.json"}) {
            std::filesystem::copy_file(shipped / file, copy / file);
        }
        // Start() passes this path and the options to the game, so both are set here, before any
        // test body runs.
        assetsRoot = copy;
        options.splashDelay = 0.0f;
    }

    // The ordered JSON type keeps the members in file order, so a rewritten catalogue differs only
    // where the test changed it.
    nlohmann::ordered_json ReadCatalogue() const {
        std::ifstream in(copy / "en" / "packs.json", std::ios::binary);
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return nlohmann::ordered_json::parse(WordsUtils::Unzip(bytes));
    }
    void WriteCatalogue(const nlohmann::ordered_json& catalogue) const {
        const std::vector<uint8_t> bytes = WordsUtils::Zip(catalogue.dump());
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Start() is called.
        std::ofstream(copy / "en" / "packs.json", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path copy;
};

TEST_F(LoadingFaultsTest, APackWordTooShortKeepsThePacksBeforeItAndLoadingGoesOn) {
    nlohmann::ordered_json catalogue = ReadCatalogue();
    nlohmann::ordered_json& packs = catalogue["packs"];
    ASSERT_TRUE(packs.is_array());
    ASSERT_GT(packs.size(), 3U);
    // Index 2 is the third pack, so exactly two packs stand before the bad one. The size check
    // above guarantees a pack after it too, which shows that the later ones are dropped as well.
    packs[2]["words"] = "cat, ox, dog";
    WriteCatalogue(catalogue);

    Start();
    ASSERT_TRUE(RunUntilMainShown()) << "one bad entry must not stop the start";

    const std::vector<PackData>& loaded = PacksDataManager::Instance().Packs();
    ASSERT_EQ(loaded.size(), 2U);
    EXPECT_TRUE(loaded[0].IsUnlocked) << "unlocking ran over the kept packs";
    ASSERT_EQ(crashes->exceptions.size(), 1U);
    EXPECT_NE(crashes->exceptions[0].message.find("word: >ox<"), std::string::npos);
    EXPECT_FALSE(Loader::ReopenedLoading());
}

TEST_F(LoadingFaultsTest, AnUnreadableCatalogueReloadsOnceThenNamesTheFile) {
    std::filesystem::remove(copy / "en" / "packs.json");
    Start();
    ASSERT_TRUE(RunUntil([] { return Loader::ReopenedLoading(); }));
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown("MessagePopup"); }));

    // One line comes from the first load and one from the single reload.
    EXPECT_EQ(CountLog("PackData loaded!"), 2) << "the loading scene ran exactly twice";
    EXPECT_NE(MessageDialog::Instance()->message->text.find("en/packs.json"), std::string::npos);
    EXPECT_EQ(MessageDialog::Instance()->title->text, "Game data error");
    // It stays at the message: the loading scene is not opened a third time.
    for (int i = 0; i < 300; ++i) {
        // 300 frames at 1/60 s are five seconds of game time, in which a third load would show up
        // in the log count.
        Frame();
    }
    EXPECT_EQ(CountLog("PackData loaded!"), 2);
    EXPECT_FALSE(game->GetWorld().Scenes().IsOpen(LoadingScene::SCENE_NAME));

    // Closed, the message leaves nothing to play: the back key then quits.
    MessageDialog::Instance()->Ok();
    ASSERT_TRUE(RunUntil([] { return MessageDialog::Instance()->IsNotVisible(); }));
    Frame();
    game->GetEngine().Application().NotifyBackKey();
    EXPECT_TRUE(game->QuitRequested());
}

// Found by fuzz/pack_catalogue.cpp: a number beyond a double ended the game with an uncaught exception.
TEST_F(LoadingFaultsTest, ACatalogueNumberBeyondADoubleIsReportedLikeAnyUnreadableCatalogue) {
    // The text is written by hand because WriteCatalogue takes a parsed document, and this number
    // cannot be parsed into one. It is still zipped, so unpacking succeeds and only the number is
    // at fault.
    const std::vector<uint8_t> bytes =
        WordsUtils::Zip(R"({"packs": [{"id": "A", "levelsamount": 1e999999}]})");
    std::ofstream(copy / "en" / "packs.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Start();
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown("MessagePopup"); }));
    EXPECT_EQ(MessageDialog::Instance()->title->text, "Game data error");
    ASSERT_FALSE(crashes->exceptions.empty());
    EXPECT_NE(crashes->exceptions[0].message.find("Pack catalogue is not JSON"), std::string::npos);
}

TEST_F(LoadingFaultsTest, ARefusedPopupDatabaseIsReportedAndLoadingGoesOn) {
    // This is well-formed JSON, so the refusal comes from its content and not from a syntax error.
    std::ofstream(copy / "popups.json") << "{\"popups\": 3}";
    Start();
    ASSERT_TRUE(RunUntilMainShown());
    ASSERT_EQ(crashes->exceptions.size(), 1U);
    EXPECT_NE(crashes->exceptions[0].message.find("popup database"), std::string::npos);
}

TEST_F(LoadingFaultsTest, AnEmptyMainSceneNameKeepsTheLoadingScene) {
    const std::filesystem::path settingsFile = copy / "settings" / "Kelvane.json";
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(std::ifstream(settingsFile));
    settings["overloadMainSceneName"] = true;
    settings["mainSceneName"] = "";
    std::ofstream(settingsFile) << settings.dump();
    Start();
    // The empty check comes first because back() on an empty vector is undefined, and no step
    // exists until a loading scene has reported progress.
    ASSERT_TRUE(RunUntil([this] { return !steps.empty() && steps.back().first == 100; }));
    // Loading has already reported 100 here; one more second of game time gives a wrong scene
    // change the chance to happen.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_TRUE(game->GetWorld().Scenes().IsOpen(LoadingScene::SCENE_NAME));
    EXPECT_FALSE(game->GetWorld().Scenes().IsOpen("MainScene"));
}

}  // namespace
}  // namespace glyphora
