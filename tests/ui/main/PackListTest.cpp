/*
 * Checks the main screen's pack list, which shows 40 packs with only 15 tiles by binding tiles to
 * new packs as the list scrolls. A scroll position set by a test takes effect when the engine runs
 * frames; after that the tiles must agree with PacksDataManager, which ExpectTilesMatchPacks
 * compares field by field. Further tests cover tile states, locked packs, resetting a pack with
 * its saved level, the tilt and stacking at the edges, the tutorials on showing, and the tile
 * buttons. Tests that need a certain tile ask TileOf, which finds one only for a pack currently
 * bound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/model/LevelState.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "platform/store/StoreTestSupport.h"
#include "ui/main/MainScreenTestSupport.h"
#include "ui/main/ResetPackProgressConfirmDialog.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora::test {
namespace {

// Adds the check of the whole list against the catalogue and a scroll in small steps that repeats
// this check after every frame.
class PackListTest : public MainScreenTest {
protected:
    // Integer division cuts the fraction off, so 1 of 3 levels gives 100 / 3 = 33. The pack needs
    // at least one level, which the fixture's 3 to 6 ensure.
    static std::string Percent(int k) {
        const PackData& pack = PacksDataManager::Instance().Packs()[static_cast<size_t>(k)];
        return std::to_string(pack.CurrentLevel * 100 / pack.LevelsAmount) + "% complete";
    }

    // Every kept tile shows the pack of its place, at that pack's place, and every pack that reaches
    // into the viewport has a tile.
    void ExpectTilesMatchPacks(const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<PackTile*> tiles = List().PackTiles();
        // Fatal, because the checks below count on 15 tiles in a row starting from the top index.
        ASSERT_EQ(tiles.size(), 15u);
        // Counts the tile objects under the list's node, so a tile that was dropped from the list
        // but left alive is found too.
        EXPECT_EQ(LiveTileObjects(), 15);
        const int topIndex = List().TopTileIndex();
        const Rect content = List().GetNode().LocalRect();
        for (size_t i = 0; i < tiles.size(); ++i) {
            const PackTile& tile = *tiles[i];
            // The tiles come in list order: the first shows the pack at the top index and each
            // next one the pack after it.
            const int k = topIndex + static_cast<int>(i);
            const PackData& pack = PacksDataManager::Instance().Packs()[static_cast<size_t>(k)];
            // Stops at the first wrong pack, since all the texts below would then differ as well
            // and bury the cause.
            ASSERT_EQ(tile.m_packNumber, k);
            EXPECT_EQ(tile.PackId(), pack.Id);
            EXPECT_EQ(tile.number->text, std::to_string(k + 1));
            EXPECT_EQ(tile.title->text, pack.Title);
            EXPECT_EQ(tile.description->text, pack.Description);
            EXPECT_FLOAT_EQ(tile.progressor->Value(), PackTile::ProgressOf(pack));
            EXPECT_EQ(tile.progressText->text, Percent(k));
            const Rect rect = tile.GetNode().LocalRect();
            // TileOffset(k) is the distance from the top of the content down to the tile's bottom
            // edge, hence y plus height.
            EXPECT_NEAR(rect.y + rect.height - content.y, List().TileOffset(k), 0.01f);
        }
        const float offset = Scroll().ScrollOffset();
        const float viewport = Scroll().ViewportHeight();
        for (int k = 0; k < PACKS; ++k) {
            const float bottom = List().TileOffset(k);
            // The tile spans from bottom - TileHeight() to bottom, and it counts as showing only
            // if it overlaps the viewport; merely touching an edge is not enough.
            if (bottom > offset && bottom - List().TileHeight() < offset + viewport) {
                EXPECT_GE(k, topIndex) << "pack " << k << " shows without a tile";
                EXPECT_LT(k, topIndex + 15) << "pack " << k << " shows without a tile";
            }
        }
    }

    // Moves the list by `step` units a frame until it reaches `target` (0 top, 1 bottom).
    void ScrollTo(float targetOffset, float step) {
        // The frame limit turns a list that stops moving into a failure and not an endless loop.
        for (int frame = 0; frame < 1000; ++frame) {
            // Offsets are in list units from the top, so the far end is the content height less
            // the viewport height.
            const float offset = Scroll().ScrollOffset();
            if (std::fabs(offset - targetOffset) < 0.5f) {
                return;
            }
            // Clamping shortens the last step to what is left, so the scroll lands on the target
            // in either direction and does not swing around it.
            const float next = offset + std::clamp(targetOffset - offset, -step, step);
            const float range = Scroll().ContentHeight() - Scroll().ViewportHeight();
            // The normalized position runs the other way from the offset: 1 is the top and 0 the
            // bottom, so an offset of a quarter of the range gives 0.75.
            Scroll().SetNormalizedPosition(1.0f - next / range);
            engine.RunFrame();
            ExpectTilesMatchPacks("scrolled to " + std::to_string(next));
            // An ASSERT in the helper returns from the helper only. Without this check the loop
            // would go on and repeat the failure on every frame.
            if (HasFatalFailure()) {
                return;
            }
        }
        FAIL() << "the list never reached " << targetOffset;
    }
};

TEST_F(PackListTest, FortyPacksKeepFifteenTilesThatMatchTheirPacksFromTopToBottomAndBack) {
    ShowMain();
    ExpectTilesMatchPacks("shown");
    EXPECT_EQ(List().TopTileIndex(), 0);
    const float bottom = Scroll().ContentHeight() - Scroll().ViewportHeight();
    ScrollTo(bottom, 70.0f);
    // The window of tiles stops at 40 - 15 = 25, where the last tile shows pack 39; a higher index
    // would reach past the catalogue.
    EXPECT_EQ(List().TopTileIndex(), PACKS - 15);
    ScrollTo(0.0f, 70.0f);
    EXPECT_EQ(List().TopTileIndex(), 0);
}

TEST_F(PackListTest, AJumpAcrossTheListIsCaughtUpWithinTwoFrames) {
    ShowMain();
    Scroll().SetNormalizedPosition(0.0f);
    // The jump passes far more packs than there are tiles, so moving one tile per frame would not
    // catch up in two frames.
    engine.RunFrames(2);
    ExpectTilesMatchPacks("after the jump to the bottom");
    Scroll().SetNormalizedPosition(0.5f);
    engine.RunFrames(2);
    ExpectTilesMatchPacks("after the jump to the middle");
}

TEST_F(PackListTest, ShowingTheMainScreenAgainReusesTheSameTiles) {
    ShowMain();
    std::vector<PackTile*> first = List().PackTiles();
    for (int i = 0; i < 4; ++i) {
        ShowMain(i % 2 == 0);
    }
    std::vector<PackTile*> after = List().PackTiles();
    // Sorted because only the identity of the tiles matters: showings that snap scroll the list,
    // and reuse may change which tile comes first.
    std::sort(first.begin(), first.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, first);
    ExpectTilesMatchPacks("after five showings");
}

TEST_F(PackListTest, SnappingScrollsToTheLastUnlockedPackAfterTheFrame) {
    ShowMain();
    MainDialog::Show(true);
    // Right after Show the list is still at the top; the snap comes with the frames that follow.
    EXPECT_EQ(Scroll().NormalizedPosition(), 1.0f);
    engine.RunFrames(3);
    // Three packs above the last unlocked one (pack 10 of 40) lead the view.
    const float a = (COMPLETED - 3) / static_cast<float>(PACKS);
    // Here a = 7 / 40 = 0.175, and p adds 95% of the same share of the viewport. If the content
    // were ten times as high as the viewport, p would be 0.175 + 0.1 × 0.175 × 0.95 = 0.1916 and
    // the position 0.8084.
    const float p = a + Scroll().ViewportHeight() / Scroll().ContentHeight() * a * 0.95f;
    EXPECT_NEAR(Scroll().NormalizedPosition(), 1.0f - p, 1e-4f);
    ExpectTilesMatchPacks("snapped");
    EXPECT_GT(List().TopTileIndex(), 0);
}

TEST_F(PackListTest, TilesShowTheStateAndProgressOfTheirPack) {
    struct Case {
        int levels;
        int finished;
        bool unlocked;
        PackTile::State state;
        float progress;
        const char* text;
    };
    // Percentages are cut, not rounded: 2 of 3 gives 66 and 1 of 8 gives 12 from 12.5. A pack
    // without levels counts as completed with full progress, so nothing is divided by zero.
    const Case cases[] = {
        {3, 2, true, PackTile::State::Unlocked, 2.0f / 3.0f, "66% complete"},
        {3, 3, true, PackTile::State::Completed, 1.0f, "100% complete"},
        {3, 0, false, PackTile::State::Locked, 0.0f, "0% complete"},
        {8, 1, true, PackTile::State::Unlocked, 0.125f, "12% complete"},
        {0, 0, true, PackTile::State::Completed, 1.0f, "100% complete"},
    };
    ShowMain();
    // One tile goes through all the cases, so each state must also switch off what the state
    // before it had switched on.
    PackTile& tile = *List().PackTiles().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.finished) + " of " + std::to_string(c.levels));
        PackData pack;
        pack.Id = "p";
        pack.LevelsAmount = c.levels;
        pack.CurrentLevel = c.finished;
        pack.IsUnlocked = c.unlocked;
        // The tile shows the data it is handed; a pack with the id "p" is not in the catalogue at
        // all.
        tile.ApplyPackInfo(4, pack);
        EXPECT_EQ(tile.CurrentState(), c.state);
        EXPECT_NEAR(tile.progressor->Value(), c.progress, 1e-6f);
        EXPECT_EQ(tile.progressText->text, c.text);
        // Exactly one of the three containers may be active for any state.
        EXPECT_EQ(tile.m_lockedUIObjectsContainer->IsActiveSelf(), c.state == PackTile::State::Locked);
        EXPECT_EQ(tile.m_unlockedUIObjectsContainer->IsActiveSelf(), c.state == PackTile::State::Unlocked);
        EXPECT_EQ(tile.m_completedUIObjectsContainer->IsActiveSelf(), c.state == PackTile::State::Completed);
    }
}

TEST_F(PackListTest, PlayOnALockedPackExplainsWhyInsteadOfOpeningTheGame) {
    ShowMain();
    int presses = 0;
    // The fixture finishes packs 0 to 9 and opens pack 10, so pack 11 is the first locked one. It
    // is among the 15 tiles present at the top of the list.
    PackTile& locked = *TileOf(COMPLETED + 1);
    const Subscription pressed = locked.OnPlayClickedEvent.Subscribe([&] { ++presses; });
    ASSERT_EQ(locked.CurrentState(), PackTile::State::Locked);
    locked.OnPlayClick();
    EXPECT_TRUE(gamesOpened.empty());
    ASSERT_NE(MessageDialog::Instance(), nullptr);
    EXPECT_FALSE(MessageDialog::Instance()->IsNotVisible());
    EXPECT_EQ(MessageDialog::Instance()->title->text, "Pack locked");
    EXPECT_EQ(MessageDialog::Instance()->message->text, "Finish the pack before it.");
    // The click event is raised for a locked pack too, so a listener cannot take it to mean that a
    // game opens.
    EXPECT_EQ(presses, 1);

    engine.RunFrames(SHOW_FRAMES);
    MessageDialog::Instance()->Ok();
    engine.RunFrames(HIDE_FRAMES);
    TileOf(COMPLETED)->OnPlayClick();
    // The fixture's hook adds " cleared" when openGame is called with preClear set, so this checks
    // the flag along with the pack.
    EXPECT_EQ(gamesOpened, std::vector<std::string>{PackId(COMPLETED) + " cleared"});
}

TEST_F(PackListTest, ResettingACompletedPackStartsItAgainAndKeepsLaterPacksOpen) {
    const std::vector<LetterPosition> top = {{0, 0}, {0, 1}};
    const std::vector<LetterPosition> bottom = {{1, 1}, {1, 0}};
    // A saved level is put beside the progress, because a reset has to remove both and a refusal
    // has to keep both.
    DataManager::SaveLevelState(
        PackId(2), LevelState(LevelData(2, {LevelWord(u"ab", top), LevelWord(u"dc", bottom)}, u"", nullptr),
                              {u"ab"}, {}, std::vector<std::u16string>{}));
    ASSERT_TRUE(DataManager::LoadLevelState(PackId(2)).has_value());
    ShowMain();
    PackTile& tile = *TileOf(2);
    ASSERT_EQ(tile.CurrentState(), PackTile::State::Completed);

    tile.OnResetClick();
    ASSERT_NE(ResetPackProgressConfirmDialog::Instance(), nullptr);
    engine.RunFrames(SHOW_FRAMES);
    // Refusing comes first: the progress must still be LevelsOf(2) = 3 + 2 = 5, and the question
    // must be ready to be asked again.
    ResetPackProgressConfirmDialog::Instance()->No();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_EQ(PacksDataManager::GetPackProgress(PackId(2)), LevelsOf(2));
    EXPECT_TRUE(DataManager::LoadLevelState(PackId(2)).has_value());

    tile.OnResetClick();
    engine.RunFrames(SHOW_FRAMES);
    ResetPackProgressConfirmDialog::Instance()->Yes();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_EQ(PacksDataManager::GetPackProgress(PackId(2)), 0);
    EXPECT_FALSE(DataManager::LoadLevelState(PackId(2)).has_value());
    // Checked before the main screen is shown again, so the tile has to refresh itself once the
    // reset is confirmed.
    EXPECT_EQ(tile.CurrentState(), PackTile::State::Unlocked);
    EXPECT_EQ(tile.progressText->text, "0% complete");
    EXPECT_FLOAT_EQ(tile.progressor->Value(), 0.0f);

    ShowMain();
    EXPECT_EQ(TileOf(2)->CurrentState(), PackTile::State::Unlocked);
    // Pack 2 is back at zero, yet the packs after it stay open: unlocking is not worked out anew
    // from the pack before.
    EXPECT_EQ(TileOf(3)->CurrentState(), PackTile::State::Completed);
    EXPECT_EQ(TileOf(COMPLETED)->CurrentState(), PackTile::State::Unlocked);
}

TEST_F(PackListTest, AKillAsAPackIsResetFindsItsProgressAndItsSavedLevelAsTheyWereOrBothReset) {
    // Declared first and so destroyed last, after the stores whose files lie in it.
    const testing::TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "preferences.sqlite";
    const std::unique_ptr<PreferenceStore> file = PreferenceStore::OpenFile(path);
    // A store in a real file takes the place of the fixture's, since the test copies that file.
    // The catalogue is then loaded again and the progress written anew, so that both belong to
    // this store.
    DataManager::Configure({*file, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
    PacksDataManager::Configure(*file, playerAnalytics);
    PacksDataManager::LoadCatalogue("en", Catalogue().dump());
    PacksDataManager::SetPackProgress(PackId(0), 2, true);
    const std::vector<LetterPosition> top = {{0, 0}, {0, 1}};
    const std::vector<LetterPosition> bottom = {{1, 1}, {1, 0}};
    DataManager::SaveLevelState(
        PackId(0), LevelState(LevelData(2, {LevelWord(u"ab", top), LevelWord(u"dc", bottom)}, u"", nullptr),
                              {u"ab"}, {}, std::vector<std::u16string>{}));
    ShowMain();
    // The progress event comes right after the reset progress is written.
    std::unique_ptr<PreferenceStore> killed;
    // Subscribed only now, so that the progress set above does not trigger the copy. Just the
    // first event counts, as a later one would replace the state at the moment of interest.
    const Subscription kill = PacksDataManager::OnPackProgressChanged.Subscribe([&] {
        if (!killed) {
            killed = PreferenceStore::OpenFile(testing::CopyAsKilled(path, folder.Path() / "killed"));
        }
    });
    TileOf(0)->OnResetClick();
    engine.RunFrames(SHOW_FRAMES);
    ResetPackProgressConfirmDialog::Instance()->Yes();
    // In the store that lives on, the reset is complete: the progress is zero and the saved level
    // gone.
    EXPECT_EQ(PacksDataManager::GetPackProgress(PackId(0)), 0);
    EXPECT_FALSE(DataManager::LoadLevelState(PackId(0)).has_value());

    ASSERT_NE(killed, nullptr);
    ASSERT_FALSE(killed->Path().empty());
    // Points the managers at the copy and loads the catalogue again, as a new start after the kill
    // would.
    DataManager::Configure({*killed, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
    PacksDataManager::Configure(*killed, playerAnalytics);
    PacksDataManager::LoadCatalogue("en", Catalogue().dump());
    // The copy was made while the event was being handled and still holds both old values. Had one
    // of the two changes reached the file by itself, the pack would come back with progress and
    // saved level that do not match.
    EXPECT_EQ(PacksDataManager::GetPackProgress(PackId(0)), 2);
    EXPECT_TRUE(DataManager::LoadLevelState(PackId(0)).has_value());
    // The two stores are local and end with this test, while the managers are static, so they go
    // back to the fixture's store first.
    DataManager::Configure({*store, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
    PacksDataManager::Configure(*store, playerAnalytics);
}

TEST_F(PackListTest, AnAnswerAfterTheTileMovedOnResetsThePackThatWasAsked) {
    ShowMain();
    PackTile& tile = *TileOf(2);
    tile.OnResetClick();
    engine.RunFrames(SHOW_FRAMES);
    // Binds the tile to pack 5 while the question about pack 2 is still open, as scrolling would.
    tile.ApplyPackInfo(5, PacksDataManager::Instance().Packs()[5]);
    ResetPackProgressConfirmDialog::Instance()->Yes();
    // The answer belongs to the pack that was asked about, not to the one the tile shows by then.
    EXPECT_EQ(PacksDataManager::GetPackProgress(PackId(2)), 0);
    EXPECT_EQ(PacksDataManager::GetPackProgress(PackId(5)), LevelsOf(5));
    // The tile must not be repainted with the reset pack either: it keeps showing pack 5, which is
    // completed.
    EXPECT_EQ(tile.CurrentState(), PackTile::State::Completed);
}

TEST_F(PackListTest, TilesTiltAwayAtTheTopAndStackUpBelowTheBottom) {
    ShowMain();
    // Pack 4's bottom edge at the view's top edge: far enough out to be fully faded and turned.
    const float range = Scroll().ContentHeight() - Scroll().ViewportHeight();
    // Makes the scroll offset equal to the bottom edge of pack 4, so the tile has just left the
    // view at the top.
    Scroll().SetNormalizedPosition(1.0f - List().TileOffset(4) / range);
    engine.RunFrames(2);
    const PackTile& leaving = *TileOf(4);
    EXPECT_NEAR(leaving.PositionInView().y, 0.0f, 0.01f);
    EXPECT_EQ(leaving.GetNode().Transform().alpha, 0.0f);
    EXPECT_GT(leaving.container->Transform().rotationX, 60.0f);

    // A tile well inside the view is untouched.
    const PackTile& inside = *TileOf(5);
    EXPECT_EQ(inside.GetNode().Transform().alpha, 1.0f);
    EXPECT_EQ(inside.container->Transform().scale.x, 1.0f);
    EXPECT_EQ(inside.container->Transform().rotationX, 0.0f);

    // Tiles below the view are held near its bottom, each a little smaller than the one above it.
    const PackTile& below = *TileOf(8);
    const PackTile& further = *TileOf(9);
    // Compares neighbours and not fixed sizes, so the stacking may be tuned as long as the order
    // holds.
    EXPECT_LT(further.container->Transform().scale.x, below.container->Transform().scale.x);
    EXPECT_LT(below.container->Transform().scale.x, 1.0f);
    // The negative offset lifts the container towards the view, while the tile's node keeps its
    // place in the list.
    EXPECT_LT(below.container->Transform().anchoredPosition.y, 0.0f);
}

}  // namespace
}  // namespace glyphora::test

namespace glyphora::test {
namespace {

// Replaces the tutorial hooks and keeps what they receive, so a test decides when the tutorial
// ends.
class MainScreenShowingTest : public MainScreenTest {
protected:
    void InstallTutorials(bool firstDue, bool mainDue) {
        // Starts from the hooks already installed, so the fixture's openGame stays in place and
        // gamesOpened is still filled.
        MainScreenHooks hooks = MainScreenHooks::Get();
        hooks.firstTutorialDue = [firstDue] { return firstDue; };
        hooks.mainScreenTutorialDue = [mainDue] { return mainDue; };
        hooks.showMainScreenTutorial = [this](PackTile& tile, std::function<void()> onComplete) {
            tutorialTile = tile.PackId();
            tutorialDone = std::move(onComplete);
        };
        MainScreenHooks::Install(std::move(hooks));
    }

    // Stays empty as long as no tutorial has been shown, which the first tutorial's test relies
    // on.
    std::string tutorialTile;
    std::function<void()> tutorialDone;
};

TEST_F(MainScreenShowingTest, TheMainScreenTutorialPointsAtTheLastUnlockedPackAndHoldsTheListMeanwhile) {
    InstallTutorials(false, true);
    DataManager::SetNeedShowRateDialog(true);
    ShowMain();
    EXPECT_EQ(tutorialTile, PackId(COMPLETED));
    // The list must not scroll away under the tutorial. Only the completion callback, held back
    // until the call below, releases it.
    EXPECT_FALSE(Scroll().vertical);
    EXPECT_TRUE(DataManager::NeedShowRateDialog()) << "no rating offer over the tutorial";
    ASSERT_TRUE(tutorialDone);
    tutorialDone();
    EXPECT_TRUE(Scroll().vertical);
}

TEST_F(MainScreenShowingTest, TheFirstTutorialOpensTheFirstPackAtOnce) {
    // Both tutorials are due, and the first one wins: the game opens and the main screen's
    // tutorial is not shown.
    InstallTutorials(true, true);
    ShowMain();
    EXPECT_EQ(gamesOpened, std::vector<std::string>{PackId(0) + " cleared"});
    EXPECT_TRUE(tutorialTile.empty());
}

TEST_F(MainScreenShowingTest, WithNoTutorialDueTheRatingIsOfferedOnce) {
    InstallTutorials(false, false);
    DataManager::SetNeedShowRateDialog(true);
    ShowMain();
    // Showing the offer also clears the request, so the next showing of the main screen does not
    // repeat it.
    EXPECT_EQ(ReportsOf("RatePopup"), 1);
    EXPECT_FALSE(DataManager::NeedShowRateDialog());
}

}  // namespace
}  // namespace glyphora::test

namespace glyphora::test {
namespace {

using TileButtonsTest = MainScreenTest;

// Presses the button at `path` below the tile's node, as a tap would end.
void Press(const PackTile& tile, std::string_view path) {
    const Node* node = tile.GetNode().Find(path);
    ASSERT_NE(node, nullptr) << path;
    ASSERT_NE(node->GetBehaviour<Button>(), nullptr) << path;
    // Raising onClick goes past touch handling and its blocking, which is why the test below can
    // press without waiting for a popup to finish showing.
    node->GetBehaviour<Button>()->onClick.Raise();
}

TEST_F(TileButtonsTest, EachButtonOfATileDoesItsOwnAction) {
    ShowMain();
    const PackTile& completed = *TileOf(0);
    Press(completed, "Body/Completed/Footer/Fact");
    EXPECT_EQ(popups.LastShown()->Name(), "SimpleSecretPopup");
    // Taken down before the next press, so that each button starts without the popup of the one
    // before.
    popups.Hide("SimpleSecretPopup", true);
    Press(completed, "Body/Completed/Footer/Reset");
    EXPECT_EQ(popups.LastShown()->Name(), "ResetPackConfirmPopup");
    popups.Hide("ResetPackConfirmPopup", true);
    Press(completed, "Body/Completed/Footer/Share");
    ASSERT_EQ(chooser.shared.size(), 1u);
    // A result of 0 from rfind at position 0 means that the text starts this way. Only the
    // filled-in fact is checked, not what follows "Play:".
    EXPECT_EQ(chooser.shared[0].second.rfind("Fact: Fact number 0", 0), 0u);

    Press(*TileOf(COMPLETED), "Body/Unlocked/Footer/Play");
    EXPECT_EQ(gamesOpened, std::vector<std::string>{PackId(COMPLETED) + " cleared"});
    Press(*TileOf(COMPLETED + 1), "Body/Locked/Footer/Play");
    EXPECT_EQ(popups.LastShown()->Name(), "MessagePopup");
    // Still the one game from the unlocked pack, so the press on the locked one opened a message
    // and nothing else.
    EXPECT_EQ(gamesOpened.size(), 1u);
}

}  // namespace
}  // namespace glyphora::test
