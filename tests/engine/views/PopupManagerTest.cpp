/*
 * Drives a popup layer frame by frame and checks the life of its popups: built hidden on first
 * request, shown, hidden and reused. The manager looks a name up in its database, builds the node
 * from the world's template, and lets a transition carry the popup between its states. Sibling
 * order decides which popup is on top, and one shared blocker sits directly below the topmost
 * visible one. The tests count frames of 1/60 s, so their numbers follow from the lengths
 * registered in the fixture.
 */
#include "engine/views/PopupManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "engine/views/RaycastBlocker.h"
#include "engine/views/RoutineTransition.h"
#include "engine/views/ViewsTestSupport.h"

namespace glyphora {
namespace {

using test::RaiseCounter;

// What a popup template puts on its instance: the game's popup class in real use.
class PopupContent : public Behaviour {
public:
    // Kept apart because waking happens once per instance while enabling happens again with each
    // showing; the reuse test relies on the difference.
    int awakenings = 0;
    int enablings = 0;

protected:
    void Awake() override { ++awakenings; }
    void OnEnable() override { ++enablings; }
};

// Registers three templates and three popups whose names differ from their template names, so a
// mix-up of the two would fail. At 60 frames a second ShopPopup and PauseDialog take 15 frames to
// show and 12 to hide, and ConfirmDialog takes 30 for either. PauseDialog alone does not close on
// the back key.
class PopupTest : public test::ViewsTest {
protected:
    PopupTest() {
        for (const char* name : {"Shop", "Confirm", "Pause"}) {
            world.Templates().Register(name, [this](Node& instance) {
                ++builds;
                instance.AddBehaviour<PopupContent>();
            });
        }
        popups.Database().Register({"ShopPopup", "Shop", 0.25, 0.2, true});
        popups.Database().Register({"ConfirmDialog", "Confirm", 0.5, 0.5, true});
        popups.Database().Register({"PauseDialog", "Pause", 0.25, 0.2, false});
    }

    void PressBack() { engine.Application().NotifyBackKey(); }
    // Shows the popup and runs the frames of its showing.
    Popup& ShowFully(const char* name) {
        // Show returns null for a name it cannot build, so only registered names with working
        // templates may be passed here.
        Popup& popup = *popups.Show(name);
        engine.RunFrames(Frames(popup.ShowSeconds()));
        EXPECT_EQ(popup.State(), Visibility::Shown) << name;
        return popup;
    }

    // Initialised before the constructor body runs, which already registers entries in this
    // manager's database.
    PopupManager& popups = PopupManager::CreateLayer(world, engine.Application(), screens);
    // Counts runs of the template builders, not showings.
    int builds = 0;
};

// Stops one frame short of each end and then steps over it, so a transition that ends a frame
// early or late fails. For 0.25 s that is 14 frames still Showing and Shown on the 15th.
TEST_F(PopupTest, ShowingAndHidingFinishOnTheFrameTheirTransitionsEnd) {
    struct Lengths {
        double show;
        double hide;
    };
    // The hide of 1/60 s is the shortest that still needs a frame: Frames(c.hide) - 1 is 0, so the
    // popup must be Hiding right after Hide() and Hidden one frame later.
    const Lengths cases[] = {{0.25, 0.2}, {0.5, 1.0 / 60.0}, {1.0, 0.1}, {0.6, 0.6}};
    int index = 0;
    for (const Lengths& c : cases) {
        const std::string name = "Timed" + std::to_string(index++);
        popups.Database().Register({name, "Shop", c.show, c.hide, true});
        Popup& popup = *popups.Show(name);
        const RaiseCounter shown(popup.finishedShowing);
        const RaiseCounter hidden(popup.finishedHiding);

        engine.RunFrames(Frames(c.show) - 1);
        EXPECT_EQ(popup.State(), Visibility::Showing) << name;
        EXPECT_EQ(shown.count, 0) << name;
        engine.RunFrame();
        EXPECT_EQ(popup.State(), Visibility::Shown) << name;
        EXPECT_EQ(shown.count, 1) << name;

        popup.Hide();
        engine.RunFrames(Frames(c.hide) - 1);
        EXPECT_EQ(popup.State(), Visibility::Hiding) << name;
        // The node has to stay active while hiding, or the way out would not be seen; it is
        // switched off only at the end.
        EXPECT_TRUE(popup.GetNode().IsActiveSelf()) << name;
        engine.RunFrame();
        EXPECT_EQ(popup.State(), Visibility::Hidden) << name;
        EXPECT_FALSE(popup.GetNode().IsActiveSelf()) << name;
        EXPECT_EQ(hidden.count, 1) << name;
        // A further second of frames shows that a finished transition does not raise its event
        // again.
        engine.RunFrames(60);
        EXPECT_EQ(shown.count, 1) << name;
        EXPECT_EQ(hidden.count, 1) << name;
    }

    popups.Database().Register({"Instant", "Shop", 0.0, 0.0, true});
    // Get builds the popup without showing it, which lets the counter subscribe before Show. With
    // a length of 0 the event is raised inside the Show call, too early for a later subscriber.
    Popup& instant = *popups.Get("Instant");
    const RaiseCounter shown(instant.finishedShowing);
    popups.Show("Instant");
    EXPECT_EQ(instant.State(), Visibility::Shown);
    EXPECT_EQ(shown.count, 1);
    instant.Hide();
    EXPECT_EQ(instant.State(), Visibility::Hidden);
}

TEST_F(PopupTest, TheDefaultTransitionFadesAndGrowsTheNodeIn) {
    Popup& popup = *popups.Show("ConfirmDialog");
    const RectTransform& pose = popup.GetNode().Transform();
    // The starting pose is applied by Show itself, before any frame runs, so the popup does not
    // flash at full size first.
    EXPECT_FLOAT_EQ(pose.alpha, 0.0f);
    EXPECT_FLOAT_EQ(pose.scale.x, RoutineTransition::HIDDEN_SCALE);

    engine.RunFrames(15);  // half of 0.5 s
    EXPECT_NEAR(pose.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(pose.scale.y, 0.9f, 1e-4f);
    engine.RunFrames(15);
    EXPECT_FLOAT_EQ(pose.alpha, 1.0f);
    EXPECT_FLOAT_EQ(pose.scale.x, 1.0f);

    popup.Hide();
    // 5 of the 30 hiding frames: the fade has begun but is not yet half done. The 25 below
    // complete it.
    engine.RunFrames(5);
    EXPECT_GT(pose.alpha, 0.5f);
    EXPECT_LT(pose.alpha, 1.0f);
    engine.RunFrames(25);
    EXPECT_FLOAT_EQ(pose.alpha, 0.0f);
}

// A reversal keeps the progress made and shortens the way back to match, instead of jumping to
// fully shown first. The interrupted showing never raises finishedShowing.
TEST_F(PopupTest, AHideDuringAShowingTurnsRoundFromWhereItStands) {
    Popup& shop = *popups.Show("ShopPopup");
    const RaiseCounter shown(shop.finishedShowing);
    engine.RunFrames(12);  // 0.2 of 0.25 s: four fifths in
    shop.Hide();
    // The way back is four fifths of the 0.2 s hide: 0.16 s, done in the tenth frame.
    engine.RunFrames(9);
    EXPECT_EQ(shop.State(), Visibility::Hiding);
    engine.RunFrame();
    EXPECT_EQ(shop.State(), Visibility::Hidden);
    EXPECT_EQ(shown.count, 0);
}

TEST_F(PopupTest, APopupShownOverAnotherGoesOnTopAndTheLastShownFollowsTheStack) {
    Popup& shop = ShowFully("ShopPopup");
    Node& blocker = *popups.Blocker();
    EXPECT_TRUE(RaycastBlocker::Blocks(blocker));
    // The blocker directly below the top popup keeps input from what lies beneath while leaving
    // the popup itself reachable.
    EXPECT_EQ(blocker.SiblingIndex() + 1, shop.GetNode().SiblingIndex());

    Popup& confirm = *popups.Show("ConfirmDialog");
    EXPECT_EQ(popups.LastShown(), &confirm);
    EXPECT_EQ(confirm.GetNode().SiblingIndex(), popups.GetNode().ChildCount() - 1);
    EXPECT_EQ(blocker.SiblingIndex() + 1, confirm.GetNode().SiblingIndex());
    // The shop is still visible but now lies under the blocker, so it takes no input until the
    // dialog has gone.
    EXPECT_LT(shop.GetNode().SiblingIndex(), blocker.SiblingIndex());

    engine.RunFrames(30);
    confirm.Hide();
    EXPECT_EQ(popups.LastShown(), &shop);  // a hiding popup is no longer the shown one
    EXPECT_EQ(blocker.SiblingIndex() + 1, confirm.GetNode().SiblingIndex());  // but still takes the input
    engine.RunFrames(30);
    // Only when the dialog is fully hidden does the blocker move back down to the shop.
    EXPECT_EQ(blocker.SiblingIndex() + 1, shop.GetNode().SiblingIndex());

    shop.Hide();
    EXPECT_EQ(popups.LastShown(), nullptr);
    // LastShown skips a popup that is hiding, while IsAnyVisible still counts it until its 12
    // frames are over.
    EXPECT_TRUE(popups.IsAnyVisible());
    engine.RunFrames(12);
    EXPECT_FALSE(popups.IsAnyVisible());
    EXPECT_FALSE(RaycastBlocker::Blocks(blocker));
}

// The queue moves on when no popup is visible, whether the visible ones came through the queue or
// through Show. Waiting popups start one at a time, in the order they were queued.
TEST_F(PopupTest, AQueuedPopupWaitsUntilEveryPopupUpHasClosed) {
    EXPECT_TRUE(popups.ShowQueued("ShopPopup"));  // nothing up: at once
    Popup& shop = *popups.Get("ShopPopup");
    EXPECT_EQ(shop.State(), Visibility::Showing);
    engine.RunFrames(15);

    EXPECT_TRUE(popups.ShowQueued("ConfirmDialog"));
    EXPECT_TRUE(popups.ShowQueued("PauseDialog"));
    Popup& confirm = *popups.Get("ConfirmDialog");
    Popup& pause = *popups.Get("PauseDialog");
    EXPECT_EQ(confirm.State(), Visibility::Hidden);
    EXPECT_EQ(popups.Waiting(), (std::vector<std::string>{"ConfirmDialog", "PauseDialog"}));

    shop.Hide();
    // One frame short of the shop's 12-frame hide: a popup on its way out still holds the queue
    // back.
    engine.RunFrames(11);
    EXPECT_EQ(confirm.State(), Visibility::Hidden);
    engine.RunFrame();  // the shop's hiding ends: the first waiting popup starts in the same frame
    EXPECT_EQ(shop.State(), Visibility::Hidden);
    EXPECT_EQ(confirm.State(), Visibility::Showing);
    EXPECT_EQ(popups.Waiting(), std::vector<std::string>{"PauseDialog"});

    engine.RunFrames(30);
    popups.Show("ShopPopup");  // shown at once, over the queue
    EXPECT_EQ(shop.State(), Visibility::Showing);
    confirm.Hide();
    // The dialog's 30 hiding frames end here, and the shop's 15-frame showing has long finished,
    // so the shop alone holds the queue back.
    engine.RunFrames(30);
    EXPECT_EQ(pause.State(), Visibility::Hidden);  // the shop is still up
    shop.Hide();
    engine.RunFrames(12);
    EXPECT_EQ(pause.State(), Visibility::Showing);
    EXPECT_TRUE(popups.Waiting().empty());
}

// Hide on a popup that only waits returns true and takes it out of the queue, so it is not shown
// later.
TEST_F(PopupTest, HidingAWaitingPopupDropsItFromTheQueue) {
    Popup& shop = ShowFully("ShopPopup");
    popups.ShowQueued("ConfirmDialog");
    popups.ShowQueued("PauseDialog");
    EXPECT_TRUE(popups.Hide("ConfirmDialog"));
    EXPECT_EQ(popups.Waiting(), std::vector<std::string>{"PauseDialog"});

    // Hide(true) skips the transition. The next waiting popup starts within this call, as no frame
    // runs before the check.
    shop.Hide(true);
    EXPECT_EQ(popups.Get("PauseDialog")->State(), Visibility::Showing);
    engine.RunFrames(60);
    EXPECT_EQ(popups.Get("ConfirmDialog")->State(), Visibility::Hidden);
}

// The key goes to the top popup alone. While that popup is coming in or going out the press is
// swallowed: it neither closes a popup below nor counts as unhandled.
TEST_F(PopupTest, TheBackKeyClosesTheTopPopupOnlyOnceItIsFullyShown) {
    const RaiseCounter unhandled(popups.backPressedWithoutPopup);
    Popup& shop = ShowFully("ShopPopup");
    Popup& confirm = *popups.Show("ConfirmDialog");
    const RaiseCounter heard(confirm.backPressed);

    engine.RunFrames(10);
    PressBack();  // still coming in
    EXPECT_EQ(confirm.State(), Visibility::Showing);
    EXPECT_EQ(heard.count, 0);

    // With the 10 frames above this makes the 30 that ConfirmDialog needs to be fully shown.
    engine.RunFrames(20);
    PressBack();
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(confirm.State(), Visibility::Hiding);
    PressBack();  // the top popup is on its way out: nothing reaches the one below
    EXPECT_EQ(shop.State(), Visibility::Shown);

    engine.RunFrames(30);
    PressBack();
    EXPECT_EQ(shop.State(), Visibility::Hiding);
    engine.RunFrames(12);
    // The two swallowed presses and the two that closed a popup are not reported as unhandled;
    // only the next one, with no popup up, is.
    EXPECT_EQ(unhandled.count, 0);
    PressBack();
    EXPECT_EQ(unhandled.count, 1);
}

TEST_F(PopupTest, APopupThatDoesNotCloseOnBackOnlyHearsTheKey) {
    Popup& pause = ShowFully("PauseDialog");
    const RaiseCounter heard(pause.backPressed);
    PressBack();
    EXPECT_EQ(heard.count, 1);
    // Longer than the 12-frame hide, so a hide started by the key would have shown by now.
    engine.RunFrames(30);
    EXPECT_EQ(pause.State(), Visibility::Shown);
}

TEST_F(PopupTest, TheBackKeyIsIgnoredWhileTheLayerIsInactive) {
    // Shown to the end first, because deactivating the layer would also finish a running
    // transition and blur what is tested.
    Popup& shop = ShowFully("ShopPopup");
    popups.GetNode().SetActive(false);
    PressBack();
    popups.GetNode().SetActive(true);
    EXPECT_EQ(shop.State(), Visibility::Shown);
    PressBack();
    EXPECT_EQ(shop.State(), Visibility::Hiding);
}

// The callback belongs to one showing. It runs on that showing's last frame, at once if the popup
// is already shown, and is dropped if a hide comes first.
TEST_F(PopupTest, TheShowCallbackRunsOnceWhenThatShowingIsOver) {
    int calls = 0;
    const auto count = [&calls] { ++calls; };
    Popup& shop = *popups.Show("ShopPopup", count);
    engine.RunFrames(14);
    EXPECT_EQ(calls, 0);
    engine.RunFrame();
    EXPECT_EQ(calls, 1);
    popups.Show("ShopPopup", count);  // already fully shown: at once
    EXPECT_EQ(calls, 2);

    shop.Hide(true);
    popups.Show("ShopPopup", count);
    shop.Hide();  // before the showing is over: the callback goes with it
    engine.RunFrames(30);
    // Shown again without a callback and run to its end: the count staying at 2 proves that the
    // dropped one was not kept for the next showing.
    popups.Show("ShopPopup");
    engine.RunFrames(30);
    EXPECT_EQ(calls, 2);
}

// Get builds the instance under the layer, named after the popup and not its template, but
// inactive; its behaviours therefore do not wake until the first showing.
TEST_F(PopupTest, APopupIsBuiltHiddenOnceAndReusedByEveryShowing) {
    Popup& shop = *popups.Get("ShopPopup");
    auto& content = *shop.GetNode().GetBehaviour<PopupContent>();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(content.awakenings, 0);  // its content wakes with the first showing
    EXPECT_EQ(shop.GetNode().Name(), "ShopPopup");
    EXPECT_EQ(shop.GetNode().Parent(), &popups.GetNode());

    for (int showing = 1; showing <= 2; ++showing) {
        EXPECT_EQ(popups.Show("ShopPopup"), &shop);
        engine.RunFrames(15);
        shop.Hide();
        engine.RunFrames(12);
        EXPECT_EQ(content.enablings, showing);
    }
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(content.awakenings, 1);
}

// Failures come back as null or false and an error in the log, not as an exception. Nothing is
// left in the queue or on screen.
TEST_F(PopupTest, UnknownNamesAndFailingTemplatesShowNothing) {
    EXPECT_EQ(popups.Show("NoSuchPopup"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchPopup"));
    EXPECT_FALSE(popups.ShowQueued("NoSuchPopup"));
    EXPECT_FALSE(popups.Hide("NoSuchPopup"));
    EXPECT_TRUE(popups.Waiting().empty());

    world.Templates().Register("Broken", [](Node&) { throw std::runtime_error("no art"); });
    popups.Database().Register({"BrokenPopup", "Broken", 0.25, 0.2, true});
    EXPECT_EQ(popups.Show("BrokenPopup"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no art"));
    EXPECT_FALSE(popups.IsAnyVisible());
    // A blocker left active after the failed build would swallow input with no popup up to close.
    EXPECT_FALSE(RaycastBlocker::Blocks(*popups.Blocker()));
}

// An inactive layer cannot advance a transition, so it is completed at once: a showing ends Shown
// and raises its event, a hiding ends Hidden.
TEST_F(PopupTest, DeactivatingTheLayerEndsATransitionAsIfItsTimeHadPassed) {
    Popup& shop = *popups.Show("ShopPopup");
    const RaiseCounter shown(shop.finishedShowing);
    engine.RunFrames(3);
    popups.GetNode().SetActive(false);
    EXPECT_EQ(shop.State(), Visibility::Shown);
    EXPECT_EQ(shown.count, 1);
    EXPECT_FLOAT_EQ(shop.GetNode().Transform().alpha, 1.0f);

    popups.GetNode().SetActive(true);
    Popup& confirm = *popups.Show("ConfirmDialog");
    engine.RunFrames(30);
    confirm.Hide();
    engine.RunFrames(3);
    popups.GetNode().SetActive(false);
    EXPECT_EQ(confirm.State(), Visibility::Hidden);
    // The popup's own flag is checked, since the inactive layer alone would not clear it;
    // otherwise the dialog would reappear with the layer.
    EXPECT_FALSE(confirm.GetNode().IsActiveSelf());
}

TEST_F(PopupTest, EveryShowingReportsThePopupNameAsTheCurrentScreen) {
    ShowFully("ShopPopup");
    Popup& confirm = ShowFully("ConfirmDialog");
    // Subscribed after the shop's first showing has finished, so the count of 1 below comes from
    // the repeated Show alone.
    const RaiseCounter shown(popups.Get("ShopPopup")->finishedShowing);
    Popup& shop = *popups.Show("ShopPopup");  // again, and already shown: back on top, over at once
    EXPECT_EQ(reported, (std::vector<std::string>{"ShopPopup", "ConfirmDialog", "ShopPopup"}));
    EXPECT_EQ(screens.CurrentScreen(), "ShopPopup");
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(popups.LastShown(), &shop);
    EXPECT_GT(shop.GetNode().SiblingIndex(), confirm.GetNode().SiblingIndex());
}

// A transition that ends only when the test says so: stands for the tween-based one.
class ManualTransition final : public Transition {
public:
    // Kept outside the transition because the factory gives the transition away; through this
    // record the test can still read the calls and end them by hand.
    struct Moves {
        std::vector<TransitionDirection> plays;
        std::vector<double> lengths;
        std::function<void()> finish;
    };
    explicit ManualTransition(Moves& moves) : moves(moves) {}
    // Only stores the callback, so time passing changes nothing. A later Play replaces the
    // callback of the one before.
    void Play(TransitionDirection direction, double seconds, std::function<void()> finished) override {
        moves.plays.push_back(direction);
        moves.lengths.push_back(seconds);
        moves.finish = std::move(finished);
    }
    // A snap drops the pending callback, so the interrupted move can no longer report an end.
    void Snap(TransitionDirection) override { moves.finish = {}; }

private:
    Moves& moves;
};

// The manager must wait for the transition's callback rather than time the popup itself: 100
// frames are far more than the 15 of 0.25 s, yet the popup is still Showing.
TEST_F(PopupTest, AnotherTransitionTakesOverThroughTheFactory) {
    ManualTransition::Moves moves;
    Node& layer = world.CreateNode("OtherLayer");
    auto& manager = layer.AddBehaviour<PopupManager>(engine.Application(), screens, [&moves](Behaviour&) {
        return std::make_unique<ManualTransition>(moves);
    });
    manager.Database().Register({"ShopPopup", "Shop", 0.25, 0.2, true});

    Popup& shop = *manager.Show("ShopPopup");
    engine.RunFrames(100);
    EXPECT_EQ(shop.State(), Visibility::Showing);
    moves.finish();
    EXPECT_EQ(shop.State(), Visibility::Shown);
    shop.Hide();
    // By now this is the callback of the Out move, which Hide stored through Play.
    moves.finish();
    EXPECT_EQ(shop.State(), Visibility::Hidden);
    EXPECT_EQ(moves.plays, (std::vector{TransitionDirection::In, TransitionDirection::Out}));
    EXPECT_EQ(moves.lengths, (std::vector{0.25, 0.2}));
}

}  // namespace
}  // namespace glyphora
