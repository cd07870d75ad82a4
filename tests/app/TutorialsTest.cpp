/*
 * Plays the three in-game tutorials end to end in the running game and checks what a player sees,
 * what is stored and what analytics hears. The fixture finds the live tutorial objects through the
 * current dialog or canvas, sends taps as pointer events, and reads results back from the
 * preference store and the recorded analytics events. A test prepares stored preferences and
 * remote config first, then starts the main screen, since the opening of the game is what reads
 * them. After that it alternates between waiting for a state and tapping, because the tutorials
 * advance over frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/board/WordColorFactory.h"
#include "game/screen/EndGameDialog.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/MainScreenTutorial.h"
#include "game/tutorials/TutorialHand.h"
#include "platform/analytics/PrimaryAnalyticsBackend.h"

namespace glyphora::test {
namespace {

// The tutorials in the real game, every tap through the pointer as a player's would come.
class TutorialsTest : public PlayTest {
protected:
    // A null tutorial counts as not showing, so waits can poll before the object exists. The check
    // covers the whole hierarchy: an active tutorial under an inactive parent is hidden too.
    static bool Showing(const Behaviour* tutorial) {
        return tutorial != nullptr && tutorial->GetNode().IsActiveInHierarchy();
    }
    // Looked up through the dialog on each call and dereferenced without a check, so a GameDialog
    // has to exist first; OpenFirstPack waits for that. The same holds for Hints.
    FirstTutorial* First() const { return GameDialog::Instance()->tutorial.Get(); }
    BonusTutorial* Hints() const { return GameDialog::Instance()->bonusTutorial.Get(); }
    // Gives null while there is no MainCanvas, which Showing reads as hidden.
    MainScreenTutorial* MainTutorial() const {
        const Node* canvas = game->GetWorld().Find("MainCanvas");
        return canvas != nullptr ? canvas->GetBehaviourInChildren<MainScreenTutorial>(true) : nullptr;
    }
    // A tap low on an overlay, clear of its texts and of what it points at.
    void TapOverlay(const Behaviour& tutorial) {
        // World y grows downwards here: with y 0 and height 1000 the tap lands at 850.
        const Rect bounds = tutorial.GetNode().WorldBounds();
        const Vec2 at{bounds.Center().x, bounds.y + bounds.height * 0.85f};
        // Press and release are pushed with a frame between them, so the game handles them as two
        // separate steps of one tap.
        game->Input().Push({InputEventType::PointerDown, at, {}});
        Frame();
        game->Input().Push({InputEventType::PointerUp, at, {}});
        Frame();
    }
    // For checks that something does not happen: there is no condition to wait for, so the game is
    // given a fixed time in which it could go wrong.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    // A key that was not written reads as 0, so 0 means the tutorial has not been marked as shown.
    int Flag(std::string_view key) const { return game->Store().GetInt(key, 0); }
    // Collects the first parameter of each tutorial-complete event, in the order recorded. Events
    // without parameters are skipped, and std::get throws if that first value is not a string.
    std::vector<std::string> CompletedTutorials() const {
        std::vector<std::string> names;
        for (const auto& event : primary->events) {
            if (event.name == PrimaryAnalyticsNames::EVENT_TUTORIAL_COMPLETE && !event.parameters.empty()) {
                names.push_back(std::get<std::string>(event.parameters.front().value));
            }
        }
        return names;
    }
    // Has to return void because the ASSERT macros leave the function with a plain return.
    void OpenFirstPack() {
        PackTile* tile = FirstPackTile();
        ASSERT_NE(tile, nullptr);
        Click(tile->playButton->GetNode());
        ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GameDialog::VIEW_NAME); }));
    }
};

TEST_F(TutorialsTest, AFreshPlayerSeesTheFirstTutorialTracingWordsTwoOneThreeThenTheHintTutorialOnce) {
    StartOnMainScreen();
    OpenFirstPack();
    ASSERT_TRUE(Showing(First()));
    // The loops over the demonstration board below rely on this size of 3 by 3.
    ASSERT_EQ(GameDialog::Instance()->levelData->GridDimen(), 3);
    EXPECT_EQ(Flag(FirstTutorial::FLAG_KEY), 0);

    // The hand finds the demonstration board's letters one by one; their order and colours are kept.
    GameGrid* demo = First()->tutorialGameGrid.Get();
    ASSERT_NE(demo, nullptr);
    const std::vector<Color>& colors = WordColorFactory::Instance()->Colors();
    std::vector<std::pair<int32_t, int32_t>> order;
    std::vector<Color> faces;
    bool tappedEarly = false;
    // The predicate also does the recording. Each evaluation scans the board and notes the newly
    // found cells, so two letters found between evaluations would be listed by x and then y, not
    // by the time they were found.
    ASSERT_TRUE(RunUntil([&] {
        for (int32_t x = 0; x < 3; ++x) {
            for (int32_t y = 0; y < 3; ++y) {
                const GameCellBase* cell = demo->CellAt(x, y);
                const std::pair<int32_t, int32_t> at{x, y};
                // A found cell stays found, so the search keeps it from being listed again; its
                // colour is taken the first time it is seen.
                if (cell != nullptr && cell->IsFound() &&
                    std::find(order.begin(), order.end(), at) == order.end()) {
                    order.push_back(at);
                    faces.push_back(cell->foregroundObject.Get()->color);
                }
            }
        }
        // Four letters is one past the first word, with the trace still running. The size stays at
        // 4 over several evaluations, hence the flag that limits this to one tap.
        if (order.size() == 4 && !tappedEarly) {
            // Mid-way, a tap does nothing.
            tappedEarly = true;
            TapOverlay(*First());
        }
        return First()->_isComplete;
    }));
    // Starts at the centre and then follows the rim, three cells to a word.
    const std::vector<std::pair<int32_t, int32_t>> expected{{1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0},
                                                            {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(order, expected);
    ASSERT_EQ(faces.size(), 9u);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Integer division gives the letters of one word the same colour: letters 0 to 2 use index
        // 17, 3 to 5 use 18 and 6 to 8 use 19, wrapped to the size of the palette.
        EXPECT_EQ(faces[i], colors[(17 + i / 3) % colors.size()]) << "letter " << i;
    }
    EXPECT_TRUE(Showing(First()));
    // The demonstration board is centred over the level's own, so none of its cells shows around it.
    const GameGrid* level = GameDialog::Instance()->GetNode().GetBehaviourInChildren<GameGrid>();
    ASSERT_NE(level, nullptr);
    // Without this, a lookup that returned the demonstration board would compare its position with
    // itself.
    ASSERT_NE(level, demo);
    const GameCellBase* topLeft = level->CellAt(0, 0);
    const GameCellBase* bottomRight = level->CellAt(2, 2);
    ASSERT_TRUE(topLeft != nullptr && bottomRight != nullptr);
    const Rect first = topLeft->GetNode().WorldBounds();
    const Rect last = bottomRight->GetNode().WorldBounds();
    // Centre of the span from the first cell's near edge to the last cell's far edge. With first.x
    // 10, last.x 210 and width 100 the span is 10 to 310, so x is 160.
    const Vec2 cells{(first.x + last.x + last.width) * 0.5f, (first.y + last.y + last.height) * 0.5f};
    const Vec2 cover = First()->tutorialContainer.Get()->WorldBounds().Center();
    EXPECT_NEAR(cover.x, cells.x, 1.0f);
    EXPECT_NEAR(cover.y, cells.y, 1.0f);

    TapOverlay(*First());
    ASSERT_TRUE(RunUntil([this] { return !Showing(First()); }));
    // The flag was still 0 while the tutorial showed, so this one is stored between its opening
    // and its dismissal.
    EXPECT_EQ(Flag(FirstTutorial::FLAG_KEY), 1);
    EXPECT_EQ(CompletedTutorials(), std::vector<std::string>{"first"});
    // The tutorial level's own board opens to the hint tutorial only once it was played.
    EXPECT_FALSE(Showing(Hints()));

    TraceEveryWord();
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(EndGameDialog::POPUP_NAME); }));
    Click(*PopupButton(EndGameDialog::POPUP_NAME, "Next"));
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GameDialog::VIEW_NAME) && Showing(Hints()); }));
    // Unlike the first tutorial, this one has its flag stored while it is still on screen.
    EXPECT_EQ(Flag(BonusTutorial::FLAG_KEY), 1);
    EXPECT_FALSE(Showing(First()));

    // The copies of the hint buttons show above the dim and take no presses; the hand goes from the
    // letter hint to the word hint at the first tap, and away at the second.
    ASSERT_TRUE(
        RunUntil([this] { return Hints()->CurrentState() == BonusTutorial::State::FirstStepCompleted; }));
    for (const Ref<Node>* clone : {&Hints()->_bonusLetterClone, &Hints()->_bonusWordClone}) {
        ASSERT_NE(clone->Get(), nullptr);
        EXPECT_FALSE(clone->Get()->GetBehaviour<Button>()->interactable);
    }
    // Each tap is sent after the step before it has reported completion, since a tap during a step
    // need not advance the tutorial.
    TapOverlay(*Hints());
    ASSERT_TRUE(
        RunUntil([this] { return Hints()->CurrentState() == BonusTutorial::State::SecondStepCompleted; }));
    TapOverlay(*Hints());
    ASSERT_TRUE(RunUntil([this] { return !Showing(Hints()); }));
    EXPECT_EQ(Hints()->CurrentState(), BonusTutorial::State::Finished);
    EXPECT_EQ(CompletedTutorials(), (std::vector<std::string>{"first", "bonus"}));

    // Later levels open without either.
    GameDialog::Show(GameDialog::Instance()->packId, true);
    // Sixty frames leave a wrongly started tutorial time to appear before the two checks.
    RunFrames(60);
    EXPECT_FALSE(Showing(Hints()));
    EXPECT_FALSE(Showing(First()));
    EXPECT_EQ(crashes->exceptions.size(), 0u);
}

TEST_F(TutorialsTest, TheMainScreenTutorialWithOnlyTheFirstPackOpenWaitsForItsPlayButton) {
    // Has to be set before the start, which is when the game takes its remote config.
    remoteSource = RemoteSource(R"({"need_show_main_screen_tutorial_on_first_start": true})");
    StartOnMainScreen();
    ASSERT_TRUE(RunUntil([this] { return Showing(MainTutorial()); }));
    MainScreenTutorial* tutorial = MainTutorial();
    PackTile* tile = FirstPackTile();
    ASSERT_EQ(tutorial->_packTile.Get(), tile);
    EXPECT_EQ(Flag(MainScreenTutorial::FLAG_KEY), 1);
    // Lifts the tile over the overlay so that its play button can be pressed, while the list is
    // kept from scrolling away beneath it. Both are undone once the tutorial closes, as checked at
    // the end.
    EXPECT_EQ(tile->GetNode().DrawLayer(), PackTile::PRIORITIZED_DRAW_LAYER);
    EXPECT_FALSE(MainDialog::Instance()->scrollRect->vertical);

    // The overlay itself does not let the player by.
    RunFrames(30);
    TapOverlay(*tutorial);
    RunFrames(60);
    EXPECT_TRUE(Showing(tutorial));
    EXPECT_TRUE(game->IsFullyShown(MainDialog::VIEW_NAME));
    // The hand has come to rest on the play button where the list left it, right of its caption.
    const Vec2 tip =
        tutorial->GetNode().GetBehaviourInChildren<TutorialHand>(true)->GetNode().WorldPosition();
    const Rect button = tile->playButton->GetNode().WorldBounds();
    EXPECT_TRUE(button.Contains(tip)) << tip.x << " " << tip.y;
    // With a button from x 200 to 400 the centre is 300, so the tip has to be beyond 350, in the
    // right-hand quarter.
    EXPECT_GT(tip.x, button.Center().x + button.width * 0.25f);

    // The highlighted play button does, and opens the pack.
    Click(tile->playButton->GetNode());
    ASSERT_TRUE(RunUntil([&] { return !Showing(tutorial) && game->IsFullyShown(GameDialog::VIEW_NAME); }));
    EXPECT_EQ(tile->GetNode().DrawLayer(), 0);
    EXPECT_TRUE(MainDialog::Instance()->scrollRect->vertical);
    EXPECT_EQ(CompletedTutorials(), std::vector<std::string>{"main"});
    // Entering the pack this way still leads into the first tutorial, as its own flag is not set
    // yet.
    EXPECT_TRUE(Showing(First()));
}

TEST_F(TutorialsTest, WithASecondPackOpenATapOnTheMainScreenTutorialDismissesItWithoutOpeningAPack) {
    // Pack ids are joined with a bar. Two open packs change both the tile the tutorial points at
    // and the way it is dismissed.
    SeedStore([](PreferenceStore& store) { store.SetString("UNLOCKED_PACKS_en", "animals|home"); });
    remoteSource = RemoteSource(R"({"need_show_main_screen_tutorial_on_first_start": true})");
    StartOnMainScreen();
    ASSERT_TRUE(RunUntil([this] { return Showing(MainTutorial()); }));
    MainScreenTutorial* tutorial = MainTutorial();
    const PackTile* tile = tutorial->_packTile.Get();
    ASSERT_NE(tile, nullptr);
    // The tutorial picks the second id of the stored list, not the first tile as it does with one
    // open pack.
    EXPECT_EQ(tile->PackId(), "home");
    RunFrames(30);

    TapOverlay(*tutorial);
    // Here the overlay itself takes the tap and closes, where with a single open pack the same tap
    // leaves it showing.
    ASSERT_TRUE(RunUntil([&] { return !Showing(tutorial); }));
    EXPECT_TRUE(game->IsFullyShown(MainDialog::VIEW_NAME));
    EXPECT_TRUE(MainDialog::Instance()->scrollRect->vertical);
    EXPECT_EQ(tile->GetNode().DrawLayer(), 0);
    EXPECT_EQ(CompletedTutorials(), std::vector<std::string>{"main"});
}

}  // namespace
}  // namespace glyphora::test
