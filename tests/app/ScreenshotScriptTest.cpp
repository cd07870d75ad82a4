/*
 * Checks the screenshot script from its text form to its effect on the running game. Parsing turns
 * lines into steps that remember their line number, and a bad line throws. A running script is
 * stepped once before each frame and pauses at a shot until ShotTaken tells it whether the picture
 * was saved. Errors met while it runs end the script and name the line of the step that failed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PlayTestSupport.h"
#include "app/ScreenshotScript.h"
#include "core/model/LevelData.h"
#include "engine/render/LayoutScaler.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/screen/GameDialog.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FirstTutorial.h"

namespace glyphora::test {
namespace {

using Kind = ScriptStep::Kind;

TEST(ScreenshotScriptParsing, ReadsEachStepWithItsArgumentsAndLine) {
    const std::vector<ScriptStep> steps = ParseScreenshotScript(
        "# the first pack, mid-trace\n"
        "screen Main\n"
        "\n"
        "wait 1.5   # settle\n"
        "press DailyPanel/Play\n"
        "hold 2 3\n"
        "down 10 20.5\n"
        "shot /tmp/a b.png\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, Kind::Screen);
    EXPECT_EQ(steps[0].text, "Main");
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(steps[1].a, 1.5f);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[2].text, "DailyPanel/Play");
    EXPECT_EQ(steps[3].kind, Kind::Hold);
    EXPECT_EQ(steps[3].a, 2.0f);
    EXPECT_EQ(steps[3].b, 3.0f);
    EXPECT_EQ(steps[4].kind, Kind::Down);
    EXPECT_FLOAT_EQ(steps[4].b, 20.5f);
    EXPECT_EQ(steps[5].kind, Kind::Shot);
    // A shot takes the rest of its line as the path, so a space within it is kept.
    EXPECT_EQ(steps[5].text, "/tmp/a b.png");
    EXPECT_EQ(steps[5].line, 8);
}

TEST(ScreenshotScriptParsing, RefusesABadStepNamingItsLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The cases cover an unknown step, missing, negative and malformed numbers, a missing name,
    // one made of blanks, and a word too many.
    const Case cases[] = {
        {"jump 3", "line 1: unknown step jump"},  {"screen Main\nwait", "line 2: expected a number"},
        {"wait -1", "line 1: expected a number"}, {"wait 2s", "line 1: expected a number"},
        {"hold 1", "line 1: expected a number"},  {"screen", "line 1: screen needs a name"},
        {"back now", "line 1: unexpected now"},   {"shot   ", "line 1: shot needs a name"},
    };
    for (const Case& each : cases) {
        try {
            ParseScreenshotScript(each.script);
            // Reached only when the parser accepted the bad script, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << each.script;
        } catch (const std::invalid_argument& error) {
            // A search within the text, so the message may say more than the expected part.
            EXPECT_NE(std::string(error.what()).find(each.message), std::string::npos)
                << each.script << " -> " << error.what();
        }
    }
    // A file that can't be read throws the same type as a bad step, so a caller can handle both in
    // one place.
    EXPECT_THROW(LoadScreenshotScript(std::filesystem::path("/nonexistent/script.txt")),
                 std::invalid_argument);
}

class ScreenshotScriptTest : public PlayTest {
protected:
    // Steps the script before every frame until it has finished or stops at a screenshot.
    bool RunScript(ScreenshotScript& script) {
        // The stop conditions come before Step, so a script waiting at a shot is not driven past
        // it. A true result means finished or paused; the caller has to find out which.
        return RunUntil([&script] {
            if (script.Finished() || script.ShotPath()) {
                return true;
            }
            script.Step();
            return false;
        });
    }
};

TEST_F(ScreenshotScriptTest, PlaysThePackInProgressAndHoldsATraceOverTheWordsFirstLetters) {
    StartOnMainScreen();
    // A returning player: a tutorial's overlay would take the presses.
    game->Store().SetInt(FirstTutorial::FLAG_KEY, 1);
    // Setting the flags after the start is early enough here, because the script has not yet
    // opened the game screen.
    game->Store().SetInt(BonusTutorial::FLAG_KEY, 1);
    ScreenshotScript script(*game, ParseScreenshotScript("screen Main\nplay\nscreen Game\nhold 0 2\n"
                                                         "shot held.png\nrelease\nword 99\n"));
    ASSERT_TRUE(RunScript(script));
    ASSERT_EQ(script.ShotPath(), std::filesystem::path("held.png")) << script.Error();
    // The shot is taken while the trace is held: the word's first two cells, pressed at their middles.
    const GameDialog* screen = GameDialog::Instance();
    GameGrid* grid = Board();
    ASSERT_TRUE(grid != nullptr && screen->levelData.has_value());
    const std::vector<Letter>& letters = screen->levelData->Words().front().Letters();
    const std::vector<GameCellBase*>& selected = grid->SelectedCells();
    // An assertion that ends the test, because the loop below indexes both cells.
    ASSERT_EQ(selected.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(selected[i], grid->CellAt(letters[i].Position().X(), letters[i].Position().Y())) << i;
    }
    // Reports the picture as saved, which lets the script go on to the release and then to the
    // word that doesn't exist.
    script.ShotTaken(true);
    // A word the level does not have ends the script with its line.
    ASSERT_TRUE(RunScript(script));
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.Succeeded());
    EXPECT_NE(script.Error().find("line 7"), std::string::npos) << script.Error();
    // The release step ran before the failing one, so no cell is left selected.
    EXPECT_TRUE(grid->SelectedCells().empty());
}

TEST_F(ScreenshotScriptTest, AShotThatIsNotSavedFailsTheScript) {
    StartOnMainScreen();
    ScreenshotScript script(*game,
                            ParseScreenshotScript("press Shop\nscreen ShopPopup\nshot /x.png\nwait 1\n"));
    ASSERT_TRUE(RunScript(script));
    ASSERT_TRUE(script.ShotPath().has_value()) << script.Error();
    EXPECT_TRUE(game->IsFullyShown("ShopPopup"));
    // A failed save ends the script at the shot: the path is cleared and the "wait 1" after it
    // does not run.
    script.ShotTaken(false);
    EXPECT_FALSE(script.ShotPath().has_value());
    EXPECT_TRUE(script.Finished());
    EXPECT_NE(script.Error().find("line 3: the screenshot was not saved"), std::string::npos)
        << script.Error();
}

}  // namespace
}  // namespace glyphora::test
