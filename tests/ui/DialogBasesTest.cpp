/*
 * Tests how screens and popups share the back key, the touch blocker, the reports of showings and
 * the popup queue. The fixture builds two screens and finishes showing "Main", so each test starts
 * with a settled view. Showing and hiding take frames: tests run SHOW_FRAMES or HIDE_FRAMES to
 * reach a settled state and fewer to stop in the middle of an animation.
 */
#include <gtest/gtest.h>

#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "ui/DialogsTestSupport.h"
#include "ui/base/BaseDialog.h"
#include "ui/base/ShowPopupBehaviour.h"
#include "ui/popups/ConfirmDialog.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {
namespace {

// A full-screen view that counts the back key presses it is handed.
class CountingScreen final : public BaseDialog {
public:
    int backPresses = 0;

protected:
    void OnBackPressed() override { ++backPresses; }
};

class DialogBasesTest : public test::DialogsTest {
protected:
    DialogBasesTest() {
        // The order of the names fixes the indexes in `screensByName`: 0 is Main and 1 is Game.
        for (const char* name : {"Main", "Game"}) {
            Node& node = world.CreateNode(name);
            views.Add(node, "Popups", name);
            screensByName.push_back(&node.AddBehaviour<CountingScreen>());
        }
        views.Graph(BaseDialog::ControllerName).AddNode("Main", {{"Popups", "Main"}});
        views.Graph(BaseDialog::ControllerName).AddNode("Game", {{"Popups", "Game"}});
        EXPECT_TRUE(BaseDialog::ShowInternal("Main"));
        // Lets the first screen finish its animation; otherwise touches would still be locked when
        // a test begins.
        engine.RunFrames(SHOW_FRAMES);
    }

    CountingScreen& MainScreen() const { return *screensByName[0]; }

    std::vector<CountingScreen*> screensByName;
};

TEST_F(DialogBasesTest, BackKeyClosesOnlyThePopupThenReachesTheScreen) {
    MessageDialog* dialog = MessageDialog::Show("Title", "Text");
    ASSERT_NE(dialog, nullptr);
    engine.RunFrames(SHOW_FRAMES);

    PressBack();
    // The first press starts the hiding and is used up by the popup. The screen gets the next
    // press, once the popup is gone.
    EXPECT_EQ(dialog->GetPopup()->State(), Visibility::Hiding);
    EXPECT_EQ(MainScreen().backPresses, 0);
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_TRUE(dialog->IsNotVisible());

    PressBack();
    EXPECT_EQ(MainScreen().backPresses, 1);
}

TEST_F(DialogBasesTest, BackKeyWhileAPopupAnimatesInDoesNothing) {
    MessageDialog* dialog = MessageDialog::Show("Title", "Text");
    // Five frames leave the popup in the middle of its animation. The press is dropped, not
    // stored: after the animation has ended the popup is still shown.
    engine.RunFrames(5);
    PressBack();
    engine.RunFrames(SHOW_FRAMES);
    EXPECT_EQ(dialog->GetPopup()->State(), Visibility::Shown);
    EXPECT_EQ(MainScreen().backPresses, 0);
}

TEST_F(DialogBasesTest, TouchesAreBlockedExactlyWhileAViewAnimates) {
    EXPECT_FALSE(TouchBlocker::IsLocked());
    ASSERT_TRUE(BaseDialog::ShowInternal("Game"));
    engine.RunFrame();
    EXPECT_TRUE(TouchBlocker::IsLocked());
    EXPECT_TRUE(blocker.BlockObject()->IsActiveSelf());
    // The key reaches the shown screen, but not during the move.
    PressBack();
    EXPECT_EQ(screensByName[1]->backPresses, 0);

    engine.RunFrames(SHOW_FRAMES);
    EXPECT_FALSE(TouchBlocker::IsLocked());
    EXPECT_FALSE(blocker.BlockObject()->IsActiveSelf());
    PressBack();
    EXPECT_EQ(screensByName[1]->backPresses, 1);
}

TEST_F(DialogBasesTest, EveryShowingIsReportedOnce) {
    // Drops what was reported during set-up, so the list holds just the showings made below.
    reported.clear();
    ConfirmDialog::Show("Sure?", "Really", {});
    engine.RunFrames(SHOW_FRAMES);
    MessageDialog::Show("Hi", "There");
    engine.RunFrames(SHOW_FRAMES);
    ConfirmDialog::Instance()->Yes();
    MessageDialog::Instance()->Ok();
    engine.RunFrames(HIDE_FRAMES);
    // No frame runs after this call, so a showing must be reported at the call itself and not at
    // the end of its animation. Showing the same dialog again counts as a new report.
    ConfirmDialog::Show("Again?", "Yes", {});
    EXPECT_EQ(reported, (std::vector<std::string>{"ConfirmDialog", "MessagePopup", "ConfirmDialog"}));
}

TEST_F(DialogBasesTest, AnUnknownPopupIsLoggedOnceAndNotShown) {
    // Set-up may have logged lines of its own; clearing them lets the test demand exactly one.
    log.lines.clear();
    EXPECT_EQ(BasePopup::ShowInternal<MessageDialog>("NoSuchPopup"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "popup with NoSuchPopup not found!");
    EXPECT_FALSE(popups.IsAnyVisible());
}

TEST_F(DialogBasesTest, ShowPopupBehaviourQueuesPopupsWithTheirTexts) {
    ShowPopupBehaviour& helper = world.CreateNode("Helper").AddBehaviour<ShowPopupBehaviour>();
    helper.popups = {{{}, {}, "MessagePopup", "First", "One"}, {{}, {}, "ConfirmDialog", "Second", "Two"}};
    // The list has two entries, so the valid indexes are 0 and 1. Both -1 and 2 fall just outside
    // and must show nothing.
    helper.ShowPopup(-1);
    helper.ShowPopup(2);
    EXPECT_FALSE(popups.IsAnyVisible());

    helper.ShowPopup(0);
    helper.ShowPopup(1);
    // One popup shows at a time here: the second waits in the queue until the first is hidden.
    EXPECT_EQ(popups.Waiting(), std::vector<std::string>{"ConfirmDialog"});
    EXPECT_EQ(popups.Get("MessagePopup")->GetNode().Find("Panel/Title")->GetBehaviour<Label>()->text,
              "First");
    // The text is already set while ConfirmDialog is still waiting, so it is applied on queuing
    // and not on showing.
    EXPECT_EQ(popups.Get("ConfirmDialog")->GetNode().Find("Panel/Message")->GetBehaviour<Label>()->text,
              "Two");

    engine.RunFrames(SHOW_FRAMES);
    // Hiding the first popup by name makes room for the waiting one, which then appears without
    // another ShowPopup call.
    helper.HidePopup("MessagePopup");
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_EQ(popups.LastShown()->Name(), "ConfirmDialog");
    // Without a name the call hides the popup now on screen, here ConfirmDialog.
    helper.HidePopup();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_FALSE(popups.IsAnyVisible());
}

}  // namespace
}  // namespace glyphora
