/*
 * Runs the ad demo headless and watches it frame by frame. The fixture starts the game in demo
 * mode, gives the world a canvas and waits until the view has started. The test then advances
 * frames up to the end time of the script's plan, noting what became visible and in which order,
 * and compares those notes with the script afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/render/LayoutScaler.h"
#include "engine/text/Utf.h"
#include "game/addemo/AdDemoScript.h"
#include "game/addemo/VideoAdsGameView.h"
#include "game/addemo/VideoAdsHand.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"

namespace glyphora::test {
namespace {

// The ad demo through the real game (`--ad-demo`), headless, frame by frame: what a viewer of the
// video would see happen.
class AdDemoTest : public GameTest {
protected:
    void SetUp() override {
        options.adDemo = true;
        Start();
        // Positions are laid out for the reference size, so comparing the hand with the cells
        // needs no real window.
        LayoutScaler layout;
        layout.Update(LayoutScaler::REFERENCE_SIZE);
        game->GetWorld().SetCanvasRect(layout.CanvasRect());
        // A failed assertion here keeps the test body from running, which matters because the body
        // dereferences View() without a null check.
        ASSERT_TRUE(RunUntil([this] { return View() != nullptr && View()->Started(); }));
    }

    VideoAdsGameView* View() const {
        Node* canvas = game->GetWorld().Find("AdDemoCanvas");
        Node* screen = canvas != nullptr ? canvas->Find(VideoAdsGameView::VIEW_NAME) : nullptr;
        return screen != nullptr ? screen->GetBehaviour<VideoAdsGameView>() : nullptr;
    }
};

TEST_F(AdDemoTest, TheHandTracesEveryWordThenTheTitleComesLetterByLetterAndTheCallToActionLast) {
    VideoAdsGameView& view = *View();
    GameGrid& board = *view.grid.Get();
    const Node& hand = view.hand.Get()->GetNode();
    const std::vector<GameCellBase*> title = view.TitleCells();
    ASSERT_EQ(title.size(), AdDemoScript::Title().size());
    EXPECT_TRUE(game->IsFullyShown(VideoAdsGameView::VIEW_NAME));
    EXPECT_FALSE(view.playNowContainer.Get()->IsActiveSelf());

    std::size_t traced = 0;
    std::size_t handOffCell = 0;
    std::vector<std::u16string> found;
    std::vector<std::size_t> titleOrder;
    bool playNowBeforeTitle = false;
    bool titleBeforeBoardSolved = false;
    const double end = AdDemoScript::Plan({4, 6, 5, 3, 4, 3}).end;
    while (clock.GameTime() < end) {
        Frame();
        // Each cell joins the trace only while the fingertip is on it.
        const std::vector<GameCellBase*>& selection = board.SelectedCells();
        if (selection.size() > traced) {
            ++traced;
            if (!selection.back()->GetNode().WorldBounds().Contains(hand.WorldPosition())) {
                ++handOffCell;
            }
        }
        // Without this reset, a four-cell word traced after a six-cell one would not exceed the
        // count and would go unchecked.
        if (selection.empty()) {
            traced = 0;
        }
        if (board.GetFoundWords().size() > found.size()) {
            found.push_back(board.GetFoundWords().back());
        }
        // Notes a letter the first time it is both active and found. Indices are scanned upwards,
        // so letters that appear in the same frame are noted in title order.
        for (std::size_t i = 0; i < title.size(); ++i) {
            const bool shown = title[i]->GetNode().IsActiveSelf() && title[i]->IsFound();
            if (shown && std::find(titleOrder.begin(), titleOrder.end(), i) == titleOrder.end()) {
                titleOrder.push_back(i);
                // The found words were updated earlier in this frame, so a letter arriving
                // together with the last word is accepted.
                titleBeforeBoardSolved |= found.size() < AdDemoScript::TraceOrder().size();
            }
        }
        playNowBeforeTitle |= view.playNowContainer.Get()->IsActiveSelf() && titleOrder.size() < title.size();
    }

    std::vector<std::u16string> expected;
    const LevelData level = AdDemoScript::Level();
    for (const int index : AdDemoScript::TraceOrder()) {
        // TraceOrder holds indices into the level's words, so the expected list follows the hand
        // and not the level's own order.
        expected.push_back(level.Words()[static_cast<std::size_t>(index)].Word());
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(handOffCell, 0u);
    EXPECT_EQ(titleOrder, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(titleBeforeBoardSolved);
    EXPECT_FALSE(playNowBeforeTitle);
    EXPECT_TRUE(view.playNowContainer.Get()->IsActiveSelf());
    EXPECT_EQ(board.GridDimen(), 0) << "the board's cells are gone under the title";
    EXPECT_EQ(CountLog("HideGridCells"), 1);
}

}  // namespace
}  // namespace glyphora::test
