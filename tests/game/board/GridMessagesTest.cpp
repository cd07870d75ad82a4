/*
 * Checks three things the player sees on the board: short coloured messages, the bubble with the
 * traced word, and the snarelet widget's catch animation. The tests call the widgets directly,
 * step frames where timing matters, and read labels, colours and active flags from the scene
 * objects that the BoardTest fixture holds. Sounds collect until TakeSounds hands them over and
 * empties the list, so a check sees those made since the previous one.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/BoardTestSupport.h"

namespace glyphora {
namespace {

using test::WORD_GREEN;
using test::WORD_RED;

using GridMessagesTest = test::BoardTest;

TEST_F(GridMessagesTest, ANewMessageReplacesTheVisibleOneAtOnceWithItsOwnColourAndSound) {
    GridMessage::Show(views, "first", GridMessage::State::Negative);
    Frames(3);
    GridMessage::Show(views, "second", GridMessage::State::Positive);
    EXPECT_EQ(VisibleMessage(), "second");
    EXPECT_EQ(message->background.Get()->color, message->positiveColor);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"try_again", "click"}));
    // A neutral message is silent, and every message hides itself.
    GridMessage::Show(views, "third", GridMessage::State::Neutral);
    EXPECT_EQ(message->background.Get()->color, message->neutralColor);
    EXPECT_TRUE(TakeSounds().empty());
    // At 60 frames a second this covers the whole display time, and the 30 extra frames give half
    // a second for the hide to finish.
    Frames(static_cast<int>(GridMessage::AUTO_HIDE_SECONDS * 60) + 30);
    EXPECT_EQ(VisibleMessage(), "");
}

TEST_F(GridMessagesTest, TheBubbleKeepsTheColourItWasShownInUntilShownAgain) {
    CurrentWordGridMessage* shown = CurrentWordGridMessage::Show(views, "к");
    ASSERT_EQ(shown, bubble);
    EXPECT_EQ(bubble->background.Get()->color, WORD_RED);
    // The factory moves on to another colour while the bubble is up. UpdateText may then change
    // the text but not the colour, and ShowIfNeed returns false because the bubble is already
    // visible.
    colors->SetColorIndex(1);
    bubble->UpdateText("ко");
    EXPECT_EQ(bubble->message.Get()->text, "ко");
    EXPECT_EQ(bubble->background.Get()->color, WORD_RED);
    EXPECT_FALSE(bubble->ShowIfNeed("кот"));
    bubble->Hide();
    EXPECT_EQ(bubble->message.Get()->text, "");
    EXPECT_FALSE(views.IsVisible(CurrentWordGridMessage::CATEGORY, CurrentWordGridMessage::NAME));
    // Shown again from hidden, it takes the colour of now.
    bubble->UpdateText("с");
    EXPECT_TRUE(views.IsVisible(CurrentWordGridMessage::CATEGORY, CurrentWordGridMessage::NAME));
    EXPECT_EQ(bubble->background.Get()->color, WORD_GREEN);
    bubble->Hide();
    EXPECT_TRUE(bubble->ShowIfNeed("д"));
    EXPECT_EQ(bubble->message.Get()->text, "д");
}

TEST_F(GridMessagesTest, ACatchInTutorialLookEndsInTheDefaultLookWhenTheWidgetDisappears) {
    Snarelet& snarelet = *board->snarelet.Get();
    const auto visible = [](const Ref<Node>& part) { return part.Get()->IsActiveSelf(); };
    snarelet.ApplyTutorialMode();
    EXPECT_FALSE(visible(snarelet.shadowObject));
    EXPECT_FALSE(visible(snarelet.innerPartDarkObject));
    EXPECT_TRUE(visible(snarelet.innerPartLightObject));
    snarelet.LaunchShowAnimation();
    EXPECT_TRUE(snarelet.InProgress());
    // The two blocks of 60 frames bracket the catch: it still runs after the first and is over
    // after the second, when the parts hidden by the tutorial look come back.
    Frames(60);
    EXPECT_TRUE(snarelet.InProgress());  // still catching
    EXPECT_TRUE(visible(snarelet.innerPartLightObject));
    Frames(60);
    EXPECT_FALSE(snarelet.InProgress());
    EXPECT_TRUE(visible(snarelet.shadowObject));
    EXPECT_TRUE(visible(snarelet.innerPartDarkObject));
    EXPECT_FALSE(visible(snarelet.innerPartLightObject));
}

}  // namespace
}  // namespace glyphora
