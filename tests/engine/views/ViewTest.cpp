/*
 * Steps views through showing, shown, hiding and hidden on a clock of 1/60 s a frame and checks
 * state, node activity, events and screen reports at exact frame counts. The fixture's registry
 * puts views on nodes of the world and finds them again by category and name. The counts follow
 * from the message's times: 15 frames to show, 60 to wait, 12 to hide, so a changed duration means
 * recounting them. Running 59 frames and then one more pins the frame on which an auto-hide fires.
 */
#include "engine/views/View.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/node/Node.h"
#include "engine/views/ViewRegistry.h"
#include "engine/views/ViewsTestSupport.h"

namespace glyphora {
namespace {

using test::RaiseCounter;

constexpr const char* POPUPS = "Popups";
constexpr const char* MESSAGE = "GameGridMessage";

class ViewTest : public test::ViewsTest {
protected:
    // A message over the board: shown 0.25 s, hides itself 1 s after, in 0.2 s.
    View& AddMessage(Node* parent = nullptr, const char* category = POPUPS) {
        ViewSettings settings;
        settings.autoHideSeconds = 1.0;
        settings.reportsScreen = false;
        return views.Add(world.CreateNode("Message", parent), category, MESSAGE, settings);
    }

    // Built on the base fixture's `screens`, which exists before this member and is destroyed
    // after it.
    ViewRegistry views{screens};
};

TEST_F(ViewTest, AViewHidesItselfAfterItsAutoHideTime) {
    View& message = AddMessage();
    // Counts only raises after this point, so it has to subscribe before the view is shown.
    const RaiseCounter hidden(message.finishedHiding);
    message.Show();
    engine.RunFrames(15);
    EXPECT_EQ(message.State(), Visibility::Shown);
    EXPECT_TRUE(message.IsAutoHidePending());

    engine.RunFrames(59);  // the second since the showing ended is not over yet
    EXPECT_EQ(message.State(), Visibility::Shown);
    engine.RunFrame();
    EXPECT_EQ(message.State(), Visibility::Hiding);
    engine.RunFrames(12);
    EXPECT_EQ(message.State(), Visibility::Hidden);
    EXPECT_FALSE(message.GetNode().IsActiveSelf());
    EXPECT_EQ(hidden.count, 1);
}

TEST_F(ViewTest, AnInstantHideCancelsTheAutoHideAndTheNextShowingCountsItsOwnDelay) {
    View& message = AddMessage();
    const RaiseCounter hidden(message.finishedHiding);
    message.Show();
    engine.RunFrames(45);

    // A new message replaces the visible one at once.
    ASSERT_TRUE(views.IsVisible(POPUPS, MESSAGE));
    message.CancelAutoHide();
    message.Hide(true);
    EXPECT_EQ(message.State(), Visibility::Hidden);
    EXPECT_FALSE(message.GetNode().IsActiveSelf());
    EXPECT_EQ(hidden.count, 1);
    message.Show();
    EXPECT_FLOAT_EQ(message.GetNode().Transform().alpha, 0.0f);  // comes in from the hidden pose

    // The first showing had used 30 of its 60 waiting frames, so a surviving timer would fire 30
    // frames into this run. The new showing needs 15 + 60 frames, and 74 leaves it one short.
    engine.RunFrames(15 + 59);  // the first showing's timer would have fired by now
    EXPECT_EQ(message.State(), Visibility::Shown);
    engine.RunFrame();
    EXPECT_EQ(message.State(), Visibility::Hiding);

    message.Show();
    engine.RunFrames(2);
    message.Hide(true);  // also in the middle of a showing
    EXPECT_EQ(message.State(), Visibility::Hidden);
}

TEST_F(ViewTest, EveryShowingCountsItsAutoHideAfresh) {
    View& message = AddMessage();
    message.Show();
    // Half of the one-second wait is used up here. The repeated Show plays no 15-frame transition
    // again, so the new wait is over exactly 60 frames later.
    engine.RunFrames(15 + 30);
    message.Show();  // already shown: a new showing, whose second starts now
    engine.RunFrames(59);
    EXPECT_EQ(message.State(), Visibility::Shown);
    engine.RunFrame();
    EXPECT_EQ(message.State(), Visibility::Hiding);
    engine.RunFrames(12);

    message.Show();
    engine.RunFrames(15 + 50);
    message.Hide();  // hidden by hand ten frames before its auto-hide...
    engine.RunFrames(5);
    message.Show();  // ...and turned round: the old timer must not hide the new showing
    // The old timer had 10 frames left when Hide was called, and 5 + 10 frames have passed by the
    // end of this run. Turning round after 5 of the 12 hiding frames also reaches Shown sooner
    // than the 15 frames of a full showing.
    engine.RunFrames(10);
    EXPECT_EQ(message.State(), Visibility::Shown);
    EXPECT_TRUE(message.IsAutoHidePending());
}

TEST_F(ViewTest, ACancelledAutoHideLeavesTheViewUpUntilItIsHidden) {
    View& message = AddMessage();
    message.Show();
    engine.RunFrames(20);
    message.CancelAutoHide();
    // Five seconds, five times the auto-hide delay that was cancelled.
    engine.RunFrames(300);
    EXPECT_EQ(message.State(), Visibility::Shown);
    message.Hide();
    engine.RunFrames(12);
    EXPECT_EQ(message.State(), Visibility::Hidden);
}

TEST_F(ViewTest, AViewLeftShownUnderAnInactiveParentStillHidesItselfOnceBack) {
    Node& screen = world.CreateNode("Screen");
    View& message = AddMessage(&screen);
    message.Show();
    // Showing takes 15 of these frames, so 10 frames of the wait are spent before the parent goes
    // inactive. They are not credited later: after the return the view waits the full 60 frames
    // again.
    engine.RunFrames(25);
    screen.SetActive(false);
    engine.RunFrames(120);
    EXPECT_EQ(message.State(), Visibility::Shown);
    screen.SetActive(true);
    engine.RunFrames(59);
    EXPECT_EQ(message.State(), Visibility::Shown);
    engine.RunFrame();
    EXPECT_EQ(message.State(), Visibility::Hiding);
}

TEST_F(ViewTest, ViewsAreFoundByCategoryAndNameInTheOrderTheyWereAdded) {
    View& first = AddMessage();
    View& second = AddMessage();
    View& elsewhere = AddMessage(nullptr, "Board");
    EXPECT_EQ(views.First(POPUPS, MESSAGE), &first);
    EXPECT_EQ(views.FindAll(POPUPS, MESSAGE), (std::vector<View*>{&first, &second}));
    EXPECT_EQ(views.First(POPUPS, "GameCurrentWordGridMessage"), nullptr);
    EXPECT_EQ(views.First("Board", MESSAGE), &elsewhere);

    EXPECT_FALSE(views.IsVisible(POPUPS, MESSAGE));
    EXPECT_EQ(views.Show(POPUPS, MESSAGE), 2U);
    // No frame has run since Show, so a view that is still Showing already counts as visible.
    EXPECT_TRUE(views.IsVisible(POPUPS, MESSAGE));
    EXPECT_EQ(second.State(), Visibility::Showing);
    EXPECT_EQ(elsewhere.State(), Visibility::Hidden);
    EXPECT_EQ(views.Hide(POPUPS, MESSAGE, true), 2U);
    EXPECT_FALSE(views.IsVisible(POPUPS, MESSAGE));
    EXPECT_EQ(views.Show(POPUPS, "Nothing"), 0U);

    // `first` must not be used after this; the lookup moves on to the next view added under the
    // same key.
    world.Destroy(first.GetNode());
    engine.RunFrame();
    EXPECT_EQ(views.First(POPUPS, MESSAGE), &second);
}

TEST_F(ViewTest, AViewStartsHiddenUnlessItsSettingsSayOtherwise) {
    View& hidden = views.Add(world.CreateNode("Hidden"), POPUPS, "Main");
    EXPECT_EQ(hidden.State(), Visibility::Hidden);
    EXPECT_FALSE(hidden.GetNode().IsActiveSelf());

    ViewSettings visible;
    visible.startsVisible = true;
    View& shown = views.Add(world.CreateNode("Shown"), POPUPS, "Game", visible);
    EXPECT_EQ(shown.State(), Visibility::Shown);
    EXPECT_TRUE(shown.GetNode().IsActiveSelf());
    EXPECT_FLOAT_EQ(shown.GetNode().Transform().alpha, 1.0f);
    EXPECT_TRUE(reported.empty());  // starting visible is not a showing
}

TEST_F(ViewTest, OnlyViewsThatAreScreensReportTheirShowings) {
    View& main = views.Add(world.CreateNode("Main"), POPUPS, "Main");
    View& message = AddMessage();
    main.Show();
    message.Show();
    // Lets Main finish its 15 frames, so that the second Show meets a view that is already shown.
    engine.RunFrames(15);
    main.Show();  // a new showing of a shown view is reported too
    EXPECT_EQ(reported, (std::vector<std::string>{"Main", "Main"}));
    EXPECT_EQ(screens.CurrentScreen(), "Main");
}

}  // namespace
}  // namespace glyphora
