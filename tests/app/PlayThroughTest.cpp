#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/input/InputEvent.h"
#include "engine/render/LayoutScaler.h"
#include "engine/ui/Button.h"
#include "game/board/GameGrid.h"
#include "game/screen/GameDialog.h"
#include "ui/main/MainDialog.h"
#include "ui/main/PackTile.h"
#include "ui/main/PackTilesList.h"

namespace glyphora::test {
namespace {

// The real game through its composition root: the main screen's play opens the level on the game
// screen, with a board built from the composed level.
class PlayThroughTest : public GameTest {
protected:
    void StartOnMainScreen() {
        Start();
        LayoutScaler layout;
        layout.Update(LayoutScaler::REFERENCE_SIZE);
        game->GetWorld().SetCanvasRect(layout.CanvasRect());
        ASSERT_TRUE(RunUntilMainShown());
    }

    // A press and a release at the middle of `node`, a frame each, as the mouse would give them.
    void Click(const Node& node) {
        const Vec2 middle = node.WorldBounds().Center();
        game->Input().Push({InputEventType::PointerDown, middle, {}});
        Frame();
        game->Input().Push({InputEventType::PointerUp, middle, {}});
        Frame();
    }

    PackTile* FirstPackTile() const {
        const MainDialog* main = MainDialog::Instance();
        if (main == nullptr || main->packTiles == nullptr) {
            return nullptr;
        }
        for (PackTile* tile : main->packTiles->PackTiles()) {
            if (tile->m_packNumber == 0) {
                return tile;
            }
        }
        return nullptr;
    }
};

TEST_F(PlayThroughTest, PlayOnTheFirstPackOpensItsLevelOnTheGameScreen) {
    StartOnMainScreen();
    PackTile* tile = FirstPackTile();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->CurrentState(), PackTile::State::Unlocked);
    ASSERT_NE(tile->playButton, nullptr);
    const std::string packId = tile->PackId();

    Click(tile->playButton->GetNode());
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GameDialog::VIEW_NAME); }));

    const GameDialog* screen = GameDialog::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->packId, packId);
    ASSERT_TRUE(screen->levelData.has_value());
    EXPECT_FALSE(screen->levelData->Words().empty());
    // The board lays its cells out once the screen has populated it.
    ASSERT_TRUE(RunUntil([this] {
        const Node* canvas = game->GetWorld().Find("MainCanvas");
        const GameGrid* grid = canvas != nullptr ? canvas->GetBehaviourInChildren<GameGrid>() : nullptr;
        return grid != nullptr && grid->CellAt(0, 0) != nullptr;
    }));
    EXPECT_EQ(crashes->exceptions.size(), 0u);
}

}  // namespace
}  // namespace glyphora::test
