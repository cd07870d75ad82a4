#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/generation/composition/LevelComposer.h"
#include "core/generation/levels/LevelManagersConfig.h"
#include "core/model/LevelData.h"
#include "core/words/WordsDataManager.h"
#include "data/ports/LevelAnalytics.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/localization/Localization.h"
#include "engine/node/Node.h"
#include "engine/views/ViewRegistry.h"
#include "game/screen/GameAds.h"
#include "game/screen/GameBoard.h"
#include "game/screen/GameDialog.h"
#include "game/screen/GameNavigation.h"
#include "game/screen/GameScreenTemplates.h"
#include "ui/DialogsTestSupport.h"

namespace glyphora::test {

/// A board that keeps only what the screen asks of it: the level's words, which are found, the hinted
/// cells and the extra words; its hint buttons answer `hintsSpend`. Tests find words with Find and
/// FindExtra.
class FakeBoard final : public GameBoard {
public:
    // Starts a level from a clean slate, so restoring saved progress has to come after this call
    // or it would be wiped. The call counters and the destroy and restore records are kept, which
    // lets a test compare them across levels.
    void PopulateGrid(const LevelData& level, bool interactable) override {
        static_cast<void>(interactable);
        words = level.Words();
        found.clear();
        hinted.clear();
        extras.clear();
        // Borrowed pointer: the board does not keep the analyst alive, so it may be used only
        // while its owner exists.
        analyst = level.Analytic().get();
        ++populated;
    }
    // Only the flag is recorded; the words and found indices stay until the next PopulateGrid.
    void DestroyExistingCells(bool immediate) override { destroyed.push_back(immediate); }
    // Compares counts, not contents, so a test should find each word once. The emptiness check
    // keeps a board that was never populated from counting as solved through 0 == 0.
    bool IsSolved() const override { return !words.empty() && found.size() == words.size(); }
    // Texts come back in the order the words were found, not in level order.
    std::vector<std::u16string> GetFoundWords() const override {
        std::vector<std::u16string> texts;
        for (const std::size_t index : found) {
            texts.push_back(words[index].Word());
        }
        return texts;
    }
    // The set yields each cell once, sorted by x and then y, whatever order the hints were given
    // in.
    std::vector<LetterPosition> GetHintedPositions() const override {
        std::vector<LetterPosition> positions;
        for (const auto& [x, y] : hinted) {
            positions.emplace_back(x, y);
        }
        return positions;
    }
    std::vector<std::u16string> AccidentallyAppearedWords() const override { return extras; }
    // Turns saved texts back into indices by linear search. A text that matches no level word is
    // skipped, and no event is raised, unlike Find. Indices are appended to those already found.
    void RestoreFoundWords(const std::vector<std::u16string>& texts) override {
        restoredWords = texts;
        for (const std::u16string& text : texts) {
            const auto word = std::find_if(words.begin(), words.end(), [&](const LevelWord& candidate) {
                return candidate.Word() == text;
            });
            if (word != words.end()) {
                found.push_back(static_cast<std::size_t>(word - words.begin()));
            }
        }
    }
    void RestoreHints(const std::vector<LetterPosition>& positions) override {
        for (const LetterPosition& position : positions) {
            Hint(position);
        }
    }
    // Replaces the whole list and raises no event, unlike FindExtra.
    void RestoreAccidentallyAppearedWords(const std::vector<std::u16string>& texts) override {
        extras = texts;
    }
    bool IsPackWordFlightInProgress() const override { return flying; }
    void ApplySnareletTutorialMode() override { ++tutorialLooks; }

    // The press is counted even when the answer is false, and no cell gets hinted; a test that
    // needs a hinted cell calls Hint itself.
    bool OnLetterBonusClicked() override {
        ++letterHints;
        return hintsSpend;
    }
    bool OnWordBonusClicked() override {
        ++wordHints;
        return hintsSpend;
    }

    // The index comes from pointer arithmetic, so the argument must be a reference to an element
    // of this board's words. A copy with equal text would give a meaningless index.
    bool IsFound(const LevelWord& word) const {
        return std::find(found.begin(), found.end(), static_cast<std::size_t>(&word - words.data())) !=
               found.end();
    }
    void Hint(const LetterPosition& position) { hinted.insert({position.X(), position.Y()}); }
    /// The player traces level word `index` on its cells; its hints vanish as on the real board.
    void Find(std::size_t index) {
        found.push_back(index);
        for (const Letter& letter : words.at(index).Letters()) {
            hinted.erase({letter.Position().X(), letter.Position().Y()});
        }
        // Raised last, so that listeners already see the word as found and its hints gone.
        WordFoundEvent.Raise();
    }

    /// The player traces a dictionary word outside the level.
    void FindExtra(const std::u16string& word) {
        extras.push_back(word);
        // The word is stored before the event, so a listener that reads the extra words finds it
        // there.
        FoundAccidentallyAppearedWordEvent.Raise(word);
    }
    /// The level's words in order, as texts.
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const LevelWord& word : words) {
            texts.push_back(word.Word());
        }
        return texts;
    }

    std::vector<LevelWord> words;
    std::vector<std::size_t> found;
    std::set<std::pair<int32_t, int32_t>> hinted;
    std::vector<std::u16string> extras;
    PlayedLevelAnalyst* analyst = nullptr;
    bool flying = false;
    int tutorialLooks = 0;
    /// What the hint buttons answer, and how often each was pressed.
    bool hintsSpend = true;
    int letterHints = 0;
    int wordHints = 0;
    int populated = 0;
    std::vector<bool> destroyed;
    std::vector<std::u16string> restoredWords;
};

/// Every ad request of the game screen as one line: "banner <placement> <delay>", "hide banner",
/// "interstitial <placement>".
class RecordingAds final : public IAdsManager {
public:
    void ShowBannerIfLoaded(std::string_view placement, double delaySeconds) override {
        // The delay is cut to three characters of its six-decimal text: 1.5 becomes "1.500000" and
        // then "1.5", while 12.5 would read "12.".
        calls.push_back("banner " + std::string(placement) + " " + std::to_string(delaySeconds).substr(0, 3));
    }
    void HideBanner() override { calls.emplace_back("hide banner"); }
    bool ShowInterstitialAdIfNeeded(std::string_view placement) override {
        calls.push_back("interstitial " + std::string(placement));
        return true;
    }
    bool IsBannerShown() const override { return false; }
    float BannerHeight() const override { return 50.0f; }

    std::vector<std::string> calls;
};

class SilentLevelAnalytics final : public LevelAnalytics {
public:
    void LogInputAcceptedWord(const PlayedLevelData&, int32_t, std::u16string_view) override {}
    void LogInputMistake(const PlayedLevelData&, int32_t, std::u16string_view) override {}
    void LogInputLevelWord(const PlayedLevelData&, int32_t, std::u16string_view) override {}
    void LogInputLevelWordWrongPosition(const PlayedLevelData&, int32_t, std::u16string_view) override {}
    void LogLetterBonusUsed(const PlayedLevelData&, int32_t) override {}
    void LogWordBonusUsed(const PlayedLevelData&, int32_t) override {}
    void LogLevelComplete(const std::vector<AnalyticsParameter>&) override { ++completed; }
    void LogEvent(std::string_view) override {}
    void LogConversion(std::string_view) override {}
    void LogLevelGenerated(const GeneratedLevelAnalyticData&, std::string_view) override {}

    int completed = 0;
};

/// Distinct made-up game words of every length from 3 to 12, enough for small boards.
inline std::vector<std::u16string> MadeUpWords(int perLength) {
    std::vector<std::u16string> words;
    for (int length = 3; length <= 12; ++length) {
        for (int index = 0; index < perLength; ++index) {
            // The first letter encodes the length, 'd' for 3 up to 'm' for 12, so words of
            // different lengths never share it.
            std::u16string word(1, static_cast<char16_t>(u'a' + length));
            // The other letters are the index in base 26, lowest digit first, each shifted by 7
            // per position. For length 3, index 0 gives "dho" and index 27 gives "dip". Two digits
            // allow 676 distinct words of that length, so perLength must not exceed 676.
            for (int rest = index, i = 1; i < length; ++i, rest /= 26) {
                word += static_cast<char16_t>(u'a' + (rest + i * 7) % 26);
            }
            words.push_back(word);
        }
    }
    return words;
}

/// The dialogs fixture with the game screen's popups registered, remote defaults active, an English
/// table of the game screen's terms, three packs ("first" of 10 levels, "second" of 5, the time
/// challenge "timed" of 2), the composer on made-up words, the ads on a recorder, a main view, and the
/// game screen built with a stand-in board.
class GameScreenTest : public DialogsTest {
protected:
    static constexpr const char* ENGLISH = R"({"language": "en", "displayName": "English", "terms": {
        "Level M from N": "Level {0} of {1}", "Key word W": "Key word: {0}", "n from n": "of",
        "Pause dialog title": "Pause", "Pause dialog message": "Take a break.",
        "Pause dialog daily message": "The clock runs on!",
        "N letter": "letter", "N less 5 letters": "letters", "N more 5 letters": "letters",
        "N word": "word", "N less 5 words": "words", "N more 5 words": "words",
        "Titles/Level error": "Level unavailable", "Messages/Level error": "Try later.",
        "Tutorial word 1": "cat", "Tutorial word 2": "sun", "Tutorial word 3": "dog",
        "Compliments/Great": "Great!", "Compliments/Blank": "", "Compliments/Superb": "Superb!"}})";
    static constexpr const char* CATALOGUE = R"({"packs": [
        {"id": "first", "levelsamount": 10, "words": "otter,beaver"},
        {"id": "second", "levelsamount": 5, "words": "heron"},
        {"id": "timed", "type": "TimeChallenge", "levelsamount": 2, "words": "lynx"}]})";
    static constexpr std::string_view GAME_POPUPS[] = {
        "EndGamePopup", "WinPopup", "PauseDialog", "LetterBonusShopPopup", "WordBonusShopPopup", "ShopPopup"};
    static constexpr int FRAMES_PER_SECOND = 60;

    GameScreenTest() {
        InitializeAndFetch();
        Localization::Install(std::make_unique<Localization>(
            *store,
            [](std::string_view path) {
                return path == "localization/en.json" ? LocalizationFileRead{true, ENGLISH, ""}
                                                      : LocalizationFileRead{false, "", "absent"};
            },
            "en"));
        RegisterGameScreenTemplates(world.Templates());
        // An empty template is enough for this popup to be created by name.
        world.Templates().Register("ShopPopup", [](Node&) {});
        for (const std::string_view name : GAME_POPUPS) {
            PopupEntry entry;
            entry.name = std::string(name);
            // True for "PauseDialog" and the shops, false for the two popups that end a level.
            entry.closesOnBack = name != "EndGamePopup" && name != "WinPopup";
            popups.Database().Register(entry);
        }
        PacksDataManager::LoadCatalogue("en", CATALOGUE);
        PlayedLevelsDataManager::Configure({clock, levelAnalytics, playerCrashes});
        LevelManagersConfig::SetRemoteReader(&remoteReader);
        LevelComposer::Configure({*store, playerCrashes, levelAnalytics});
        // Drops words left by an earlier test before adding 60 for each of ten lengths, 600 in
        // all.
        WordsDataManager::ResetInstance();
        WordsDataManager::Instance().AddGameWords(MadeUpWords(60));
        GameAds::Install(&ads);
        completions = GameNavigation::completePackRequested.Subscribe(
            [this](const std::string& pack) { completionsAsked.push_back(pack); });

        views.Add(world.CreateNode("Main"), "Popups", "Main");
        views.Graph(BaseDialog::ControllerName).AddNode("Main", {{"Popups", "Main"}});
        game = &GameDialog::Build(world.CreateNode("Game"), views);
        // The board's node is a child of the game's node, and the board is handed over before any
        // test can open a pack.
        board = &world.CreateNode("Board", &game->GetNode()).AddBehaviour<FakeBoard>();
        game->SetBoard(*board);
    }
    ~GameScreenTest() override {
        // This body runs before the members are destroyed, so the global ads pointer is cleared
        // while the recorder still exists.
        GameAds::Install(nullptr);
        LevelManagersConfig::SetRemoteReader(nullptr);
        WordsDataManager::ResetInstance();
        Localization::Reset();
    }

    // The product is truncated and one frame added, so the run passes the requested moment instead
    // of stopping just short: 2.0 seconds is 121 frames.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * FRAMES_PER_SECOND) + 1); }
    /// Opens the pack on the game screen and waits until its board is laid out.
    void Open(std::string_view packId) {
        // A failed assertion leaves only this helper, not the calling test, which goes on running.
        ASSERT_NE(GameDialog::Show(packId, true), nullptr);
        RunSeconds(GameDialog::POPULATE_DELAY_SECONDS);
    }
    std::string CurrentScreen() { return views.Graph(BaseDialog::ControllerName).CurrentNode(); }
    // A popup the registry returns no object for counts as not up.
    bool IsUp(std::string_view popup) {
        const Popup* shown = popups.Get(popup);
        return shown != nullptr && shown->IsVisible();
    }

    SilentLevelAnalytics levelAnalytics;
    RecordingAds ads;
    std::vector<std::string> completionsAsked;
    // Declared after the list its callback appends to, so it is destroyed first.
    Subscription completions;
    // Both pointers are set in the constructor to objects attached to nodes of the world; the
    // fixture must not delete them.
    GameDialog* game = nullptr;
    FakeBoard* board = nullptr;
};

}  // namespace glyphora::test
