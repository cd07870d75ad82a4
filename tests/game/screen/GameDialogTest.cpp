#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/model/LevelJson.h"
#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/GameHeader.h"
#include "game/screen/GameScreenTestSupport.h"
#include "game/screen/LevelChoice.h"
#include "game/screen/LevelCountdown.h"
#include "game/screen/MoonProgress.h"
#include "game/screen/PauseDialog.h"
#include "game/screen/ResultGameDialog.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {
namespace {

using test::GameScreenTest;

class GameDialogTest : public GameScreenTest {
protected:
    void SolveLevel() {
        for (std::size_t i = 0; i < board->words.size(); ++i) {
            if (!board->IsFound(board->words[i])) {
                board->Find(i);
            }
        }
        engine.RunFrames(2);
    }
    GameHeader& Header() { return *game->gameHeader.Get(); }
};

TEST_F(GameDialogTest, ALevelInProgressIsSavedAfterEveryChangeAndRestoredOnReopening) {
    PacksDataManager::SetPackProgress("second", 1, true);
    Open("second");
    ASSERT_EQ(board->populated, 1);
    ASSERT_GE(board->words.size(), 3u);
    const nlohmann::json level = LevelDataToJson(*game->levelData);
    EXPECT_EQ(game->levelNumber.Get()->text, "2");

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
    PacksDataManager::SetPackProgress("first", 2, true);
    Open("first");
    SolveLevel();
    EXPECT_EQ(PacksDataManager::GetPackProgress("first"), 3);
    EXPECT_FALSE(DataManager::LoadLevelState("first").has_value());
    EXPECT_EQ(levelAnalytics.completed, 1);
    ASSERT_TRUE(IsUp("EndGamePopup"));
    EXPECT_EQ(EndGameDialog::Instance()->title->text, "Level 3 of 10");
}

TEST_F(GameDialogTest, TheEndPopupGrowsTheMoonByOneLevelAndNamesTheKeyWord) {
    PacksDataManager::SetPackProgress("first", 3, true);
    EndGameDialog* dialog = EndGameDialog::Show("first", u"otter");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->moon->ShowingProgress(), 0.2f);
    EXPECT_EQ(dialog->message2->text, "Key word: OTTER");
    EXPECT_TRUE(dialog->message1->text == "Great!" || dialog->message1->text == "Superb!")
        << dialog->message1->text;
    RunSeconds(EndGameDialog::MOON_DELAY_SECONDS);
    EXPECT_FLOAT_EQ(dialog->moon->Progress(), 0.3f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(dialog->moon->ShowingProgress(), 0.3f);

    dialog->OnHomeClick();
    engine.RunFrames(HIDE_FRAMES);
    EndGameDialog::Show("first", u"");
    EXPECT_EQ(dialog->message2->text, "");
}

TEST_F(GameDialogTest, TheGameBannerWaitsForTheThirdLevelOfTheFirstPackOnly) {
    struct Case {
        const char* pack;
        int32_t solved;
        bool banner;
    };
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
        for (const int button : {0, 1, 2}) {
            PacksDataManager::SetPackProgress(c.pack, c.solved, true);
            EndGameDialog* dialog = EndGameDialog::Show(c.pack, u"");
            engine.RunFrames(SHOW_FRAMES);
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
    PacksDataManager::SetPackProgress("second", 5, true);
    for (const bool next : {true, false}) {
        EndGameDialog* dialog = EndGameDialog::Show("second", u"heron");
        engine.RunFrames(SHOW_FRAMES);
        ads.calls.clear();
        completionsAsked.clear();
        next ? dialog->OnNextClick() : dialog->OnRestartClick();
        EXPECT_EQ(completionsAsked, std::vector<std::string>{"second"});
        EXPECT_EQ(ads.calls, std::vector<std::string>{"hide banner"});
        RunSeconds(0.5);
        EXPECT_TRUE(IsUp("EndGamePopup"));  // it leaves a second later, over the completion popup
        RunSeconds(EndGameDialog::COMPLETE_PACK_HIDE_SECONDS);
        EXPECT_FALSE(IsUp("EndGamePopup"));
    }
    EXPECT_EQ(board->populated, 0);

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
    const double limit = 20.0 * static_cast<double>(board->words.size());
    ASSERT_TRUE(countdown.IsRunning());
    EXPECT_NEAR(countdown.Remaining(), limit, 0.05);
    board->Find(0);
    ASSERT_TRUE(DataManager::LoadLevelState("timed").has_value());

    RunSeconds(limit);
    ASSERT_TRUE(IsUp("WinPopup"));
    ResultGameDialog* result = ResultGameDialog::Instance();
    EXPECT_TRUE(result->loseContainer.Get()->IsActiveSelf());
    EXPECT_FALSE(result->winContainer.Get()->IsActiveSelf());
    EXPECT_FALSE(DataManager::LoadLevelState("timed").has_value());
    engine.RunFrames(SHOW_FRAMES);

    result->OnRestartClick();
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

TEST_F(GameDialogTest, AHintButtonWithoutHintsLeftOpensItsShopAndSpendsNothing) {
    Open("first");
    DataManager::SetLetterBonusAmount(0);
    DataManager::SetWordBonusAmount(0);
    game->OnLetterBonusClicked();
    engine.RunFrames(SHOW_FRAMES);
    EXPECT_TRUE(IsUp("LetterBonusShopPopup"));
    EXPECT_FALSE(IsUp("WordBonusShopPopup"));
    game->OnWordBonusClicked();
    engine.RunFrames(SHOW_FRAMES);
    EXPECT_TRUE(IsUp("WordBonusShopPopup"));
    EXPECT_EQ(board->letterHints, 0);
    EXPECT_EQ(board->wordHints, 0);
    EXPECT_TRUE(Header().letterBonus.Get()->interactable);
    EXPECT_TRUE(Header().wordBonus.Get()->interactable);
}

TEST_F(GameDialogTest, TheLevelComesFromTheTutorialTheSaveOrANewComposition) {
    struct Case {
        const char* pack;
        int32_t solved;
        bool tutorialShown;
        bool saved;
        LevelSource source;
    };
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
    EXPECT_EQ(CurrentScreen(), "Game");
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_EQ(CurrentScreen(), "Main");
}

}  // namespace
}  // namespace glyphora
