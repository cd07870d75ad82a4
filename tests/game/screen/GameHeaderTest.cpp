#include <gtest/gtest.h>

#include "engine/node/Node.h"
#include "engine/style/Style.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RadialFill.h"
#include "game/screen/BonusCooldown.h"
#include "game/screen/GameHeader.h"
#include "game/screen/GameScreenTestSupport.h"
#include "game/screen/MoonProgress.h"

namespace glyphora {
namespace {

class GameHeaderTest : public test::GameScreenTest {
protected:
    GameHeaderTest() {
        // The header lives on the game screen; showing the screen's node makes it update.
        game->GetNode().SetActive(true);
    }

    GameHeader& Header() { return *game->gameHeader.Get(); }
    BonusCooldown& LetterCooldown() { return *Header().letterCooldown.Get(); }
    Button& LetterButton() { return *Header().letterBonus.Get(); }
    Button& WordButton() { return *Header().wordBonus.Get(); }
};

TEST_F(GameHeaderTest, ACooldownCountsDownOnTheGameClockThenFreesItsButton) {
    Header().SetGameState(GameState::Regular);
    Header().StartLetterCooldown();  // "letter_bonus_cooldown_time" is 5 s by default
    BonusCooldown& cooldown = LetterCooldown();
    EXPECT_FALSE(LetterButton().interactable);
    EXPECT_TRUE(cooldown.cooldownObject.Get()->IsActiveSelf());
    EXPECT_EQ(cooldown.text.Get()->text, "5");

    RunSeconds(2.0);
    EXPECT_EQ(cooldown.text.Get()->text, "3");
    EXPECT_NEAR(cooldown.image.Get()->FillAmount(), 0.6f, 0.01f);

    clock.SetTimeScale(0.0);  // a paused game keeps the button waiting
    RunSeconds(10.0);
    EXPECT_EQ(cooldown.text.Get()->text, "3");
    EXPECT_FALSE(LetterButton().interactable);

    clock.SetTimeScale(1.0);
    RunSeconds(3.0);
    EXPECT_TRUE(LetterButton().interactable);
    EXPECT_FALSE(cooldown.cooldownObject.Get()->IsActiveSelf());
    EXPECT_FALSE(cooldown.started);
}

TEST_F(GameHeaderTest, TheDailyGameUsesItsOwnCooldownAndHasNoWordHint) {
    Header().SetGameState(GameState::Daily);
    Header().StartLetterCooldown();
    EXPECT_EQ(LetterCooldown().text.Get()->text, "40");  // "daily_game_letter_bonus_cooldown_time"
    EXPECT_FALSE(WordButton().interactable);
    // The word hint goes with its caption; the letter hint stands alone in the middle.
    const GroupAlpha* group = WordButton().GetNode().Parent()->GetBehaviour<GroupAlpha>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    ASSERT_NE(WordButton().GetNode().Parent()->Find("Caption"), nullptr);
    const RectTransform& letterSlot = LetterButton().GetNode().Parent()->Transform();
    EXPECT_EQ(letterSlot.anchoredPosition.x, 0.0f);

    // Opening the next level stops the running cooldown at once.
    Header().Reset();
    Header().SetGameState(GameState::Regular);
    EXPECT_TRUE(LetterButton().interactable);
    EXPECT_TRUE(WordButton().interactable);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_LT(letterSlot.anchoredPosition.x, 0.0f);
    EXPECT_FALSE(LetterCooldown().cooldownObject.Get()->IsActiveSelf());
}

TEST_F(GameHeaderTest, TheCountReadsFoundOfTotalAndTheBarGlidesToIt) {
    Header().Reset();
    Header().SetTotalValue(6);
    Header().SetCurrentValue(3);
    EXPECT_EQ(Header().progressText.Get()->text, "3 of 6");
    EXPECT_FLOAT_EQ(Header().Progress(), 0.5f);
    engine.RunFrames(15);  // a quarter second at one progress unit per second
    EXPECT_NEAR(Header().ShowingProgress(), 0.25f, 0.02f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Header().progressor.Get()->Value(), 0.5f);  // it stops at the target
}

TEST(MoonProgress, ClampsInsideThePaddingsAndDrawsItsPhaseWithTwoDiscs) {
    struct Case {
        float set;
        float stored;
        float left;
        float right;
    };
    // Paddings 0.1 and 0.9: a started pack shows a sliver, an unfinished one is never full.
    for (const Case c :
         {Case{0.0f, 0.0f, 1.0f, 0.0f}, Case{0.02f, 0.1f, 0.8f, 0.0f}, Case{0.5f, 0.5f, 0.0f, 0.0f},
          Case{0.75f, 0.75f, 0.0f, 0.5f}, Case{0.99f, 0.9f, 0.0f, 0.8f}, Case{1.0f, 1.0f, 0.0f, 1.0f},
          Case{1.7f, 1.0f, 0.0f, 1.0f}, Case{-1.0f, 0.0f, 1.0f, 0.0f}}) {
        ManualClock clock;
        World world(clock);
        MoonProgress& moon = MoonProgress::Build(world.CreateNode("Moon"), StyleSheet{});
        moon.SetProgressForce(c.set);
        EXPECT_FLOAT_EQ(moon.Progress(), c.stored) << c.set;
        EXPECT_NEAR(moon.left.Get()->Transform().scale.x, c.left, 1e-5f) << c.set;
        EXPECT_NEAR(moon.right.Get()->Transform().scale.x, c.right, 1e-5f) << c.set;
        EXPECT_EQ(moon.left.Get()->Transform().scale.y, 1.0f);
    }
}

}  // namespace
}  // namespace glyphora
