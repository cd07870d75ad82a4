#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/model/LevelJson.h"
#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/views/Popup.h"
#include "game/board/CurrentWordGridMessage.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/GameHeader.h"
#include "game/screen/GameScreenTestSupport.h"
#include "game/screen/LevelChoice.h"
#include "game/screen/LevelCountdown.h"
#include "game/screen/MoonProgress.h"
#include "game/screen/PauseDialog.h"
#include "game/screen/ResultGameDialog.h"
#include "platform/os/AddressOpener.h"
#include "platform/store/StoreTestSupport.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/CustomAdsManager.h"
#include "services/ads/FirebaseAdBanner.h"
#include "ui/popups/MessageDialog.h"
#include "ui/rewards/ShopDialog.h"

namespace glyphora {
namespace {

using test::GameScreenTest;

// Adds fakes for the promo banner services to the game screen fixture, and helpers to solve the
// open level and to inspect the end popup's card. Tests that want promo banners have to call
// ConfigurePromoBanners before the popup is shown.
class GameDialogTest : public GameScreenTest {
protected:
    // Finds the words still missing, in board order, so it also finishes a level that is partly
    // solved. The two frames let the screen react to the last word before the test looks.
    void SolveLevel() {
        for (std::size_t i = 0; i < board->words.size(); ++i) {
            if (!board->IsFound(board->words[i])) {
                board->Find(i);
            }
        }
        engine.RunFrames(2);
    }
    GameHeader& Header() { return *game->gameHeader.Get(); }

    // Promo banners as the server would list them for the end popup's placement.
    void ConfigurePromoBanners(const std::string& listed) {
        promoConfig.values["promo_placement_banners_end_popup"] = listed;
        promoConfig.values["promo_banner_daily_title"] = "Daily board";
        promoConfig.values["promo_banner_daily_text"] = "A fresh board every morning.";
        CustomAdsManager::Configure({*store, promoConfig});
        CustomAdsManager::Init();
        FirebaseAdBanner::Configure({pictures, opener, promoAnalytics});
    }
    // This body runs before the fixture's fakes are destroyed, so the static managers are reset
    // while the fakes still exist.
    ~GameDialogTest() override {
        FirebaseAdBanner::ResetForTests();
        CustomAdsManager::ResetForTests();
    }
    // Whether the end popup's promo card is up, and whether a banner fills it.
    std::pair<bool, bool> PromoOf(const EndGameDialog& dialog) const {
        const FirebaseAdBanner& banner = *dialog.customBanner;
        // Content may be active in itself under a hidden card, so its flag counts only when the
        // card is up: a hidden card gives {false, false}.
        const bool card = banner.GetNode().IsActiveInHierarchy();
        return {card, card && banner.Content.Get()->IsActiveSelf()};
    }

    test::FakeAdsRemoteConfig promoConfig;
    test::ManualPictureLoader pictures;
    test::RecordingPromoAnalytics promoAnalytics;
    RecordingAddressOpener opener;
};

TEST_F(GameDialogTest, TheHintPanelAndTheTracedWordsBubbleKeepClearOfTheBoardsWell) {
    Open("first");
    // The reference screen, a wider one (a banner's room scales the layout down) and a taller one.
    for (const Rect canvas : {Rect{0, 0, 540, 960}, Rect{0, 0, 568, 960}, Rect{0, 0, 540, 1170}}) {
        // A new canvas takes effect through layout, so two frames pass before any bounds are read.
        world.SetCanvasRect(canvas);
        engine.RunFrames(2);
        Node& screen = game->GetNode();
        const Rect well = screen.Find("BoardWell")->WorldBounds();
        const Rect panel = screen.Find("HintPanel")->WorldBounds();
        const Rect count = screen.Find("Progress")->WorldBounds();
        // World y grows downwards: the panel starts below the well and reaches at least the bottom
        // edge of the canvas, while the hint slots inside it must stay on the screen.
        EXPECT_GT(panel.y, well.y + well.height) << canvas.height;
        EXPECT_GE(panel.y + panel.height, canvas.y + canvas.height);
        for (const char* slotName : {"LetterHintSlot", "WordHintSlot"}) {
            const Rect slot = screen.Find(slotName)->WorldBounds();
            EXPECT_GT(slot.y, panel.y) << slotName;
            EXPECT_LE(slot.y + slot.height, canvas.y + canvas.height) << slotName;
        }
        // The bubble stands in the strip between the found-word count and the well.
        const float bubbleTop = CurrentWordGridMessage::CENTER_Y - CurrentWordGridMessage::HEIGHT * 0.5f;
        EXPECT_GE(bubbleTop, count.y + count.height) << canvas.height;
        EXPECT_LE(bubbleTop + CurrentWordGridMessage::HEIGHT, well.y) << canvas.height;
    }
}

TEST_F(GameDialogTest, TheEndPopupShowsItsPromoBannerAfterLevels3_8_13OfEveryPackButTheFirst) {
    ConfigurePromoBanners("daily");
    struct Case {
        const char* pack;
        int32_t solved;
    };
    int due = 0;
    // The five values for second cover each remainder of 5 once, so exactly one is due. The first
    // pack's 3 and 8 fit the number rule but are ruled out by pack index 0.
    for (const Case c : {Case{"first", 3}, Case{"first", 8}, Case{"second", 0}, Case{"second", 1},
                         Case{"second", 2}, Case{"second", 3}, Case{"second", 4}}) {
        PacksDataManager::SetPackProgress(c.pack, c.solved, true);
        const bool expected = PacksDataManager::GetPackIndex(c.pack) != 0 &&
                              PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(c.pack) % 5 == 3;
        due += expected ? 1 : 0;
        EndGameDialog* dialog = EndGameDialog::Show(c.pack, u"");
        ASSERT_NE(dialog, nullptr);
        engine.RunFrames(SHOW_FRAMES);
        EXPECT_EQ(PromoOf(*dialog), std::make_pair(expected, expected)) << c.pack << " " << c.solved;
        if (expected) {
            EXPECT_EQ(dialog->customBanner->TitleText.Get()->text, "Daily board");
        }
        dialog->OnHomeClick();
        engine.RunFrames(HIDE_FRAMES);
    }
    EXPECT_EQ(due, 1) << "the table must hold a level where the card is due";
}

TEST_F(GameDialogTest, WithoutABannerForTheEndPopupItsPromoCardStaysEmpty) {
    ConfigurePromoBanners("");
    // Five values in a row include the one where the card is due. Only the content has to stay
    // hidden; the card itself is not checked.
    for (int32_t solved = 0; solved < 5; ++solved) {
        PacksDataManager::SetPackProgress("second", solved, true);
        EndGameDialog* dialog = EndGameDialog::Show("second", u"");
        engine.RunFrames(SHOW_FRAMES);
        EXPECT_FALSE(PromoOf(*dialog).second) << solved;
        dialog->OnHomeClick();
        engine.RunFrames(HIDE_FRAMES);
    }
    EXPECT_TRUE(promoAnalytics.lines.empty());
}

TEST_F(GameDialogTest, ALevelInProgressIsSavedAfterEveryChangeAndRestoredOnReopening) {
    // One solved level means that Open loads the pack's second level.
    PacksDataManager::SetPackProgress("second", 1, true);
    Open("second");
    ASSERT_EQ(board->populated, 1);
    ASSERT_GE(board->words.size(), 3u);
    const nlohmann::json level = LevelDataToJson(*game->levelData);
    EXPECT_EQ(game->levelNumber.Get()->text, "2");

    // The words are found out of board order, and the save has to keep the order of finding: word
    // 2 before word 0.
    board->Find(2);
    board->Find(0);
    board->Hint(board->words[1].Letters()[0].Position());
    board->HintUsedEvent.Raise();
    board->FindExtra(u"zebra");
    const std::optional<LevelState> saved = DataManager::LoadLevelState("second");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->levelWords,
              (std::vector<std::u16string>{board->words[2].Word(), board->words[0].Word()}));
    ASSERT_EQ(saved->hintedPositions.size(), 1u);
    EXPECT_EQ(saved->hintedPositions[0].X(), board->words[1].Letters()[0].Position().X());
    EXPECT_EQ(saved->accidentallyAppearedWords, std::vector<std::u16string>{u"zebra"});
    // Only the two board words count; the hint and the extra word zebra do not move the header.
    EXPECT_EQ(Header().CurrentValue(), 2);

    // Reopened (as after a restart of the game): the same level with what was found.
    Open("second");
    EXPECT_EQ(LevelDataToJson(*game->levelData), level);
    EXPECT_EQ(board->restoredWords, saved->levelWords);
    EXPECT_EQ(board->found.size(), 2u);
    EXPECT_EQ(board->hinted.size(), 1u);
    EXPECT_EQ(board->extras, std::vector<std::u16string>{u"zebra"});
    EXPECT_EQ(Header().CurrentValue(), 2);
    EXPECT_EQ(Header().TotalValue(), static_cast<int32_t>(board->words.size()));
}

TEST_F(GameDialogTest, SolvingALevelCountsItClearsItsSaveAndShowsTheEndPopup) {
    // Two solved, so the third level opens; solving it makes the progress 3 and the title "Level 3
    // of 10".
    PacksDataManager::SetPackProgress("first", 2, true);
    Open("first");
    SolveLevel();
    EXPECT_EQ(PacksDataManager::GetPackProgress("first"), 3);
    EXPECT_FALSE(DataManager::LoadLevelState("first").has_value());
    EXPECT_EQ(levelAnalytics.completed, 1);
    ASSERT_TRUE(IsUp("EndGamePopup"));
    EXPECT_EQ(EndGameDialog::Instance()->title->text, "Level 3 of 10");
}

// The player's data and progress in a store file, and what a kill at a moment of the level end leaves.
class GameDialogKillTest : public GameDialogTest {
protected:
    GameDialogKillTest() { Start(PreferenceStore::OpenFile(path)); }

    // Plays the start of a new process on the given store. The assignment destroys the old store,
    // then the managers are pointed at the new one. PlayedLevelsDataManager comes last because its
    // records are read from the store given to DataManager. The screen, the board and the popups
    // are left as they were.
    void Start(std::unique_ptr<PreferenceStore> opened) {
        file = std::move(opened);
        DataManager::Configure({*file, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
        PacksDataManager::Configure(*file, playerAnalytics);
        PacksDataManager::LoadCatalogue("en", CATALOGUE);
        // A new process reads the records from the store, not from the killed one's memory.
        PlayedLevelsDataManager::Configure({clock, levelAnalytics, playerCrashes});
    }
    // Copies the store file as it is at this moment, while the live store is still open, and opens
    // the copy. The counter gives every copy its own folder, so a second kill in a test does not
    // meet the first one's files.
    std::unique_ptr<PreferenceStore> OpenAfterKill() {
        const std::filesystem::path copyFolder = folder.Path() / ("killed-" + std::to_string(++kills));
        auto seen = PreferenceStore::OpenFile(testing::CopyAsKilled(file->Path(), copyFolder));
        EXPECT_FALSE(seen->Path().empty());
        return seen;
    }
    // The stored played-level records of the pack's level, duplicates included.
    static std::size_t RecordsOf(std::string_view packId, int32_t levelNumber) {
        // An empty optional, when there are no records to load, counts as 0. Duplicates are
        // counted one by one, so a level recorded twice yields 2 and fails the checks for 1.
        const std::optional<std::vector<PlayedLevelData>> records = DataManager::LoadPlayedLevelsData();
        return records ? static_cast<std::size_t>(std::count_if(records->begin(), records->end(),
                                                                [&](const PlayedLevelData& record) {
                                                                    return record.packId == packId &&
                                                                           record.levelNumber == levelNumber;
                                                                }))
                       : 0;
    }

    // Declared first because path is built from it, and destroyed after file, so the store is
    // closed before its folder object goes.
    testing::TemporaryFolder folder;
    std::filesystem::path path = folder.Path() / "preferences.sqlite";
    std::unique_ptr<PreferenceStore> file;
    int kills = 0;
};

// The level's record lands with its progress, not when the end popup has shown: a kill inside the level
// end finds neither and the restart ends the level again with its record; a kill while the end popup
// shows finds both, and the restart has nothing left to end. Either way the level keeps one record.
TEST_F(GameDialogKillTest, ALevelsRecordLandsWithItsProgressAndOnlyOnce) {
    struct Case {
        const char* pack;
        bool killInsideTheEnd;  // else while the end popup shows
        int32_t progressFound;
        std::size_t recordsFound;
    };
    // Both packs begin with one level solved. The kill while the popup shows finds progress 2 and
    // one record; the kill inside the level end finds the old progress 1 and no record.
    for (const Case c : {Case{"second", false, 2, 1}, Case{"first", true, 1, 0}}) {
        SCOPED_TRACE(c.pack);
        PacksDataManager::SetPackProgress(c.pack, 1, true);
        Open(c.pack);
        std::unique_ptr<PreferenceStore> killed;
        {
            // The subscription lasts just for this block. If it lived on, the progress change
            // after the restart would take another copy and replace killed.
            Subscription kill;
            if (c.killInsideTheEnd) {
                // The event fires inside the level end, before the new progress can be found in a
                // copy of the file: the one taken here still holds 1.
                kill = PacksDataManager::OnPackProgressChanged.Subscribe([&] { killed = OpenAfterKill(); });
            }
            SolveLevel();
        }
        if (!c.killInsideTheEnd) {
            const Popup* popup = popups.Get("EndGamePopup");
            // Showing, not yet shown: the record must already be stored while the popup is still
            // opening.
            ASSERT_TRUE(popup != nullptr && popup->State() == Visibility::Showing);
            killed = OpenAfterKill();
        }
        ASSERT_NE(killed, nullptr);
        ASSERT_EQ(RecordsOf(c.pack, 1), 1u) << "the level ended with its record";

        Start(std::move(killed));
        EXPECT_EQ(PacksDataManager::GetPackProgress(c.pack), c.progressFound);
        EXPECT_EQ(RecordsOf(c.pack, 1), c.recordsFound);
        // For first, the save with every word found is restored and the level ends again, raising
        // progress from 1 to 2. For second, progress is 2 already and the next level opens without
        // counting anything.
        Open(c.pack);
        engine.RunFrames(2);
        EXPECT_EQ(PacksDataManager::GetPackProgress(c.pack), 2);
        EXPECT_EQ(RecordsOf(c.pack, 1), 1u);
        engine.RunFrames(SHOW_FRAMES);
        EndGameDialog::Instance()->OnHomeClick();
        engine.RunFrames(HIDE_FRAMES);
    }
}

TEST_F(GameDialogKillTest, AKillAsTheLevelIsCountedFindsItUncountedAndSavedAndTheRestartCountsItOnce) {
    PacksDataManager::SetPackProgress("first", 2, true);
    Open("first");
    board->Find(0);
    // The progress event comes right after the progress is written.
    std::unique_ptr<PreferenceStore> killed;
    {
        const Subscription kill =
            PacksDataManager::OnPackProgressChanged.Subscribe([&] { killed = OpenAfterKill(); });
        SolveLevel();
    }
    ASSERT_NE(killed, nullptr);
    // The live run, which went on after the copy was taken, counted the level and cleared its
    // save; the copy started below shows the state just before that.
    EXPECT_EQ(PacksDataManager::GetPackProgress("first"), 3);
    EXPECT_FALSE(DataManager::LoadLevelState("first").has_value());

    // The game started on what the kill left: the solved level is restored, ends at once, counts once.
    Start(std::move(killed));
    EXPECT_EQ(PacksDataManager::GetPackProgress("first"), 2);
    const std::optional<LevelState> saved = DataManager::LoadLevelState("first");
    ASSERT_TRUE(saved.has_value());
    // Every word is in the save, so the last find was stored before the level was counted. That is
    // what lets the restart end the level without any further play.
    EXPECT_EQ(saved->levelWords.size(), board->words.size());
    Open("first");
    engine.RunFrames(2);
    EXPECT_EQ(PacksDataManager::GetPackProgress("first"), 3);
    EXPECT_FALSE(DataManager::LoadLevelState("first").has_value());
    EXPECT_TRUE(IsUp("EndGamePopup"));
}

TEST_F(GameDialogTest, TheEndPopupGrowsTheMoonByOneLevelAndNamesTheKeyWord) {
    PacksDataManager::SetPackProgress("first", 3, true);
    EndGameDialog* dialog = EndGameDialog::Show("first", u"otter");
    ASSERT_NE(dialog, nullptr);
    // Progress 3 of 10 includes the level just solved, so the moon opens at (3 - 1) / 10 = 0.2 and
    // grows to 0.3 after the delay.
    EXPECT_FLOAT_EQ(dialog->moon->ShowingProgress(), 0.2f);
    EXPECT_EQ(dialog->message2->text, "Key word: OTTER");
    EXPECT_TRUE(dialog->message1->text == "Great!" || dialog->message1->text == "Superb!")
        << dialog->message1->text;
    RunSeconds(EndGameDialog::MOON_DELAY_SECONDS);
    // Progress is the target, which is 0.3 once the delay is over; ShowingProgress is the
    // displayed value and gets there within the following second.
    EXPECT_FLOAT_EQ(dialog->moon->Progress(), 0.3f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(dialog->moon->ShowingProgress(), 0.3f);

    dialog->OnHomeClick();
    engine.RunFrames(HIDE_FRAMES);
    // The same popup instance is used again, so the old key word has to be cleared and not merely
    // left unset.
    EndGameDialog::Show("first", u"");
    EXPECT_EQ(dialog->message2->text, "");
}

// Without a key word its row closes up: the buttons move up and the panel shrinks by the row, so no gap
// is left, and they come back down for the next key word.
TEST_F(GameDialogTest, WithoutAKeyWordTheEndPopupClosesUpItsRow) {
    PacksDataManager::SetPackProgress("first", 3, true);
    // Shows the popup for a key word, reads the laid-out boxes once it is fully open, and closes
    // it again, so each call starts from a hidden popup.
    const auto measure = [&](std::u16string_view packWord) {
        EndGameDialog* dialog = EndGameDialog::Show("first", packWord);
        engine.RunFrames(SHOW_FRAMES);
        Node* panel = dialog->GetNode().Find("Panel");
        const Rect box = panel->WorldBounds();
        const Rect next = panel->Find("NextRow")->WorldBounds();
        const Rect home = panel->Find("RestartHomeRow")->WorldBounds();
        dialog->OnHomeClick();
        engine.RunFrames(HIDE_FRAMES);
        // From the panel's top: the first button row, the last row's bottom, the panel's height.
        return std::array<float, 3>{next.y - box.y, home.y + home.height - box.y, box.height};
    };
    const auto withWord = measure(u"otter");
    const auto without = measure(u"");
    const auto again = measure(u"beaver");
    EXPECT_LT(without[0], withWord[0]);
    EXPECT_FLOAT_EQ(withWord[0] - without[0], withWord[2] - without[2]);
    EXPECT_FLOAT_EQ(withWord[2] - withWord[1], without[2] - without[1])
        << "the same margin under the buttons";
    // Compared without tolerance: closing up the row and bringing it back may not leave any drift
    // in the layout.
    EXPECT_EQ(again, withWord);
}

TEST_F(GameDialogTest, TheGameBannerWaitsForTheThirdLevelOfTheFirstPackOnly) {
    struct Case {
        const char* pack;
        int32_t solved;
        bool banner;
    };
    // The level being opened is one above the number solved, so 2 in the first pack is the third
    // level, the earliest with a banner there; second has it from 0.
    for (const Case c : {Case{"first", 0, false}, Case{"first", 1, false}, Case{"first", 2, true},
                         Case{"second", 0, true}}) {
        PacksDataManager::SetPackProgress(c.pack, c.solved, true);
        ads.calls.clear();
        Open(c.pack);
        EXPECT_EQ(ads.calls,
                  c.banner ? std::vector<std::string>{"banner game_banner 0.5"} : std::vector<std::string>{})
            << c.pack << " " << c.solved;
    }
    ads.calls.clear();
    GameAdRules::RequestBannerForLevel(GameDialog::DAILY_GAME_PACK_ID, true);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"banner daily_game_banner 0.5"});
}

TEST_F(GameDialogTest, LeavingTheEndPopupAsksForAnInterstitialFromTheFourthLevelOfTheFirstPack) {
    struct Case {
        const char* pack;
        int32_t solved;
        bool interstitial;
    };
    for (const Case c : {Case{"first", 3, false}, Case{"first", 4, true}, Case{"second", 1, true}}) {
        // Next, restart and home all have to follow the same rule. Progress is set again inside
        // the loop, so every button starts from the same case whatever the press before it did.
        for (const int button : {0, 1, 2}) {
            PacksDataManager::SetPackProgress(c.pack, c.solved, true);
            EndGameDialog* dialog = EndGameDialog::Show(c.pack, u"");
            engine.RunFrames(SHOW_FRAMES);
            // Cleared right before the press, so that ad calls made while the popup was opening do
            // not count.
            ads.calls.clear();
            button == 0   ? dialog->OnNextClick()
            : button == 1 ? dialog->OnRestartClick()
                          : dialog->OnHomeClick();
            const bool asked =
                std::find(ads.calls.begin(), ads.calls.end(), "interstitial game") != ads.calls.end();
            EXPECT_EQ(asked, c.interstitial) << c.pack << " " << c.solved << " button " << button;
            engine.RunFrames(HIDE_FRAMES);
        }
    }
    EXPECT_EQ(CurrentScreen(), "Main");
}

TEST_F(GameDialogTest, AfterAPacksLastLevelNextAndRestartOpenItsCompletionNotAnotherLevel) {
    // With 5 solved, second has no level left, so both buttons have to ask for the pack's
    // completion.
    PacksDataManager::SetPackProgress("second", 5, true);
    for (const bool next : {true, false}) {
        EndGameDialog* dialog = EndGameDialog::Show("second", u"heron");
        engine.RunFrames(SHOW_FRAMES);
        ads.calls.clear();
        completionsAsked.clear();
        next ? dialog->OnNextClick() : dialog->OnRestartClick();
        EXPECT_EQ(completionsAsked, std::vector<std::string>{"second"});
        // The exact list shows that no interstitial is requested on this way out.
        EXPECT_EQ(ads.calls, std::vector<std::string>{"hide banner"});
        // Half a second in, the popup must still be up; COMPLETE_PACK_HIDE_SECONDS more carry the
        // time past its end.
        RunSeconds(0.5);
        EXPECT_TRUE(IsUp("EndGamePopup"));  // it leaves a second later, over the completion popup
        RunSeconds(EndGameDialog::COMPLETE_PACK_HIDE_SECONDS);
        EXPECT_FALSE(IsUp("EndGamePopup"));
    }
    EXPECT_EQ(board->populated, 0);

    // The result popup of the time challenge obeys the same rule once timed is complete with 2.
    PacksDataManager::SetPackProgress("timed", 2, true);
    for (const bool next : {true, false}) {
        ResultGameDialog* dialog = ResultGameDialog::Show(ResultGameDialog::State::Win, "timed", "", "");
        engine.RunFrames(SHOW_FRAMES);
        completionsAsked.clear();
        next ? dialog->OnNextClick() : dialog->OnRestartClick();
        EXPECT_EQ(completionsAsked, std::vector<std::string>{"timed"});
        engine.RunFrames(HIDE_FRAMES);
    }
    EXPECT_EQ(board->populated, 0);
}

TEST_F(GameDialogTest, ATimeChallengeLevelRunsTwentySecondsPerWordAndItsRestartStartsAfresh) {
    Open("timed");
    LevelCountdown& countdown = *game->countdown.Get();
    // Twenty seconds for each word: a board of 4 words would give 80 s.
    const double limit = 20.0 * static_cast<double>(board->words.size());
    ASSERT_TRUE(countdown.IsRunning());
    EXPECT_NEAR(countdown.Remaining(), limit, 0.05);
    board->Find(0);
    // Makes sure that there is a save now, so its absence after the time runs out proves that
    // losing removed it.
    ASSERT_TRUE(DataManager::LoadLevelState("timed").has_value());

    RunSeconds(limit);
    // WinPopup serves both outcomes; the two containers inside it tell a win from a loss.
    ASSERT_TRUE(IsUp("WinPopup"));
    ResultGameDialog* result = ResultGameDialog::Instance();
    EXPECT_TRUE(result->loseContainer.Get()->IsActiveSelf());
    EXPECT_FALSE(result->winContainer.Get()->IsActiveSelf());
    EXPECT_FALSE(DataManager::LoadLevelState("timed").has_value());
    engine.RunFrames(SHOW_FRAMES);

    result->OnRestartClick();
    // The restarted board is filled after a delay, so the checks for a fresh level wait for it.
    RunSeconds(GameDialog::POPULATE_DELAY_SECONDS);
    EXPECT_TRUE(board->found.empty());
    EXPECT_NEAR(countdown.Remaining(), limit, 0.05);
    EXPECT_EQ(PacksDataManager::GetPackProgress("timed"), 0);

    SolveLevel();
    EXPECT_FALSE(countdown.IsRunning());
    ASSERT_TRUE(IsUp("WinPopup"));
    EXPECT_TRUE(result->winContainer.Get()->IsActiveSelf());
    EXPECT_EQ(PacksDataManager::GetPackProgress("timed"), 1);
}

TEST_F(GameDialogTest, ALevelThatCannotBeComposedShowsAMessageAndReturnsToTheMainScreen) {
    WordsDataManager::ResetInstance();  // no words: word filling gives up
    // Show still hands back a dialog; the failure can be seen in the message, the return to Main
    // and the empty levelData.
    EXPECT_NE(GameDialog::Show("first", true), nullptr);
    engine.RunFrames(SHOW_FRAMES);
    ASSERT_TRUE(IsUp("MessagePopup"));
    EXPECT_EQ(MessageDialog::Instance()->title->text, "Level unavailable");
    EXPECT_EQ(CurrentScreen(), "Main");
    EXPECT_FALSE(game->levelData.has_value());
}

TEST_F(GameDialogTest, AHintButtonWaitsOutItsCooldownOnlyWhenAHintWasSpent) {
    Open("first");
    Button& letter = *Header().letterBonus.Get();
    // The board decides whether a press used up a hint. With false the request still arrives,
    // which letterHints shows, but the button stays usable.
    board->hintsSpend = false;
    game->OnLetterBonusClicked();
    EXPECT_EQ(board->letterHints, 1);
    EXPECT_TRUE(letter.interactable);
    board->hintsSpend = true;
    game->OnLetterBonusClicked();
    EXPECT_FALSE(letter.interactable);
    game->OnWordBonusClicked();
    EXPECT_FALSE(Header().wordBonus.Get()->interactable);

    // A new level frees both buttons at once.
    Open("first");
    EXPECT_TRUE(letter.interactable);
    EXPECT_TRUE(Header().wordBonus.Get()->interactable);
}

TEST_F(GameDialogTest, AHintButtonShowsItsStockAndWithNoneLeftSellsOneOrOpensTheCoinShop) {
    world.Templates().Register(std::string(ShopDialog::POPUP_NAME), ShopDialog::Build);
    DataManager::SetLetterBonusAmount(2);
    Open("first");
    Button& letter = *Header().letterBonus.Get();
    const Node* quantity = letter.GetNode().Find("Quantity");
    const Node* price = letter.GetNode().Find("Price");
    ASSERT_TRUE(quantity != nullptr && price != nullptr);
    EXPECT_TRUE(quantity->IsActiveSelf());
    EXPECT_FALSE(price->IsActiveSelf());
    EXPECT_EQ(quantity->Find("Count")->GetBehaviour<Label>()->text, "2");

    // No frame is run in between: the button switches from stock to price as soon as the amount is
    // stored.
    DataManager::SetLetterBonusAmount(0);
    EXPECT_FALSE(quantity->IsActiveSelf());
    ASSERT_TRUE(price->IsActiveSelf());
    EXPECT_EQ(price->Find("Cost")->GetBehaviour<Label>()->text, "100");  // "letter_bonus_price"

    // Enough coins: the press buys one hint, and the board is asked for it in the same press.
    DataManager::SetCoins(150);
    letter.onClick.Raise();
    EXPECT_EQ(DataManager::Coins(), 50);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 1);  // the stand-in board spends none
    EXPECT_EQ(board->letterHints, 1);
    EXPECT_FALSE(IsUp("ShopPopup"));

    // Too few: the coin shop opens and nothing is bought.
    DataManager::SetLetterBonusAmount(0);
    // 50 coins are left against a price of 100.
    letter.onClick.Raise();
    engine.RunFrames(2);
    EXPECT_TRUE(IsUp("ShopPopup"));
    EXPECT_EQ(DataManager::Coins(), 50);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 0);
}

TEST_F(GameDialogTest, TheLevelComesFromTheTutorialTheSaveOrANewComposition) {
    struct Case {
        const char* pack;
        int32_t solved;
        bool tutorialShown;
        bool saved;
        LevelSource source;
    };
    // The tutorial comes before a save and a save before a new composition. The first row has a
    // save and still gets the tutorial; the third has one solved level, so the save wins although
    // the tutorial was never shown.
    const Case cases[] = {
        {"first", 0, false, true, LevelSource::Tutorial},  // the very first play, even over a save
        {"first", 0, true, false, LevelSource::Composed},
        {"first", 1, false, true, LevelSource::Saved},  // the tutorial belongs to the first level only
        {"second", 0, false, false, LevelSource::Composed},
    };
    for (const Case& c : cases) {
        PacksDataManager::SetPackProgress(c.pack, c.solved, true);
        std::optional<LevelState> saved;
        if (c.saved) {
            // Nothing found, hinted or added: a save counts as one however little was played.
            saved.emplace(LevelComposer::ComposeLevelData(c.pack), std::vector<std::u16string>{},
                          std::vector<LetterPosition>{}, std::vector<std::u16string>{});
        }
        const ChosenLevel chosen = ChooseLevel(c.pack, saved, c.tutorialShown, &playerCrashes);
        EXPECT_EQ(chosen.source, c.source) << c.pack << " " << c.solved;
        if (c.source == LevelSource::Tutorial) {
            EXPECT_EQ(chosen.level.GridDimen(), 3);
            EXPECT_EQ(chosen.level.Words()[0].Word(), u"cat");
        }
    }
}

TEST_F(GameDialogTest, TheBackKeyPausesAndExitLeavesForTheMainScreenOnceThePopupHasClosed) {
    Open("first");
    engine.RunFrames(SHOW_FRAMES);
    PressBack();
    ASSERT_TRUE(IsUp("PauseDialog"));
    EXPECT_EQ(PauseDialog::Instance()->message->text, "Take a break.");
    engine.RunFrames(SHOW_FRAMES);
    PauseDialog::Instance()->OnExitClick();
    // Exit only starts the closing; the screen changes after the popup has gone, which HIDE_FRAMES
    // covers.
    EXPECT_EQ(CurrentScreen(), "Game");
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_EQ(CurrentScreen(), "Main");
}

}  // namespace
}  // namespace glyphora
