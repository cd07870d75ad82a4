// Every parser of outside or stored text, fed what a damaged file, a bad server or a stranger can send:
// nothing, a text cut short, 10 MB, values of the wrong type and bytes that are not UTF-8. Each must
// refuse with a clear error or read its documented default, and lose nothing that was there before.

#include "config/RCManager.h"
#include "config/RemoteConfigTestSupport.h"
#include "core/model/LevelState.h"
#include "core/words/WordsDataManager.h"
#include "core/words/WordsLoading.h"
#include "data/PlayerDataTestSupport.h"
#include "data/player/PlayerDataKeys.h"
#include "data/records/PlayedLevelDataCollection.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/text/Utf.h"
#include "platform/online/LocalLinkService.h"
#include "platform/remoteconfig/RemoteConfigBody.h"
#include "services/ads/AdConfig.h"
#include "services/audio/AudioStreamCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

// The values index the name table in ParserName, so a new parser must take the same place in both,
// and it needs its own branch in the test's switch.
enum class Parser {
    WordFile,
    PackCatalogue,
    PackProgress,
    UnlockedPacks,
    SavedLevel,
    PlayedLevels,
    RemoteConfigBody,
    RemoteConfigValue,
    AdConfiguration,
    SoundsList,
    DeepLink,
};

// One case of the parameterized test. `name` becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique within its parser.
struct BadInput {
    Parser parser;
    const char* name;
    std::function<std::string()> text;  // made when the case runs: a 10 MB text only in its own test
};

constexpr size_t HUGE_SIZE = 10 * 1024 * 1024;
// A broken two-byte sequence, two bytes UTF-8 never uses and an encoded surrogate.
constexpr std::string_view NOT_UTF8 = "\xC3\x28\xFF\xFE\xED\xA0\x80";

// The fill alone is HUGE_SIZE bytes; head and tail come on top. Without a tail, a JSON head stays
// unclosed, so the text is both huge and cut short.
std::string Huge(std::string_view head, char fill, std::string_view tail = {}) {
    std::string text(head);
    text.append(HUGE_SIZE, fill);
    text.append(tail);
    return text;
}

// Cuts by bytes, whatever stands there. Half of a JSON object or array always lacks its closing
// bracket.
std::string HalfOf(const std::string& text) {
    return text.substr(0, text.size() / 2);
}

// The order matters: UnlockedPacks expects "animals" at index 0 and "colors" at index 1.
constexpr std::string_view CATALOGUE = R"({"packs": [
    {"id": "animals", "levelsamount": 3, "words": "cat"},
    {"id": "colors", "levelsamount": 2, "words": "red"}]})";

// A 2 × 2 board: "ab" on the top row, "dc" right to left below it.
std::string SavedLevelText() {
    const std::vector<LetterPosition> top = {{0, 0}, {0, 1}};
    const std::vector<LetterPosition> bottom = {{1, 1}, {1, 0}};
    LevelData level(2, {LevelWord(u"ab", top), LevelWord(u"dc", bottom)}, u"", nullptr);
    // Written by the game's own serializer, so the truncated case is half of a save as the game
    // would store it.
    return LevelState(std::move(level), {u"ab"}, {{1, 1}}, std::vector<std::u16string>{}).ToJsonText();
}

// One minimal record in the collection's own format, to be cut in half by the truncated case.
std::string PlayedLevelsText() {
    PlayedLevelData record;
    record.packId = "animals";
    record.levelWords = {u"cat"};
    return PlayedLevelDataCollection::ToJsonText({record});
}

// A valid configuration. AdConfiguration also parses it whole, which shows that its first half is
// refused because of the cut and not for its content.
constexpr std::string_view AD_CONFIG =
    R"({"adUnitCeilings": [{"adUnit": "int", "adType": 3, "eCPMFloor": 5.0}],)"
    R"( "placementRules": [{"placement": "default", "interval": 30.0}]})";
// A valid list with a single sound, which SoundsList loads before the bad one.
constexpr std::string_view SOUNDS = R"([{"name": "click", "Ext": "ogg", "Type": 14, "Caching": true}])";

// Gives each parser the same five kinds of damage, except RemoteConfigValue, which has no empty
// case: 54 cases in all. Only callables are built here, because this runs when the tests are
// registered, even if none of them is selected.
std::vector<BadInput> Cases() {
    using P = Parser;
    // Wraps a literal as a callable. It captures the view and not a copy, so it may only be given
    // text that lives for the whole run, as literals do. Texts put together at run time need a
    // lambda of their own, like the ones that add NOT_UTF8.
    auto text = [](std::string_view value) { return [value] { return std::string(value); }; };
    return {
        // The unscrambled text of a word file, loaded beside a good file of the other kind.
        {P::WordFile, "Empty", text("")},
        {P::WordFile, "Truncated", text("horse\t12\nmou")},
        {P::WordFile, "Huge", [] { return Huge("horse\t", '7', "\n"); }},
        {P::WordFile, "WrongType", text("horse\tmany\nmouse\t1e99\n")},
        {P::WordFile, "InvalidUtf8", [] { return "horse\t1\n" + std::string(NOT_UTF8) + "\t2\n"; }},

        {P::PackCatalogue, "Empty", text("")},
        {P::PackCatalogue, "Truncated", [] { return HalfOf(std::string(CATALOGUE)); }},
        {P::PackCatalogue, "Huge", [] { return Huge(R"({"packs": [{"id": ")", 'a'); }},
        {P::PackCatalogue, "WrongType", text(R"({"packs": 7})")},
        {P::PackCatalogue, "InvalidUtf8",
         [] { return R"({"packs": [{"id": ")" + std::string(NOT_UTF8) + "\"}]}"; }},

        // The stored text in front of a good record of "colors".
        {P::PackProgress, "Empty", text("")},
        {P::PackProgress, "Truncated", text("animals|0")},
        {P::PackProgress, "Huge", [] { return Huge("", 'a', "|0|1"); }},
        {P::PackProgress, "WrongType", text("animals|two|three")},
        {P::PackProgress, "InvalidUtf8", [] { return std::string(NOT_UTF8) + "|0|1"; }},

        {P::UnlockedPacks, "Empty", text("")},
        {P::UnlockedPacks, "Truncated", text("anim")},
        {P::UnlockedPacks, "Huge", [] { return Huge("", 'a'); }},
        {P::UnlockedPacks, "WrongType", text("3|true|{}")},
        {P::UnlockedPacks, "InvalidUtf8", [] { return std::string(NOT_UTF8); }},

        {P::SavedLevel, "Empty", text("")},
        {P::SavedLevel, "Truncated", [] { return HalfOf(SavedLevelText()); }},
        {P::SavedLevel, "Huge",
         [] { return Huge(R"({"levelData": {"gridDimen": 2, "packWord": ")", 'a', "\"}}"); }},
        {P::SavedLevel, "WrongType", text(R"({"levelData": {"gridDimen": "2"}})")},
        {P::SavedLevel, "InvalidUtf8",
         [] {
             // The tail closes the string, the word, the list and both objects, so the JSON is
             // complete and only the bytes inside the string are wrong.
             return R"({"levelData": {"gridDimen": 1, "words": [{"word": ")" + std::string(NOT_UTF8) +
                    "\"}]}}";
         }},

        {P::PlayedLevels, "Empty", text("")},
        {P::PlayedLevels, "Truncated", [] { return HalfOf(PlayedLevelsText()); }},
        {P::PlayedLevels, "Huge", [] { return Huge(R"({"_playedLevelDataArray": [)", ' ', "7]}"); }},
        {P::PlayedLevels, "WrongType", text(R"({"_playedLevelDataArray": {"globalLevel": 1}})")},
        {P::PlayedLevels, "InvalidUtf8",
         [] { return R"({"_playedLevelDataArray": [{"packId": ")" + std::string(NOT_UTF8) + "\"}]}"; }},

        {P::RemoteConfigBody, "Empty", text("")},
        {P::RemoteConfigBody, "Truncated", text(R"({"level_manager_id": "lm)")},
        {P::RemoteConfigBody, "Huge", [] { return Huge(R"({"level_manager_id": ")", 'a', "\", 7}"); }},
        {P::RemoteConfigBody, "WrongType", text(R"({"level_manager_id": ["lm1"]})")},
        {P::RemoteConfigBody, "InvalidUtf8",
         [] { return R"({"level_manager_id": ")" + std::string(NOT_UTF8) + "\"}"; }},

        // One value as the server sent it, read as every type.
        {P::RemoteConfigValue, "Truncated", text("-")},
        {P::RemoteConfigValue, "Huge", [] { return Huge("", '9'); }},
        {P::RemoteConfigValue, "WrongType", text("{\"a\": 1}")},
        {P::RemoteConfigValue, "InvalidUtf8", [] { return std::string(NOT_UTF8); }},

        {P::AdConfiguration, "Empty", text("")},
        {P::AdConfiguration, "Truncated", [] { return HalfOf(std::string(AD_CONFIG)); }},
        {P::AdConfiguration, "Huge", [] { return Huge(R"({"adUnitCeilings": [{"adUnit": ")", 'a'); }},
        {P::AdConfiguration, "WrongType", text(R"({"adUnitCeilings": [{"adUnit": "int", "adType": "3"}]})")},
        {P::AdConfiguration, "InvalidUtf8",
         [] { return R"({"adUnitCeilings": [{"adUnit": ")" + std::string(NOT_UTF8) + "\"}]}"; }},

        {P::SoundsList, "Empty", text("")},
        {P::SoundsList, "Truncated", [] { return HalfOf(std::string(SOUNDS)); }},
        {P::SoundsList, "Huge", [] { return Huge(R"([{"name": ")", 'a', "\", \"Ext\": 7}]"); }},
        {P::SoundsList, "WrongType", text(R"([{"name": "click", "Ext": "ogg", "Type": "14"}])")},
        {P::SoundsList, "InvalidUtf8", [] { return R"([{"name": ")" + std::string(NOT_UTF8) + "\"}]"; }},

        {P::DeepLink, "Empty", text("")},
        {P::DeepLink, "Truncated", text("glyphora:/")},
        {P::DeepLink, "Huge", [] { return Huge("glyphora://open?pack=", 'a'); }},
        {P::DeepLink, "WrongType", text("https://example.org/?pack=animals")},
        {P::DeepLink, "InvalidUtf8", [] { return "glyphora://open?pack=" + std::string(NOT_UTF8); }},
    };
}

const char* ParserName(Parser parser) {
    static const char* const names[] = {"WordFile",         "PackCatalogue",     "PackProgress",
                                        "UnlockedPacks",    "SavedLevel",        "PlayedLevels",
                                        "RemoteConfigBody", "RemoteConfigValue", "AdConfiguration",
                                        "SoundsList",       "DeepLink"};
    // Relies on the names standing in the order of the enumerators, which count up from 0.
    return names[static_cast<int>(parser)];
}

// GoogleTest finds this through the namespace of BadInput and uses it to describe a failing case;
// otherwise it would dump the raw bytes of the struct. It leaves `text` alone, so describing a
// case never builds a huge text.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << ParserName(input.parser) << " " << input.name;
}

// Holds one check per parser, each named after its enumerator and called from the single test
// below. What a check asserts has to hold for every kind of damage listed for its parser, so the
// few differences, such as an empty save, are decided from the text itself.
class BadInputTest : public PlayerDataTest, public ::testing::WithParamInterface<BadInput> {
protected:
    // A player part way through the packs: what a bad input must never take away.
    void StartPlayer() {
        // The catalogue comes first, since the progress set next belongs to its packs.
        PacksDataManager::LoadCatalogue("en", CATALOGUE);
        PacksDataManager::SetPackProgress("animals", 2, true);
        PacksDataManager::SetPackProgress("colors", 1, true);
        // Snapshots of the raw stored text, so that even a rewrite with the same meaning would
        // count as a change.
        progressBefore = store->GetString("CURRENT_PACK_en");
        unlockedBefore = store->GetString("UNLOCKED_PACKS_en");
    }
    // Means something only after StartPlayer, which takes the snapshots compared here.
    void ExpectProgressKept() {
        EXPECT_EQ(store->GetString("CURRENT_PACK_en"), progressBefore);
        EXPECT_EQ(store->GetString("UNLOCKED_PACKS_en"), unlockedBefore);
    }

    // Loads the bad text in each of the two roles, with a good text in the other: first in place
    // of the list with numbers, then in place of the plain list. The good words must be found both
    // times.
    void WordFile(const std::string& bad) {
        WordsDataManager dictionary;
        LoadWordsFromTexts(dictionary, bad, "cat\ndog\n");
        EXPECT_TRUE(dictionary.Contains(u"cat") && dictionary.Contains(u"dog"));
        LoadWordsFromTexts(dictionary, "cat\t5\ndog\t3\n", bad);
        EXPECT_TRUE(dictionary.Contains(u"cat") && dictionary.Contains(u"dog"));
        bool utf8 = true;
        // Uses the converter itself to tell whether this case is invalid UTF-8, which it reports
        // by throwing. The other cases skip the stricter checks below.
        try {
            (void)ToUtf16(bad);
        } catch (const std::invalid_argument&) {
            utf8 = false;
        }
        // A file that is not UTF-8 adds none of its lines, not even the readable ones.
        if (!utf8) {
            // The invalid case begins with the well-formed line "horse\t1", so a loader that took
            // lines one by one until the bad one would have added this word.
            EXPECT_FALSE(dictionary.Contains(u"horse"));
            EXPECT_TRUE(log.Contains(LogLevel::Error, "UTF-8"));
        }
    }

    void PackCatalogue(const std::string& bad) {
        StartPlayer();
        // Empty text is an error here as well; it does not count as a catalogue without packs.
        EXPECT_THROW(PacksDataManager::LoadCatalogue("en", bad), std::invalid_argument);
        ExpectProgressKept();
        // A good catalogue must still load after the refused one and find the count of 2 set by
        // StartPlayer.
        PacksDataManager::LoadCatalogue("en", CATALOGUE);
        EXPECT_EQ(PacksDataManager::GetPackProgress("animals"), 2);
    }

    void PackProgress(const std::string& bad) {
        // Stored before the catalogue is loaded, as loading is what picks the progress up. Records
        // are parted by `$` and fields by `|`, so the truncated case gives "animals|0$colors|1|1":
        // a damaged record in front of a good one.
        store->SetString("CURRENT_PACK_en", bad + "$colors|1|1");
        PacksDataManager::LoadCatalogue("en", CATALOGUE);
        EXPECT_EQ(PacksDataManager::GetPackProgress("colors"), 1);
        // No readable record of "animals", or one whose count reads as 0.
        EXPECT_EQ(PacksDataManager::GetPackProgress("animals"), 0);
        // Counting up from 0 also has to write progress while the bad text is still in the store,
        // and the good record of "colors" must come through that.
        PacksDataManager::IncrementPackProgress("animals");
        EXPECT_EQ(PacksDataManager::GetPackProgress("animals"), 1);
        EXPECT_EQ(PacksDataManager::GetPackProgress("colors"), 1);
    }

    void UnlockedPacks(const std::string& bad) {
        // The bad text stands in front of a good entry, for example "anim|colors", and must not
        // hide it.
        store->SetString("UNLOCKED_PACKS_en", bad + "|colors");
        PacksDataManager::LoadCatalogue("en", CATALOGUE);
        const auto& packs = PacksDataManager::Instance().Packs();
        // Fatal on purpose, because the lines below index both packs.
        ASSERT_EQ(packs.size(), 2u);
        // None of the bad texts names "animals", yet the first pack of the catalogue is open.
        EXPECT_TRUE(packs[0].IsUnlocked);
        EXPECT_TRUE(packs[1].IsUnlocked);
        EXPECT_EQ(PacksDataManager::LastUnlockedPackId(), "colors");
    }

    void SavedLevel(const std::string& bad) {
        StartPlayer();
        // Written straight into the store under the pack's own key, past the code that would save
        // a proper level.
        store->SetString(PlayerDataKeys::LevelState("animals"), bad);
        EXPECT_FALSE(DataManager::LoadLevelState("animals").has_value());
        // A damaged save is reported (an empty one is simply no save) and left for the next valid one.
        EXPECT_EQ(crashes.messages.size(), bad.empty() ? 0u : 1u);
        // Loading only reads: the unreadable text must still be there unchanged, not erased or
        // replaced.
        EXPECT_EQ(store->GetString(PlayerDataKeys::LevelState("animals")), bad);
        ExpectProgressKept();
    }

    void PlayedLevels(const std::string& bad) {
        StartPlayer();
        store->SetString(PlayerDataKeys::PLAYED_LEVEL_DATA, bad);
        EXPECT_FALSE(DataManager::LoadPlayedLevelsData().has_value());
        // Each case runs in a fresh fixture, so the count covers this load alone: one report for
        // damaged text, none when nothing is stored.
        EXPECT_EQ(crashes.messages.size(), bad.empty() ? 0u : 1u);
        EXPECT_EQ(store->GetString(PlayerDataKeys::PLAYED_LEVEL_DATA), bad);
        ExpectProgressKept();
    }

    // Tests the body twice: first with the parser alone, which must return nothing and fill in
    // `error`, then through a whole fetch, where the failure has to reach the service's status.
    void RemoteConfigBody(const std::string& bad) {
        std::string error;
        EXPECT_FALSE(ParseRemoteConfigBody(bad, error).has_value());
        EXPECT_FALSE(error.empty());

        // Fetched from a source, the body is refused whole and the defaults stay.
        testing::TemporaryFolder folder;
        testing::WriteBytes(folder.Path() / "config.json", bad);
        HttpClient http;
        RemoteConfigService service({"file://" + (folder.Path() / "config.json").string()}, http, *store,
                                    [] { return std::chrono::system_clock::now(); });
        service.SetDefaults({{"level_manager_id", "lm1"}});
        service.FetchAsync([](FetchTaskResult) {});
        // The fetch advances only while both objects are polled, and the checks below need its
        // final status, so a fetch still pending ends the test here.
        ASSERT_TRUE(testing::PollUntil(
            [&] {
                http.Poll();
                service.Poll();
            },
            [&] { return service.Info().lastFetchStatus != LastFetchStatus::Pending; }));
        EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure);
        // A failed fetch leaves nothing to activate.
        EXPECT_FALSE(service.ActivateFetched());
        // Several of the bad bodies carry this very key, so a partly accepted body would show up
        // here as another value.
        EXPECT_EQ(service.GetValue("level_manager_id").text, "lm1");
    }

    void RemoteConfigValue(const std::string& bad) {
        HttpClient http;
        // This source is never fetched: the bad value enters through SetDefaults below and is read
        // from there.
        RemoteConfigService service({"file:///nonexistent"}, http, *store,
                                    [] { return std::chrono::system_clock::now(); });
        glyphora::RecordingCrashReporter reports;
        std::vector<std::string> journal;
        JournalAnalytics abReports(journal);
        RCManager::Configure({service, *store, clock, reports, abReports, {}});
        service.SetDefaults({{"probe", bad}});
        // The int is given -7 as its default, while the other types fall back to zero or false.
        // The huge case is a run of nines too large for any of the number types, and it too must
        // give the default instead of a clipped or infinite number.
        EXPECT_EQ(RCManager::GetInt("probe", -7), -7);
        EXPECT_EQ(RCManager::GetFloat("probe"), 0.0f);
        EXPECT_FALSE(RCManager::GetBool("probe"));
        EXPECT_EQ(RCManager::GetLong("probe"), 0);
        EXPECT_EQ(reports.exceptions.size(), 3u);  // float, bool and long each report; an int is silent
    }

    void AdConfiguration(const std::string& bad) {
        EXPECT_FALSE(AdConfig::FromJsonText(bad).has_value());
        // Guards against a parser that refuses everything, which would pass the check above.
        EXPECT_TRUE(AdConfig::FromJsonText(AD_CONFIG).has_value());
    }

    void SoundsList(const std::string& bad) {
        const PackageReader files(*FindAssetsRoot());
        SilentAudioDevice device;
        AudioStreamCache cache(files, device);
        // The good list goes in first, so that there is something for the refused one to damage.
        ASSERT_TRUE(cache.ParseList(SOUNDS));
        EXPECT_FALSE(cache.ParseList(bad));
        // The earlier list must stay as it was: not emptied, and not extended by entries read
        // before the error.
        ASSERT_EQ(cache.infoList.size(), 1u);
        EXPECT_NE(cache.Find("click"), nullptr);
    }

    void DeepLink(const std::string& bad) {
        LocalLinkService links(bad, nullptr);
        std::vector<std::string> handed;
        links.SetLinkReceivedHandler([&](const std::string& address) { handed.push_back(address); });
        // Poll has to count no link as delivered, and the handler, set beforehand, must not have
        // been called either.
        EXPECT_EQ(links.Poll(), 0u);
        EXPECT_TRUE(handed.empty());
    }

    // Raw store texts taken by StartPlayer; they stay empty in checks that do not call it.
    std::string progressBefore;
    std::string unlockedBefore;
};

TEST_P(BadInputTest, IsRefusedOrReadsItsDefaultAndLosesNothing) {
    // The text is made only now, so a huge one exists just while its own case runs.
    const std::string bad = GetParam().text();
    // Each branch returns at once: a fatal assertion only leaves the check it stands in, and with
    // nothing after the call that ends the test as well. There is no default branch, so compilers
    // can warn about an enumerator left out.
    switch (GetParam().parser) {
        case Parser::WordFile:
            return WordFile(bad);
        case Parser::PackCatalogue:
            return PackCatalogue(bad);
        case Parser::PackProgress:
            return PackProgress(bad);
        case Parser::UnlockedPacks:
            return UnlockedPacks(bad);
        case Parser::SavedLevel:
            return SavedLevel(bad);
        case Parser::PlayedLevels:
            return PlayedLevels(bad);
        case Parser::RemoteConfigBody:
            return RemoteConfigBody(bad);
        case Parser::RemoteConfigValue:
            return RemoteConfigValue(bad);
        case Parser::AdConfiguration:
            return AdConfiguration(bad);
        case Parser::SoundsList:
            return SoundsList(bad);
        case Parser::DeepLink:
            return DeepLink(bad);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryParser, BadInputTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadInput>& param) {
                             // Gives names such as "WordFile_Empty". The parser's name is needed
                             // because the kinds of damage repeat, and GoogleTest requires unique
                             // names within a suite.
                             return std::string(ParserName(param.param.parser)) + "_" + param.param.name;
                         });

}  // namespace
}  // namespace glyphora::test
