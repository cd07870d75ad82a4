/*
 * Checks how file paths are built, how a language's file is read by an engine routine, and how a
 * parser fills a word dictionary from two such files. The shared fixture writes files into a
 * scratch folder, points FileLoader at that folder and at a recording crash reporter, and sets the
 * language whose subfolder is read. A test puts its files first, then starts the routine and runs
 * frames, then looks at the callback, dictionary, crash reports or log. FileLoader and
 * Localization are configured globally, so the fixture resets both after each test.
 */
#include "core/words/FileLoader.h"
#include "core/words/WordsParser.h"
#include "core/words/WordsUtils.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/EngineTestSupport.h"
#include "engine/localization/Localization.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

using Words = std::vector<std::u16string>;

// Shipped files in a scratch folder, read through the engine's package reader as the game reads them,
// with the localization service on German (no tables: only its language matters here).
class WordFilesTest : public EngineTest {
protected:
    // The member initializers run before this body, so the store and the reader already exist when
    // they are handed over here.
    WordFilesTest() {
        Localization::Install(std::make_unique<Localization>(
            *store,
            [](std::string_view) {
                return LocalizationFileRead{false, "", "absent"};
            },
            "de"));
        FileLoader::Configure({reader, "/opt/glyphora", crashes});
    }
    // A destructor body runs before the members are destroyed, so both global services are reset
    // while the reader, the store and the crash recorder still exist.
    ~WordFilesTest() override {
        FileLoader::Reset();
        Localization::Reset();
    }

    // The path is relative to the scratch folder, and missing parent folders are created. Binary
    // mode keeps line ends such as \r\n as given. The stream closes on return, so a read that
    // follows sees the whole text.
    void Put(const std::string& path, const std::string& text, bool scrambled = true) const {
        const std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        if (scrambled) {
            const std::vector<uint8_t> bytes = WordsUtils::Zip(text);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        } else {
            out << text;
        }
    }

    // Starts the routine and runs frames until it ends; returns how many frames that took.
    int RunToEnd(Routine routine) {
        Host& host = world.CreateNode("Loader").AddBehaviour<Host>();
        const RoutineHandle handle = host.StartRoutine(std::move(routine));
        int frames = 0;
        // The limit of 10 frames keeps a routine that does not end from hanging the test; the
        // count returned is then 10.
        while (host.IsRoutineRunning(handle) && frames < 10) {
            engine.RunFrame();
            ++frames;
        }
        return frames;
    }

    // Must stay above the reader: members are initialized in declaration order, and the reader
    // takes this folder's path.
    testing::TemporaryFolder folder;
    PackageReader reader{folder.Path()};
    RecordingCrashReporter crashes;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
};

using FileLoaderTest = WordFilesTest;

TEST_F(FileLoaderTest, PathsAreTheLanguageFolderInsideTheStreamingAssetsRoot) {
    EXPECT_EQ(FileLoader::GetLevelFilePath("pt-BR", "frequencies", ".txt"), "pt-BR/frequencies.txt");
    EXPECT_EQ(FileLoader::GetLevelFilePath("", "sounds", ".json"), "sounds.json");
    EXPECT_EQ(FileLoader::GetAbsolutePathFromRelative("de/packs.json"),
              "jar:file:///opt/glyphora!/assets/de/packs.json");
    EXPECT_EQ(FileLoader::GetAbsolutePathFromRelative("/srv/packs.json"), "/srv/packs.json");
}

TEST_F(FileLoaderTest, AReadHandsTheTextAtOnceAndEndsAFrameLater) {
    Put("de/packs.json", "{\"packs\": \"Bär\"}");
    Put("de/notes.txt", "plain Größe", false);
    const struct {
        const char* name;
        const char* extension;
        bool zipped;
        const char* text;
    } cases[] = {
        {"packs", ".json", true, "{\"packs\": \"Bär\"}"},
        {"notes", ".txt", false, "plain Größe"},
    };
    for (const auto& c : cases) {
        // A list instead of a single string, so that a second call of the callback would show up
        // as an extra element.
        std::vector<std::string> handed;
        Host& host = world.CreateNode("Loader").AddBehaviour<Host>();
        const RoutineHandle handle = host.StartRoutine(FileLoader::LoadFileAsync(
            c.name, c.extension, [&handed](const std::string& text) { handed.push_back(text); }, c.zipped));

        // Looked at before a frame has run: the text was handed over inside StartRoutine, and the
        // routine then needs one more frame to end.
        EXPECT_EQ(handed, std::vector<std::string>{c.text}) << c.name;
        EXPECT_TRUE(host.IsRoutineRunning(handle));
        engine.RunFrame();
        EXPECT_FALSE(host.IsRoutineRunning(handle));
    }
    EXPECT_TRUE(crashes.messages.empty());
}

TEST_F(FileLoaderTest, AnUnreadableFileIsLoggedAndReportedAndTheCallbackNeverComes) {
    const std::string url = "jar:file:///opt/glyphora!/assets/de/frequencies.txt";
    bool called = false;
    // No file was put into the folder, so the read of de/frequencies.txt has nothing to open.
    const int frames = RunToEnd(FileLoader::LoadFileAsync(
        "frequencies", ".txt", [&called](const std::string&) { called = true; }, true));

    EXPECT_FALSE(called);
    EXPECT_EQ(frames, 1);
    ASSERT_EQ(crashes.messages.size(), 1u);
    EXPECT_TRUE(crashes.messages[0].starts_with("Error while reading file: " + url + ": "))
        << crashes.messages[0];
    // The prefix alone is not enough: some reason must follow it.
    EXPECT_GT(crashes.messages[0].size(), ("Error while reading file: " + url + ": ").size());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error while reading file: " + url + ":\n"));
}

class WordsParserTest : public WordFilesTest {
protected:
    WordsDataManager dictionary;
    WordsParser parser{dictionary};
};

TEST_F(WordsParserTest, LoadWordsReadsBothFilesOfTheCurrentLanguageAndReplacesTheDictionary) {
    // Mixes \r\n, \n and a lone \r as line ends, and adds a blank line, a count that is no number
    // and a line without a count. The words of all these lines must still be accepted.
    Put("de/frequencies.txt", "Hund\t50\r\nKatze\t40\n\nBär\tviel\rGans");
    // Text after the first blank of a line is no part of the word: "Katze ein Tier" gives Katze.
    Put("de/game_words.txt", "Katze ein Tier\nBär\nOtter\nab\n");
    Put("en/game_words.txt", "cat\n");
    // A word from before the load; it has to be gone afterwards.
    dictionary.AddGameWords({u"mouse"});

    const int frames = RunToEnd(parser.LoadWords());

    EXPECT_EQ(frames, 2);  // each file ends a frame after its read
    for (const char16_t* word : {u"Hund", u"Katze", u"Bär", u"Gans", u"Otter"}) {
        EXPECT_TRUE(dictionary.Contains(word)) << static_cast<int>(word[0]);
    }
    EXPECT_FALSE(dictionary.Contains(u"mouse"));
    EXPECT_FALSE(dictionary.Contains(u"cat"));
    // Bär and Katze stand in both files and are listed once. Gans comes from the frequencies
    // alone: it is accepted as a word but is no game word.
    EXPECT_EQ(dictionary.GetWordsByLength(3), (Words{u"Bär"}));
    EXPECT_EQ(dictionary.GetWordsByLength(5),
              (Words{u"Katze", u"Otter", u"Otter"}));  // Otter is no frequency word
    EXPECT_TRUE(crashes.messages.empty());
}

// Both cases run on the same parser and dictionary, so the second one also shows that the words
// listed by length in the first are dropped by the next load.
TEST_F(WordsParserTest, AMissingFileAddsNothingAndTheOtherStillLoads) {
    const struct {
        const char* present;
        const char* text;
        const char* missing;
        Words threeLetterGameWords;
        bool owlAccepted;
    } cases[] = {
        {"de/game_words.txt", "Uhu\nEmu\n", "frequencies.txt", {u"Uhu", u"Emu", u"Uhu", u"Emu"}, false},
        {"de/frequencies.txt", "Uhu\t3\nEule\t2\n", "game_words.txt", {}, true},
    };
    for (const auto& c : cases) {
        // Removes the file of the case before, which would otherwise still be found and no longer
        // count as missing.
        std::filesystem::remove_all(folder.Path() / "de");
        crashes.messages.clear();
        Put(c.present, c.text);

        RunToEnd(parser.LoadWords());

        ASSERT_EQ(crashes.messages.size(), 1u) << c.missing;
        EXPECT_NE(crashes.messages[0].find(c.missing), std::string::npos) << crashes.messages[0];
        EXPECT_TRUE(dictionary.Contains(u"Uhu")) << c.missing;
        // Eule stands in the frequencies alone, so it is accepted just in the case where that file
        // is present.
        EXPECT_EQ(dictionary.Contains(u"Eule"), c.owlAccepted) << c.missing;
        EXPECT_EQ(dictionary.ContainsWordsForAmount(3), !c.threeLetterGameWords.empty()) << c.missing;
        if (!c.threeLetterGameWords.empty()) {
            EXPECT_EQ(dictionary.GetWordsByLength(3), c.threeLetterGameWords) << c.missing;
        }
    }
}

}  // namespace
}  // namespace glyphora::test
