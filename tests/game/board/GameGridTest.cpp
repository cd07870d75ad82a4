/*
 * Runs a whole board on scripted pointer input and checks what a trace does to cells, messages,
 * sounds, reports, coins and saved state. Press lays a path of cells, Release ends it and has the
 * word judged, and Trace is the complete gesture. Sounds and reports are drained as they are read,
 * so the order of those reads matters within a test. A second fixture keeps the player's data in a
 * store file and reopens copies of it as after a kill, to show that a reward or a hint is saved
 * together with the level or not at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Raycast.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/GameCell4Parts.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using State = GameCellBase::State;
using test::WORD_BLUE;
using test::WORD_GOLD;
using test::WORD_GREEN;
using test::WORD_RED;
constexpr Color WHITE{255, 255, 255, 255};

class GameGridTest : public test::BoardTest {
protected:
    GameGridTest() {
        // Subscribed before Open, so the counters cover everything the board raises from the start
        // of the level.
        found = board->WordFoundEvent.Subscribe([this] { ++wordsFound; });
        extra = board->FoundAccidentallyAppearedWordEvent.Subscribe(
            [this](const std::u16string& text) { extraWords.push_back(ToUtf8(text)); });
        Open();
        // Throws away the sounds made while opening, so a test compares just its own.
        TakeSounds();
    }

    Color Face(int x, int y) const { return Cell(x, y).foregroundObject.Get()->color; }
    // The level reports of the collector since the last call.
    std::vector<std::string> TakeReports() {
        std::vector<std::string> calls = levelAnalytics.calls;
        // Copies the entries past the last read position and then moves that position to the end.
        // The collector's own list is never shortened.
        std::vector<std::string> fresh(calls.begin() + static_cast<std::ptrdiff_t>(reportsSeen), calls.end());
        reportsSeen = calls.size();
        for (std::string& line : fresh) {
            // Cuts the tail of a line, so "input_level_word are at ..." becomes "input_level_word
            // are". Without " at " the search gives npos and substr keeps the whole line.
            line = line.substr(0, line.find(" at "));
        }
        return fresh;
    }
    std::string QuarterName(const Ref<Image>& quarter) const {
        for (const NamedSprite& sprite : sprites.quarters) {
            if (sprite.sprite == quarter.Get()->sprite) {
                return sprite.name;
            }
        }
        return "none";
    }
    // Top-left, top-right, bottom-left, bottom-right quarter sprites of a four-part cell.
    std::vector<std::string> Quarters(int x, int y) const {
        // The cast is to a reference, so a board built from another cell variant throws
        // std::bad_cast here instead of reading the wrong members.
        auto& cell = dynamic_cast<GameCell4Parts&>(Cell(x, y));
        return {QuarterName(cell.topLeft), QuarterName(cell.topRight), QuarterName(cell.botLeft),
                QuarterName(cell.botRight)};
    }

    int wordsFound = 0;
    std::vector<std::string> extraWords;
    std::size_t reportsSeen = 0;
    // Held as members because the handlers capture this and must not be dropped while a test runs.
    Subscription found;
    Subscription extra;
};

TEST_F(GameGridTest, TracingTwoLettersAndReleasingChangesNothing) {
    // Coordinates are row first, then column: (0, 1) lies to the right of (0, 0).
    Press({{0, 0}, {0, 1}});
    EXPECT_EQ(SelectedText(), "ar");
    EXPECT_EQ(Face(0, 0), WORD_RED);
    EXPECT_TRUE(views.IsVisible(CurrentWordGridMessage::CATEGORY, CurrentWordGridMessage::NAME));
    EXPECT_EQ(bubble->message.Get()->text, "ar");
    Release();
    EXPECT_TRUE(board->SelectedCells().empty());
    EXPECT_FALSE(board->InputInProcess());
    for (const auto& [x, y] : {std::pair{0, 0}, {0, 1}}) {
        EXPECT_EQ(Cell(x, y).GetState(), State::Default);
        EXPECT_EQ(Face(x, y), WHITE);
        EXPECT_EQ(Cell(x, y).ActiveConnections(), Connection::NONE);
    }
    // Two letters are not even counted as a mistake: there is no report and no message, and the
    // colour index stays where it was.
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(VisibleMessage(), "");
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"select", "select"}));
    EXPECT_EQ(colors->ColorIndex(), 0);
    EXPECT_FALSE(views.IsVisible(CurrentWordGridMessage::CATEGORY, CurrentWordGridMessage::NAME));
}

TEST_F(GameGridTest, ALevelWordOnItsOwnCellsIsFoundInTheWordColourAndKeepsItsPath) {
    // The middle letter is hinted beforehand to show that finding the word also ends the hint.
    board->RestoreHints({LetterPosition(0, 1)});
    Trace({{0, 0}, {0, 1}, {0, 2}});
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(Cell(0, y).IsFound()) << y;
        EXPECT_EQ(Face(0, y), WORD_RED) << y;
        EXPECT_EQ(Cell(0, y).text.Get()->color, WHITE) << y;
    }
    EXPECT_FALSE(Cell(0, 1).IsHinted());
    // The joins outlive the release: the end cells keep one each, the middle cell keeps both.
    EXPECT_EQ(Cell(0, 0).ActiveConnections(), Connection::RIGHT);
    EXPECT_EQ(Cell(0, 1).ActiveConnections(), Connection::LEFT | Connection::RIGHT);
    EXPECT_EQ(Cell(0, 2).ActiveConnections(), Connection::LEFT);
    EXPECT_EQ(board->GetFoundWords(), (std::vector<std::u16string>{u"are"}));
    EXPECT_EQ(wordsFound, 1);
    // Finding a level word is what moves the colour on; the two-letter trace above left it at 0.
    EXPECT_EQ(colors->ColorIndex(), 1);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"select", "select", "select", "found_word"}));
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"input_level_word are"}));
    // The next word's bubble takes the next colour.
    Press({{1, 0}});
    EXPECT_EQ(bubble->background.Get()->color, WORD_GREEN);
}

TEST_F(GameGridTest, ALevelWordOnOtherCellsAsksToFindItAnotherWay) {
    // These cells also spell "are", but the level's own copy lies on (0, 0) to (0, 2). The player
    // is told so, and neither the found words nor the cells change.
    Trace({{3, 1}, {2, 1}, {2, 2}});
    EXPECT_EQ(VisibleMessage(), "ARE is hidden elsewhere");
    EXPECT_EQ(message->background.Get()->color, message->positiveColor);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"select", "select", "select", "click", "try_again"}));
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"input_level_word_wrong_position are"}));
    EXPECT_TRUE(board->GetFoundWords().empty());
    EXPECT_EQ(Cell(2, 1).GetState(), State::Default);
    EXPECT_EQ(wordsFound, 0);
}

TEST_F(GameGridTest, ANonWordSpeaksUpOnlyWhenRepeatedOnTheVerySameCells) {
    struct Attempt {
        std::vector<std::pair<int, int>> cells;
        std::string message;
    };
    // Both paths spell "aru" and end on the same cell (1, 1), but they reach it from different
    // sides.
    const std::vector<std::pair<int, int>> a = {{0, 0}, {0, 1}, {1, 1}};
    const std::vector<std::pair<int, int>> b = {{3, 1}, {2, 1}, {1, 1}};
    // A, A again, then B, B again: B's repeat is compared with A, the first of that text, and stays silent.
    const std::vector<Attempt> attempts = {{a, ""}, {a, "I don't know the word ARU"}, {b, ""}, {b, ""}};
    for (const Attempt& attempt : attempts) {
        // The first move falls on the pressed cell again, which must not add its letter twice.
        Frame({{InputEventType::PointerDown, At(attempt.cells[0].first, attempt.cells[0].second), {}}});
        for (const auto& [x, y] : attempt.cells) {
            Frame({{InputEventType::PointerMove, At(x, y), {}}});
        }
        Release();
        EXPECT_EQ(VisibleMessage(), attempt.message);
        if (!attempt.message.empty()) {
            EXPECT_EQ(message->background.Get()->color, message->negativeColor);
            const std::vector<std::string> played = TakeSounds();
            // Just the last sound is compared, because the selection sounds of the trace come
            // before it.
            EXPECT_EQ(played.back(), "try_again");
        }
        // Also drains the sounds of the silent attempts, so nothing is carried into the next one.
        TakeSounds();
        // Let a shown message hide itself before the next attempt.
        Frames(120);
    }
    // Each attempt is reported as a mistake, including the three that showed no message.
    EXPECT_EQ(TakeReports(), std::vector<std::string>(4, "input_mistake aru"));
}

TEST_F(GameGridTest, AnExtraDictionaryWordPaysOneCoinPerLandedCoinAndOnlyOnce) {
    const int32_t before = DataManager::Coins();
    Trace({{2, 0}, {2, 1}, {2, 2}, {3, 2}});
    EXPECT_EQ(extraWords, (std::vector<std::string>{"tree"}));
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"input_accepted_word tree"}));
    EXPECT_EQ(TakeSounds().back(), "extra_word");
    EXPECT_EQ(DataManager::Coins(), before);  // nothing before the coins land
    // The coins leave 0.1 s apart and land one by one.
    std::vector<int32_t> balances;
    // Samples the balance every frame and keeps it only when it changes. The list starts with the
    // untouched balance, and two coins landing in one frame would skip a value and fail the
    // comparison.
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        if (balances.empty() || balances.back() != DataManager::Coins()) {
            balances.push_back(DataManager::Coins());
        }
    }
    EXPECT_EQ(balances, (std::vector<int32_t>{before, before + 1, before + 2, before + 3, before + 4}));
    EXPECT_EQ(Cell(2, 0).GetState(), State::Default);
    // Traced again: already found, nothing paid.
    Trace({{2, 0}, {2, 1}, {2, 2}, {3, 2}});
    EXPECT_EQ(VisibleMessage(), "You have already found TREE");
    EXPECT_EQ(message->background.Get()->color, message->neutralColor);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>(4, "select")));  // a neutral message is silent
    // Waits as long as the first payout took, so a late second payment would show in the balance.
    Frames(90);
    EXPECT_EQ(DataManager::Coins(), before + 4);
    EXPECT_EQ(extraWords.size(), 1u);
    EXPECT_EQ(board->AccidentallyAppearedWords(), (std::vector<std::u16string>{u"tree"}));
}

// The player's data in a store file; the screen's saving of the level on the board's events stands in
// a handler, which can also take what a kill right after the save would leave.
class GameGridKillTest : public GameGridTest {
protected:
    GameGridKillTest() {
        Start(PreferenceStore::OpenFile(path));
        // The copy is taken inside the handler, right after the save call returns and before the
        // board has finished with the event. That is the moment at which a half-written reward
        // would be visible.
        saver = board->FoundAccidentallyAppearedWordEvent.Subscribe([this](const std::u16string&) {
            DataManager::SaveLevelState("animals", *board->CurrentState());
            if (killAfterSave) {
                killedAfterSave = OpenAfterKill();
            }
        });
        // Hints are saved through the same call, so the level state on disk follows each used
        // hint.
        hintSaver = board->HintUsedEvent.Subscribe(
            [this] { DataManager::SaveLevelState("animals", *board->CurrentState()); });
    }
    void Start(std::unique_ptr<PreferenceStore> opened) {
        // The fixture owns the open store, and DataManager is configured with it before Init runs.
        // Calling this again with a copied store is how a test plays a restart of the game.
        file = std::move(opened);
        DataManager::Configure({*file, clock, remote, analytics, crashes, APP_VERSION});
        DataManager::Init();
    }
    /// The store a game started after a kill at this moment would open.
    std::unique_ptr<PreferenceStore> OpenAfterKill() {
        // Opens a copy in a subfolder, so the live store can go on being used after the snapshot.
        auto seen = PreferenceStore::OpenFile(testing::CopyAsKilled(path, folder.Path() / "killed"));
        EXPECT_FALSE(seen->Path().empty());
        return seen;
    }
    static std::vector<std::u16string> SavedExtraWords(PreferenceStore& seen) {
        // No readable saved level gives an empty list, the same answer as a saved level without
        // extra words.
        const std::optional<LevelState> saved =
            LevelState::FromJsonText(seen.GetString(PlayerDataKeys::LevelState("animals")));
        return saved ? saved->accidentallyAppearedWords : std::vector<std::u16string>{};
    }

    // Declared before the path and the stores: path is initialised from it, and members are
    // destroyed in reverse order, so the stores close before the folder goes.
    testing::TemporaryFolder folder;
    std::filesystem::path path = folder.Path() / "preferences.sqlite";
    std::unique_ptr<PreferenceStore> file;
    bool killAfterSave = false;
    std::unique_ptr<PreferenceStore> killedAfterSave;
    Subscription saver;
    Subscription hintSaver;
};

TEST_F(GameGridKillTest, AnExtraWordsCoinsAreStoredWithTheWordAndAKillDuringTheirFlightLosesNone) {
    const int32_t before = DataManager::Coins();
    Trace({{2, 0}, {2, 1}, {2, 2}, {3, 2}});
    // The word and its four unpaid coins are already stored when the trace ends, before any coin
    // has landed.
    EXPECT_EQ(SavedExtraWords(*file), std::vector<std::u16string>{u"tree"});
    EXPECT_EQ(DataManager::CoinsInFlight(), 4);
    // Every coin is either in the balance or in the air, frame by frame, until the first ones landed.
    for (int frame = 0; frame < 90 && DataManager::CoinsInFlight() == 4; ++frame) {
        Frame();
        EXPECT_EQ(DataManager::Coins() + DataManager::CoinsInFlight(), before + 4) << frame;
    }
    // Both bounds matter: some coins must have landed and some must still be flying, or the
    // restart would test just one of the two cases.
    ASSERT_LT(DataManager::CoinsInFlight(), 4);
    ASSERT_GT(DataManager::CoinsInFlight(), 0);

    Start(OpenAfterKill());  // killed with coins in the air
    // The restart pays what was in the air. With one coin landed and three flying, for example,
    // before + 1 becomes before + 4.
    EXPECT_EQ(DataManager::Coins(), before + 4);
    EXPECT_EQ(SavedExtraWords(*file), std::vector<std::u16string>{u"tree"});
    Frames(90);  // the flights of the killed run that still land here pay nothing more
    EXPECT_EQ(DataManager::Coins(), before + 4);
    EXPECT_EQ(DataManager::CoinsInFlight(), 0);
}

TEST_F(GameGridKillTest, AKillRightAfterTheWordsSaveFindsNeitherTheWordNorItsCoins) {
    const int32_t before = DataManager::Coins();
    killAfterSave = true;
    Trace({{2, 0}, {2, 1}, {2, 2}, {3, 2}});
    ASSERT_NE(killedAfterSave, nullptr);
    // The snapshot from inside the event has neither the word nor any coins in flight, although
    // the save call had returned. After a restart the balance is the old one and the word can
    // still be earned, so the two are never split.
    EXPECT_TRUE(SavedExtraWords(*killedAfterSave).empty());
    EXPECT_EQ(killedAfterSave->GetInt(PlayerDataKeys::COINS_IN_FLIGHT), 0);
    Start(std::move(killedAfterSave));
    EXPECT_EQ(DataManager::Coins(), before);
}

TEST_F(GameGridKillTest, AKillAsAHintIsSpentFindsTheStockAndTheSavedHintsTogether) {
    // The stock's event comes right after the stock is written, before the screen saves the hint.
    std::unique_ptr<PreferenceStore> killed;
    // The handler overwrites the snapshot at each change of the stock; the single click below
    // makes that the moment the hint is spent.
    const Subscription kill =
        DataManager::LetterAmountChangedEvent.Subscribe([&] { killed = OpenAfterKill(); });
    ASSERT_TRUE(board->OnLetterBonusClicked());
    ASSERT_NE(killed, nullptr);
    // The 3 is also the fallback for a missing key, so a store that never recorded a stock reads
    // as the three hints held before the click.
    EXPECT_EQ(killed->GetInt(PlayerDataKeys::LETTER_BONUS_AMOUNT, 3), 3);
    // No level is saved yet either, so a restart here would find the hint unspent and no cell
    // marked.
    EXPECT_FALSE(killed->HasKey(PlayerDataKeys::LevelState("animals")));
    // Landed: one hint fewer, one hinted cell saved.
    EXPECT_EQ(DataManager::LetterBonusAmount(), 2);
    const std::optional<LevelState> saved = DataManager::LoadLevelState("animals");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->hintedPositions.size(), 1u);
}

TEST_F(GameGridTest, AFastDragAlongARowFillsTheGapUpToAFoundCell) {
    // One jump from (2, 0) to (2, 3): the cells (2, 1) and (2, 2) in between are added in order,
    // which gives all four letters.
    Press({{2, 0}, {2, 3}});
    EXPECT_EQ(SelectedText(), "tree");
    Release();
    Trace({{2, 0}, {2, 1}, {2, 2}, {3, 2}, {4, 2}});
    ASSERT_TRUE(Cell(4, 2).IsFound());
    // The way to (4, 3) leads over (4, 2), which now belongs to "trees". Filling takes (4, 1) and
    // stops there, so the cell under the pointer is not added either.
    Press({{4, 0}, {4, 3}});
    EXPECT_EQ(SelectedText(), "pm");
}

TEST_F(GameGridTest, ADiagonalMoveAddsNothingAndTheNextOrthogonalNeighbourIs) {
    // (3, 1) touches (4, 0) only at a corner, so "p" stays the last letter.
    Press({{4, 0}, {3, 1}});
    EXPECT_EQ(SelectedText(), "p");
    // (4, 1) is measured against the last selected cell, not the last pointer position, and lies
    // right beside (4, 0).
    Frame({{InputEventType::PointerMove, At(4, 1), {}}});
    EXPECT_EQ(SelectedText(), "pm");
    // The cell refused a moment ago is now directly above the last one and is accepted.
    Frame({{InputEventType::PointerMove, At(3, 1), {}}});
    EXPECT_EQ(SelectedText(), "pma");
}

TEST_F(GameGridTest, BackingUpDropsTheCellsAfterTheOneReturnedTo) {
    Press({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    EXPECT_EQ(SelectedText(), "treen");
    // Moving onto the last selected cell again neither adds nor removes anything.
    Frame({{InputEventType::PointerMove, At(2, 4), {}}});
    EXPECT_EQ(SelectedText(), "treen");
    Frame({{InputEventType::PointerMove, At(2, 1), {}}});
    EXPECT_EQ(SelectedText(), "tr");
    EXPECT_EQ(bubble->message.Get()->text, "tr");
    EXPECT_EQ(Cell(2, 2).GetState(), State::Default);
    EXPECT_EQ(Cell(2, 2).ActiveConnections(), Connection::NONE);
    // The join towards the dropped cell is gone, while the one back to (2, 0) stays.
    EXPECT_EQ(Cell(2, 1).ActiveConnections(), Connection::LEFT);
}

TEST_F(GameGridTest, APressOnAFoundCellStartsTheWordAtTheFirstFreeCell) {
    Trace({{0, 0}, {0, 1}, {0, 2}});
    // (0, 0) already belongs to "are", so the press takes no letter there and "s" at (1, 0)
    // becomes the first one.
    Press({{0, 0}, {1, 0}, {1, 1}, {1, 2}});
    EXPECT_EQ(SelectedText(), "sun");
    Release();
    EXPECT_EQ(board->GetFoundWords(), (std::vector<std::u16string>{u"are", u"sun"}));
    EXPECT_EQ(Face(1, 0), WORD_GREEN);
}

TEST_F(GameGridTest, MovingOverTheBoardWithoutAPressSelectsNothing) {
    Frame({{InputEventType::PointerMove, At(0, 0), {}}});
    Frame({{InputEventType::PointerMove, At(0, 1), {}}});
    EXPECT_TRUE(board->SelectedCells().empty());
    EXPECT_FALSE(board->InputInProcess());
}

TEST_F(GameGridTest, APressBesideTheBoardThatSlidesOntoItStartsTheWordAtTheFirstCellReached) {
    Frame({{InputEventType::PointerDown, {270.0f, 900.0f}, {}}});
    Frame();
    // The press counts as input although it hit no cell. That is what lets the moves below select,
    // unlike moves without a press.
    EXPECT_TRUE(board->InputInProcess());
    for (int y = 0; y < 3; ++y) {
        Frame({{InputEventType::PointerMove, At(0, y), {}}});
    }
    Release();
    EXPECT_EQ(board->GetFoundWords(), (std::vector<std::u16string>{u"are"}));
}

TEST_F(GameGridTest, PausingTheGameMidTraceTestsTheWordAtOnce) {
    Press({{0, 3}, {0, 4}, {1, 4}});
    // Pausing ends the trace as a release would. The real release after resuming must then find
    // nothing left to judge, which is why the count stays at 1.
    engine.Application().NotifyPause(true);
    EXPECT_EQ(board->GetFoundWords(), (std::vector<std::u16string>{u"dog"}));
    EXPECT_TRUE(board->SelectedCells().empty());
    engine.Application().NotifyPause(false);
    Release();
    EXPECT_EQ(wordsFound, 1);
}

TEST_F(GameGridTest, ThePackWordFliesToTheSnareletAsCopiesOfItsCells) {
    int started = 0;
    Subscription flight = board->PackWordAnimationStartedEvent.Subscribe([&] { ++started; });
    Trace({{3, 3}, {3, 4}, {4, 4}, {4, 3}});
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(board->snarelet.Get()->InProgress());
    EXPECT_EQ(TakeSounds().back(), "pack_word");
    const auto copies = [&] {
        int count = 0;
        for (std::size_t i = 0; i < screen.ChildCount(); ++i) {
            // Looks at direct children of the screen, where the flying copies are; the board's own
            // cells sit deeper and are not counted. Copies already being destroyed are skipped.
            auto* copy = screen.Child(i).GetBehaviour<GameCellBase>();
            if (copy != nullptr && !copy->GetNode().IsBeingDestroyed()) {
                EXPECT_FALSE(copy->IsInteractable());
                EXPECT_EQ(copy->ActiveConnections(), Connection::NONE);
                // Flying over the board, a copy never takes a touch from the cell under it.
                for (const RaycastHit& hit :
                     RaycastAll(screen.GetWorld(), copy->GetNode().WorldBounds().Center())) {
                    // Climbs from the hit node to the root, because a ray could hit an image
                    // inside the copy instead of its top node.
                    for (const Node* node = hit.node; node != nullptr; node = node->Parent()) {
                        EXPECT_NE(node, &copy->GetNode());
                    }
                }
                ++count;
            }
        }
        return count;
    };
    EXPECT_EQ(copies(), 4);
    Frames(90);
    EXPECT_EQ(copies(), 0);
    EXPECT_TRUE(Cell(3, 3).IsFound());  // the board keeps its own cells
    // The snarelet stays in progress after the last copy is gone, so it needs frames of its own to
    // finish.
    Frames(60);
    EXPECT_FALSE(board->snarelet.Get()->InProgress());
}

TEST_F(GameGridTest, SolvingTheLastWordRaisesLevelSolved) {
    int solved = 0;
    Subscription done = board->LevelSolvedEvent.Subscribe([&] { ++solved; });
    // The word traced below is now the one still missing. The counter was subscribed before this
    // restore, so a final count of 1 also shows that restoring raised nothing.
    board->RestoreFoundWords({u"are", u"dog", u"sun", u"pen", u"trees", u"lamp"});
    EXPECT_FALSE(board->IsSolved());
    Trace({{3, 3}, {3, 4}, {4, 4}, {4, 3}});
    EXPECT_TRUE(board->IsSolved());
    EXPECT_EQ(solved, 1);
}

TEST_F(GameGridTest, ARestoredLevelShowsItsWordsInSuccessiveColoursWithTheirHintsAndExtraWords) {
    // Starts from the current state, so the fields not replaced below keep values that fit this
    // level.
    auto state = *board->CurrentState();
    // One entry is not a word of the level. Colours are dealt by place in this list: red, green,
    // blue, gold. After four entries the index is back at 0.
    state.levelWords = {u"are", u"nosuch", u"dog", u"sun"};
    state.hintedPositions = {LetterPosition(2, 3)};
    state.accidentallyAppearedWords = {u"tree"};
    board->RestoreState(state);
    Frames(30);
    EXPECT_EQ(Face(0, 0), WORD_RED);
    EXPECT_EQ(Face(0, 3), WORD_BLUE);  // the unknown word still took green
    EXPECT_EQ(Face(1, 2), WORD_GOLD);
    EXPECT_EQ(colors->ColorIndex(), 0);
    EXPECT_EQ(board->GetFoundWords(), (std::vector<std::u16string>{u"are", u"dog", u"sun"}));
    EXPECT_TRUE(Cell(2, 3).IsHinted());
    EXPECT_EQ(Cell(2, 3).GetState(), State::Hint);
    // The paths are drawn against their neighbours: dog turns down at (0, 4).
    EXPECT_EQ(Cell(0, 4).ActiveConnections(), Connection::LEFT | Connection::BOTTOM);
    EXPECT_EQ(Quarters(0, 4), (std::vector<std::string>{"3", "11", "29", "32"}));
    // A straight cell: the left join gives 3 and 23, the right join 13 and 33.
    EXPECT_EQ(Quarters(0, 1), (std::vector<std::string>{"3", "13", "23", "33"}));
    Trace({{2, 0}, {2, 1}, {2, 2}, {3, 2}});
    EXPECT_EQ(VisibleMessage(), "You have already found TREE");
    const auto saved = board->CurrentState();
    ASSERT_TRUE(saved);
    // The unknown word is not written back, so the saved list is shorter than the restored one.
    EXPECT_EQ(saved->levelWords, board->GetFoundWords());
    EXPECT_EQ(saved->hintedPositions.size(), 1u);
    EXPECT_EQ(saved->accidentallyAppearedWords, (std::vector<std::u16string>{u"tree"}));
}

TEST_F(GameGridTest, TheFourPartCellsDrawTheTracedPathAsItGrows) {
    // A vertical run: each cell's quarters against its neighbours' joins.
    Press({{1, 3}, {2, 3}});
    // The upper cell is joined below, so just its bottom quarters change, to 22 and 32. The lower
    // cell mirrors this with 2 and 12 on top.
    EXPECT_EQ(Quarters(1, 3), (std::vector<std::string>{"1", "11", "22", "32"}));
    EXPECT_EQ(Quarters(2, 3), (std::vector<std::string>{"2", "12", "21", "31"}));
    // Turning right: the corner cell joins up and right.
    Frame({{InputEventType::PointerMove, At(2, 4), {}}});
    EXPECT_EQ(Cell(2, 3).ActiveConnections(), Connection::TOP | Connection::RIGHT);
    EXPECT_EQ(Quarters(2, 3), (std::vector<std::string>{"2", "19", "21", "33"}));
    // The top left quarter is 10 and not the 3 of a plain left join, because the neighbour on the
    // left also joins upwards. This is why a cell must be redrawn with its neighbours' joins at
    // hand.
    EXPECT_EQ(Quarters(2, 4), (std::vector<std::string>{"10", "11", "23", "31"}));
    Release();
    Frames(5);
    EXPECT_TRUE(Cell(2, 4).IsFound());
    // The trace was the level word "pen", so its path stays drawn after the release.
    EXPECT_EQ(Quarters(2, 3), (std::vector<std::string>{"2", "19", "21", "33"}));
}

TEST_F(GameGridTest, APressOnTheExactMiddleOfACellSelectsItOnBoardsOfAnySize) {
    // Other board sizes put the cells at fractional positions, where the point the four quarters share
    // can round outside all of them.
    for (const float side : {487.3f, 433.9f, 512.45f}) {
        RectTransform& transform = board->GetNode().Transform();
        transform.sizeDelta = {side, side};
        transform.anchoredPosition = {17.37f + side * 0.5f, 203.11f + side * 0.5f};
        // Gives the layout time to follow the new size before the cells' bounds are read.
        Frames(10);
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                const Vec2 middle = Cell(x, y).GetNode().WorldBounds().Center();
                Frame({{InputEventType::PointerDown, middle, {}}});
                Frame();
                // Read while the pointer is still down, because the release empties the selection.
                const std::vector<GameCellBase*> selected = board->SelectedCells();
                // The size is tested first, so front() is never called on an empty selection when
                // a press misses.
                EXPECT_TRUE(selected.size() == 1 && selected.front() == &Cell(x, y))
                    << "board " << side << ", cell " << x << "," << y;
                Frame({{InputEventType::PointerUp, middle, {}}});
            }
        }
    }
}

TEST_F(GameGridTest, ADemonstrationBoardIgnoresThePointerAndShowsTheTutorialsSteps) {
    // The false builds cells that do not take the pointer, so the trace below must leave no mark.
    board->PopulateGrid(Level(), false);
    Frames(40);
    Trace({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_TRUE(board->GetFoundWords().empty());
    EXPECT_EQ(Cell(0, 1).GetState(), State::NotAppeared);  // never selected
    board->SelectCellForTutorial(LetterPosition(0, 0), std::nullopt);
    // The second position is the cell the step comes from, and both ends get their join: RIGHT on
    // (0, 0), LEFT on (0, 1). The first step has no such cell and passes nullopt.
    board->SelectCellForTutorial(LetterPosition(0, 1), LetterPosition(0, 0));
    EXPECT_TRUE(Cell(0, 0).IsFound());
    EXPECT_TRUE(Cell(0, 1).IsFound());
    EXPECT_EQ(Cell(0, 0).ActiveConnections(), Connection::RIGHT);
    EXPECT_EQ(Cell(0, 1).ActiveConnections(), Connection::LEFT);
    // Joined on the left only, so the right quarters keep the unjoined 11 and 31.
    EXPECT_EQ(Quarters(0, 1), (std::vector<std::string>{"3", "11", "23", "31"}));
}

TEST_F(GameGridTest, RepopulatingClearsTheLevelAndLetsTheOldCellsVanish) {
    Trace({{0, 0}, {0, 1}, {0, 2}});
    // Left unreleased on purpose: the grid is replaced in the middle of a trace.
    Press({{1, 0}, {1, 1}});
    GameCellBase* old = &Cell(0, 0);
    // The raw pointer is good only while the old cell fades out; the Ref shows when it has been
    // destroyed.
    Ref<GameCellBase> oldRef = *old;
    board->PopulateGrid(Level(), true);
    EXPECT_TRUE(board->SelectedCells().empty());
    EXPECT_TRUE(board->GetFoundWords().empty());
    EXPECT_EQ(old->GetState(), State::Disappearing);
    // Ends a trace whose cells are already gone from the board. It must find no word, so the count
    // stays at the one from before.
    Release();
    Frames(30);
    EXPECT_EQ(oldRef.Get(), nullptr);
    // The same coordinates now give the new cell, which is separate from the one that vanished.
    EXPECT_EQ(Cell(0, 0).GetState(), State::NotAppeared);
    EXPECT_EQ(wordsFound, 1);
}

TEST_F(GameGridTest, LetterHintsMarkAWordLetterByLetterAndTheLastFindsIt) {
    // One hint for each letter of "lamp", so the stock runs out exactly when the word is complete.
    DataManager::SetLetterBonusAmount(4);
    int hints = 0;
    Subscription used = board->HintUsedEvent.Subscribe([&] { ++hints; });
    // lamp is the sixth word; find the first five so it is the first unfound one.
    board->RestoreFoundWords({u"are", u"dog", u"sun", u"pen", u"trees"});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(board->OnLetterBonusClicked());
    }
    EXPECT_EQ(board->GetHintedPositions().size(), 3u);
    EXPECT_TRUE(Cell(4, 1).IsHinted());
    // The fourth hint reveals the last letter, so the word is found instead of standing fully
    // hinted, and its three hinted positions are cleared.
    EXPECT_TRUE(board->OnLetterBonusClicked());
    EXPECT_TRUE(Cell(4, 0).IsFound());
    EXPECT_TRUE(board->GetHintedPositions().empty());
    EXPECT_EQ(board->GetFoundWords().back(), u"lamp");
    // The hint that completes the word raises the event as well.
    EXPECT_EQ(hints, 4);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 0);
    // With no stock left the click is refused.
    EXPECT_FALSE(board->OnLetterBonusClicked());
    // The six other words are found, and nothing is offered as a hint although the pack word is
    // still open.
    EXPECT_FALSE(board->WordToHint().has_value());
}

TEST_F(GameGridTest, AWordHintFindsTheFirstUnfoundWordWithoutHintedLetters) {
    DataManager::SetWordBonusAmount(1);
    // Two letters of "are" are hinted, so the word hint passes over it and takes "dog", the next
    // word without hints.
    board->RestoreHints({LetterPosition(0, 0), LetterPosition(0, 1)});
    EXPECT_TRUE(board->OnWordBonusClicked());
    EXPECT_EQ(board->GetFoundWords(), (std::vector<std::u16string>{u"dog"}));
    // The single hint was spent above, so a second click is refused.
    EXPECT_FALSE(board->OnWordBonusClicked());
}

}  // namespace
}  // namespace glyphora
