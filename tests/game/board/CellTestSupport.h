/*
 * Gives cell tests a small game screen on which cells are built from templates, without a real
 * board. The constructor registers the templates and tags the screen before a test calls Build,
 * which creates cells under the grid and hands them the recording listener. Tests then read the
 * listener's calls in order to see what a cell passed on.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/node/Node.h"
#include "game/board/CellSpriteArt.h"
#include "game/board/CellTemplates.h"
#include "game/board/GameCellBase.h"
#include "game/board/IPointerListener.h"
#include "game/board/WordColorFactory.h"

namespace glyphora::test {

inline constexpr Color RED{200, 30, 30, 255};
inline constexpr Color GREEN{30, 140, 30, 255};
inline constexpr Color BLUE{30, 30, 200, 255};

// Records what cells hand to their board.
class RecordingListener : public IPointerListener {
public:
    void OnPointerEnter(GameCellBase& cell) override { calls.push_back({"enter", &cell}); }
    void OnPointerDown(GameCellBase& cell) override { calls.push_back({"down", &cell}); }
    void OnPointerUp(GameCellBase& cell) override { calls.push_back({"up", &cell}); }
    void OnPointerExit(GameCellBase& cell) override { calls.push_back({"exit", &cell}); }

    // Holds plain pointers to the cells, so entries can be followed only while those cells exist.
    std::vector<std::pair<std::string, GameCellBase*>> calls;
};

// A game screen with a colour factory of three colours (index 0, red) and a grid, the cell templates
// registered with sprites of a recording renderer, animators stepping every frame (1/60 s).
class CellTest : public EngineTest {
protected:
    CellTest() {
        CellTemplates::Register(world.Templates(), sprites);
        screen.AddTag(GameCellBase::GAME_SCREEN_TAG);
        colors = &screen.AddBehaviour<WordColorFactory>(std::vector<Color>{RED, GREEN, BLUE});
        colors->SetColorIndex(0);
    }

    // The template name must be one that CellTemplates registered, since the result is
    // dereferenced after the check.
    GameCellBase& Build(const char* templateName, bool interactable = true) {
        GameCellBase* cell = GameCellBase::Build(templateName, screen, grid, interactable, &listener);
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    template <typename T>
    T& BuildAs(const char* templateName) {
        // The cast yields null when the template's cell is not a T, so T has to match the
        // template.
        auto* cell = dynamic_cast<T*>(&Build(templateName));
        EXPECT_NE(cell, nullptr);
        return *cell;
    }

    RecordingRenderer renderer;
    // Uses `renderer`, so it must stay declared after it; `grid` depends on `screen` in the same
    // way.
    CellSprites sprites = CellSprites::Register(renderer);
    AnimationSystem animation{engine};
    Node& screen = world.CreateNode("Game");
    Node& grid = world.CreateNode("Grid", &screen);
    WordColorFactory* colors = nullptr;
    RecordingListener listener;
};

}  // namespace glyphora::test
