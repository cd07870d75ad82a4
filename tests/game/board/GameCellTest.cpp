/*
 * Drives single board cells through selection, hints, joins, pointer events and teardown, without
 * a full board around them. Behaviour common to the three templates runs as parameterised tests,
 * while looks and animations that differ have tests of their own. The word colour comes from a
 * shared colour object, so setting its index before or after a call decides which colour a cell
 * shows. Animations and flights advance with engine frames, so their results depend on how many
 * frames have run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/CellTestSupport.h"
#include "game/board/GameCell.h"
#include "game/board/GameCell4Parts.h"
#include "game/board/GameCellSimplified.h"

namespace glyphora {
namespace {

using State = GameCellBase::State;
using test::BLUE;
using test::GREEN;
using test::RED;
using CellTest = test::CellTest;
constexpr Color WHITE{255, 255, 255, 255};
const Color CELL_TEXT = Palette{}.cellText;

Color FaceColor(const GameCellBase& cell) {
    return cell.foregroundObject.Get()->color;
}
Color LetterColor(const GameCellBase& cell) {
    return cell.text.Get()->color;
}

// The parameter is the template name handed to Build. Each TEST_P runs once per template, so it
// may assert only what all three have in common.
class EveryCellVariant : public test::CellTest, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Variants, EveryCellVariant,
                         ::testing::Values(CellTemplates::GAME_CELL, CellTemplates::GAME_CELL_4_PARTS,
                                           CellTemplates::GAME_CELL_SIMPLIFIED));

TEST_P(EveryCellVariant, SelectionTakesTheWordColourWithWhiteTextAndDeselectionGoesBackToWhite) {
    GameCellBase& cell = Build(GetParam());
    cell.SetLetter(Letter(u'Ж', LetterPosition(0, 0)));
    EXPECT_EQ(cell.Text(), "Ж");
    // The tests' colours are red at index 0, green at 1 and blue at 2. The index is set before
    // Select because a selected cell keeps the colour it took at that moment.
    colors->SetColorIndex(1);
    cell.Select(true);
    EXPECT_TRUE(cell.IsSelected());
    EXPECT_EQ(FaceColor(cell), GREEN);
    EXPECT_EQ(LetterColor(cell), WHITE);
    // A later colour change reaches only hinted cells.
    colors->SetColorIndex(2);
    EXPECT_EQ(FaceColor(cell), GREEN);
    cell.Select(false);
    EXPECT_EQ(cell.GetState(), State::Default);
    EXPECT_EQ(FaceColor(cell), WHITE);
    EXPECT_EQ(LetterColor(cell), CELL_TEXT);
}

TEST_P(EveryCellVariant, AHintedCellThatIsFoundDropsItsHintAndHidesTheMarker) {
    GameCellBase& cell = Build(GetParam());
    cell.Hint(true);
    EXPECT_EQ(cell.GetState(), State::Hint);
    EXPECT_TRUE(cell.IsHinted());
    cell.Select(true);
    // Ending the hint leads to Default even though the cell was selected and never deselected in
    // between.
    cell.Hint(false);
    EXPECT_EQ(cell.GetState(), State::Default);
    cell.Hint(true);
    // Finding the cell ends the hint by itself, with no Hint(false) call. The face is red because
    // the colour index has not moved from its start.
    cell.UpdateStateToFound(true);
    EXPECT_TRUE(cell.IsFound());
    EXPECT_FALSE(cell.IsHinted());
    EXPECT_FALSE(cell.hintObject.Get()->IsActiveSelf());
    EXPECT_EQ(FaceColor(cell), RED);
}

TEST_F(CellTest, AHintedFourPartCellWashesItsFaceInTheCurrentColourUntilTheHintEnds) {
    GameCellBase& cell = Build(CellTemplates::GAME_CELL_4_PARTS);
    colors->SetColorIndex(0);
    cell.Hint(true);
    const Color washed = FaceColor(cell);
    // The exact blend is left open: the wash just has to differ from both white and the full word
    // colour.
    EXPECT_NE(washed, WHITE);
    EXPECT_NE(washed, RED);
    EXPECT_GT(washed.g, RED.g);  // lighter than the word colour itself
    // The wash follows the word colour while hinted, and goes when the hint does.
    colors->SetColorIndex(1);
    EXPECT_NE(FaceColor(cell), washed);
    // Selecting replaces the wash with the full colour. Ending the hint then returns the face to
    // white, although no Select(false) was called.
    cell.Select(true);
    EXPECT_EQ(FaceColor(cell), GREEN);
    cell.Hint(false);
    EXPECT_EQ(FaceColor(cell), WHITE);
}

TEST_P(EveryCellVariant, PointerEntriesReachTheBoardOnlyFromInteractableCells) {
    GameCellBase& active = Build(GetParam());
    GameCellBase& inert = Build(GetParam(), false);
    // Interactable like the first cell, but built with null as its last argument, so its pointer
    // calls must neither crash nor show up in the recorded list.
    GameCellBase* orphan = GameCellBase::Build(GetParam(), screen, grid, true, nullptr);
    ASSERT_NE(orphan, nullptr);
    for (GameCellBase* cell : {&active, &inert, orphan}) {
        cell->OnPointerDown();
        cell->OnPointerEnter();
        cell->OnPointerExit();
        cell->OnPointerUp();
    }
    // Twelve pointer calls are made and four are recorded. Comparing the whole list also pins
    // their order and the cell that sent them.
    const std::vector<std::pair<std::string, GameCellBase*>> expected{
        {"down", &active}, {"enter", &active}, {"exit", &active}, {"up", &active}};
    EXPECT_EQ(listener.calls, expected);
}

TEST_P(EveryCellVariant, AFlightCopyIgnoresThePointerShowsNoJoinsAndFreesItselfAtTheTarget) {
    GameCellBase& cell = Build(GetParam());
    cell.SetLetter(Letter(u'A', LetterPosition(1, 2)));
    // Away from the origin, so that the equal world positions checked below prove the copy was
    // placed over its source.
    cell.GetNode().Transform().anchoredPosition = {40.0f, 70.0f};
    cell.SetConnectionActive(Connection::RIGHT, true, nullptr);
    cell.UpdateStateToFound(true);
    GameCellBase* copy = cell.Clone(screen, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Text(), "A");
    EXPECT_TRUE(copy->IsFound());
    EXPECT_EQ(FaceColor(*copy), RED);
    // The source still has its RIGHT join; the copy takes over letter, found state and colour but
    // not the joins.
    EXPECT_EQ(copy->ActiveConnections(), Connection::NONE);
    EXPECT_EQ(copy->GetNode().WorldPosition(), cell.GetNode().WorldPosition());
    copy->OnPointerEnter();
    EXPECT_TRUE(listener.calls.empty());

    // Taken before the flight because the copy destroys itself: the Ref then reads as null, while
    // the raw pointer would dangle.
    const Ref<Node> flying = copy->GetNode();
    const Vec2 target{300.0f, -200.0f};
    copy->StartPackWordAnimation(target, 2);
    // After 17 frames the copy has not left its source. After 47 in total it is on its way and
    // still alive, and after 77 it is gone.
    engine.RunFrames(17);  // the start waits 0.3 s (18 frames)
    EXPECT_EQ(flying.Get()->WorldPosition(), cell.GetNode().WorldPosition());
    engine.RunFrames(30);
    ASSERT_NE(flying.Get(), nullptr);
    EXPECT_NE(flying.Get()->WorldPosition(), cell.GetNode().WorldPosition());
    engine.RunFrames(30);
    EXPECT_EQ(flying.Get(), nullptr);
}

TEST_P(EveryCellVariant, DestroyingLeavesTheBoardWhereItStandsAndFreesTheCellAfterItsDisappearance) {
    // With the grid shifted, moving the cell to the screen while keeping its local position would
    // make it jump, which the world position check would catch.
    grid.Transform().anchoredPosition = {25.0f, 25.0f};
    GameCellBase& cell = Build(GetParam());
    cell.SetConnectionActive(Connection::BOTTOM, true, nullptr);
    const Vec2 where = cell.GetNode().WorldPosition();
    const Ref<Node> node = cell.GetNode();
    cell.Destroy(false);
    EXPECT_EQ(node.Get()->Parent(), &screen);
    EXPECT_EQ(node.Get()->WorldPosition(), where);
    EXPECT_EQ(cell.GetState(), State::Disappearing);
    EXPECT_EQ(cell.ActiveConnections(), Connection::NONE);
    // The node outlives Destroy: it is still there after 17 frames and gone by the 19th.
    engine.RunFrames(17);
    EXPECT_NE(node.Get(), nullptr);
    engine.RunFrames(2);
    EXPECT_EQ(node.Get(), nullptr);
}

TEST_F(CellTest, TheAnimatedCellPlaysItsTriggersAndItsHintStateRestoresTheHintColour) {
    auto& cell = BuildAs<GameCell>(CellTemplates::GAME_CELL);
    const Animator& animator = *cell.GetNode().GetBehaviour<Animator>();
    cell.RunAppearanceAnimation(false);
    EXPECT_EQ(cell.GetState(), State::NotAppeared);
    // A trigger takes effect when the animator next updates, so a frame runs between each call and
    // the check of its state.
    engine.RunFrame();
    EXPECT_TRUE(animator.IsInState("Appear"));

    cell.Hint(true);
    engine.RunFrame();
    EXPECT_TRUE(animator.IsInState("Hint"));
    EXPECT_EQ(FaceColor(cell), RED);
    colors->SetColorIndex(1);  // hinted cells follow the colour
    EXPECT_EQ(FaceColor(cell), GREEN);
    EXPECT_EQ(cell.bottomConnection.Get()->color, GREEN);

    cell.Select(true);
    engine.RunFrame();
    EXPECT_TRUE(animator.IsInState("Click"));
    // Changed while the cell is selected, so the colour that returns with the hint must be read
    // afresh: blue, not the green it had before.
    colors->SetColorIndex(2);
    cell.Select(false);  // released without a word: white, then the hint state brings the colour back
    EXPECT_EQ(FaceColor(cell), WHITE);
    engine.RunFrame();
    EXPECT_TRUE(animator.IsInState("Hint"));
    EXPECT_EQ(FaceColor(cell), BLUE);

    cell.Hint(false);
    engine.RunFrame();
    EXPECT_TRUE(animator.IsInState("Unclick"));
    cell.UpdateStateToFound(true);
    cell.RunDisppearanceAnimation();
    engine.RunFrame();
    EXPECT_TRUE(animator.IsInState("Disappear"));
}

TEST_F(CellTest, AnAnimatedCellHintedOrPressedWhileAppearingEndsFullyShown) {
    // Each way of interrupting the appearance gets a new cell, since the first pass leaves its
    // cell fully shown.
    for (const bool hint : {true, false}) {
        auto& cell = BuildAs<GameCell>(CellTemplates::GAME_CELL);
        cell.RunAppearanceAnimation(false);
        engine.RunFrame();
        engine.RunFrame();
        // Guards the premise: if the cell were already mostly visible here, ending at full alpha
        // would prove nothing about the interruption.
        ASSERT_LT(cell.GetNode().WorldAlpha(), 0.5f);
        if (hint) {
            cell.Hint(true);
        } else {
            cell.Select(true);
        }
        for (int i = 0; i < 30; ++i) {
            engine.RunFrame();
        }
        EXPECT_FLOAT_EQ(cell.GetNode().WorldAlpha(), 1.0f) << hint;
        // Scale is bounded only from below, so a state that enlarges the cell still passes.
        EXPECT_GE(cell.GetNode().Transform().scale.x, 1.0f) << hint;
    }
}

TEST_F(CellTest, TheAnimatedCellShowsOnlyItsRightAndBottomConnectors) {
    auto& cell = BuildAs<GameCell>(CellTemplates::GAME_CELL);
    const auto shown = [](const Ref<Image>& image) { return image.Get()->GetNode().IsActiveSelf(); };
    cell.SetConnectionActive(Connection::LEFT | Connection::TOP, true, nullptr);
    EXPECT_FALSE(shown(cell.rightConnection));
    EXPECT_FALSE(shown(cell.bottomConnection));
    cell.SetConnectionActive(Connection::BOTTOM, true, nullptr);
    EXPECT_TRUE(shown(cell.bottomConnection));
    cell.SetConnectionActive(Connection::RIGHT, true, nullptr);
    // Clears the left and top flags too, which never had an image here, so the connection value
    // ends at NONE.
    cell.SetConnectionActive(Connection::ALL, false, nullptr);
    EXPECT_FALSE(shown(cell.rightConnection));
    EXPECT_FALSE(shown(cell.bottomConnection));
    EXPECT_EQ(cell.ActiveConnections(), Connection::NONE);
}

TEST_F(CellTest, AFourPartCellDrawsItsQuartersFromItsOwnAndItsNeighboursJoins) {
    auto& cell = BuildAs<GameCell4Parts>(CellTemplates::GAME_CELL_4_PARTS);
    const auto names = [&] {
        // Sprites are matched by identity and turned into table names, so a failure prints
        // something readable. A sprite outside the table, or no sprite, gives "none".
        const auto name = [&](const Ref<Image>& quarter) {
            for (const NamedSprite& sprite : sprites.quarters) {
                if (sprite.sprite == quarter.Get()->sprite) {
                    return sprite.name;
                }
            }
            return std::string("none");
        };
        return std::vector<std::string>{name(cell.topLeft), name(cell.topRight), name(cell.botLeft),
                                        name(cell.botRight)};
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"1", "11", "21", "31"}));
    // The neighbour above joins down to this cell and also to its own left. With top and left
    // joined here, three quarters change from the unjoined set 1, 11, 21, 31; the bottom right one
    // touches neither joined side and stays 31.
    const AdjacentConnections adjacent{{Connection::TOP, Connection::BOTTOM | Connection::LEFT}};
    cell.SetConnectionActive(Connection::TOP | Connection::LEFT, true, &adjacent);
    EXPECT_EQ(names(), (std::vector<std::string>{"4", "12", "23", "31"}));
    // Flags add to those already set, so the cell now holds top, left and bottom.
    cell.SetConnectionActive(Connection::BOTTOM, true, &adjacent);  // three joins: no table entry
    EXPECT_EQ(names(), (std::vector<std::string>{"none", "none", "none", "none"}));
    cell.SetConnectionActive(Connection::ALL, false, nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"1", "11", "21", "31"}));

    cell.Select(true);
    EXPECT_EQ(cell.topRight.Get()->color, RED);
    cell.Hint(true);
    EXPECT_TRUE(cell.hintImage.Get()->GetNode().IsActiveSelf());
    // The hint image follows a later colour change even though the cell is still selected.
    colors->SetColorIndex(2);
    EXPECT_EQ(cell.hintImage.Get()->color, BLUE);
}

TEST_F(CellTest, ASimplifiedCellPicksOneOfFourWholeSprites) {
    auto& cell = BuildAs<GameCellSimplified>(CellTemplates::GAME_CELL_SIMPLIFIED);
    const auto face = [&] { return cell.foregroundObject.Get()->sprite; };
    // Sprite 0 means no joins, 2 bottom alone, 1 bottom with left and right, and 3 left and right
    // without bottom. The steps build on each other, because flags stay set until a call with
    // false clears them.
    EXPECT_EQ(face(), sprites.simplified[0]);
    cell.SetConnectionActive(Connection::BOTTOM, true, nullptr);
    EXPECT_EQ(face(), sprites.simplified[2]);
    cell.SetConnectionActive(Connection::RIGHT | Connection::LEFT, true, nullptr);
    EXPECT_EQ(face(), sprites.simplified[1]);
    cell.SetConnectionActive(Connection::BOTTOM, false, nullptr);
    EXPECT_EQ(face(), sprites.simplified[3]);
    cell.SetConnectionActive(Connection::ALL, false, nullptr);
    EXPECT_EQ(face(), sprites.simplified[0]);
}

}  // namespace
}  // namespace glyphora
