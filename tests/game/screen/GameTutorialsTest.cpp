#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/input/InputFrame.h"
#include "engine/node/DrawOrder.h"
#include "engine/render/LayoutScaler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/GameScreenTestSupport.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FoundAccidentallyAppearedWordTutorial.h"
#include "game/tutorials/PackWordTutorial.h"
#include "game/tutorials/TutorialHand.h"
#include "game/tutorials/TutorialSupport.h"

namespace glyphora {
namespace {

using test::GameScreenTest;

// The game screen's tutorials of the pack word and the extra coins, on the stand-in board, with taps
// through the pointer and the animators running.
class GameTutorialsTest : public GameScreenTest {
protected:
    GameTutorialsTest() {
        TutorialSupport::Configure(store.get(), &playerCrashes);
        // The hint tutorial of the first opening is not what these cases look at.
        TutorialSupport::MarkShown(BonusTutorial::FLAG_KEY);
        LayoutScaler layout;
        layout.Update(LayoutScaler::REFERENCE_SIZE);
        world.SetCanvasRect(layout.CanvasRect());
        game->GetNode().AddBehaviour<Canvas>();
    }
    ~GameTutorialsTest() override { TutorialSupport::Configure(nullptr, nullptr); }

    PackWordTutorial& PackWord() { return *game->packWordTutorial.Get(); }
    FoundAccidentallyAppearedWordTutorial& Coins() { return *game->extraCoinsTutorial.Get(); }
    static bool Showing(const Behaviour& tutorial) { return tutorial.GetNode().IsActiveInHierarchy(); }
    void Tap(Vec2 at) {
        input.BeginFrame();
        input.Push({InputEventType::PointerDown, at, {}});
        engine.RunFrame();
        input.BeginFrame();
        input.Push({InputEventType::PointerUp, at, {}});
        engine.RunFrame();
        input.BeginFrame();
    }
    void TapMiddle() { Tap(game->GetNode().WorldBounds().Center()); }
    void SolveLevel() {
        for (std::size_t i = 0; i < board->words.size(); ++i) {
            if (!board->IsFound(board->words[i])) {
                board->Find(i);
            }
        }
    }

    AnimationSystem animation{engine};
    InputFrame input;
    PointerDispatcher dispatcher{engine, input};
};

TEST_F(GameTutorialsTest, ThePackWordTutorialComesAtTheFirstCatchEverAndTheLevelEndWaitsForItsTap) {
    Open("first");
    board->flying = true;
    board->PackWordAnimationStartedEvent.Raise();
    EXPECT_TRUE(Showing(PackWord()));
    EXPECT_TRUE(PackWord().InProgress());
    EXPECT_EQ(board->tutorialLooks, 1);
    EXPECT_EQ(store->GetInt(PackWordTutorial::FLAG_KEY), 1);
    // Asked again while it runs (a second catch in the same level): no second start.
    EXPECT_FALSE(PackWord().ShowIfNeed());

    // The pack word was the last word: the letters land, and the end popup still waits for the tap.
    SolveLevel();
    RunSeconds(0.2);
    board->flying = false;
    TapMiddle();  // too early: it has not appeared yet
    RunSeconds(1.0);
    EXPECT_EQ(PackWord().CurrentState(), PackWordTutorial::State::WaitForAction);
    EXPECT_FALSE(IsUp(EndGameDialog::POPUP_NAME));

    int finished = 0;
    const Subscription finishedCount = PackWord().TutorialFinishedEvent.Subscribe([&] { ++finished; });
    TapMiddle();
    RunSeconds(1.0);
    EXPECT_FALSE(Showing(PackWord()));
    EXPECT_EQ(PackWord().CurrentState(), PackWordTutorial::State::Disappeared);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(IsUp(EndGameDialog::POPUP_NAME));

    // Later catches keep the catcher's own look.
    popups.Get(EndGameDialog::POPUP_NAME)->Hide(true);
    Open("first");
    board->PackWordAnimationStartedEvent.Raise();
    EXPECT_FALSE(Showing(PackWord()));
    EXPECT_FALSE(PackWord().InProgress());
    EXPECT_EQ(board->tutorialLooks, 1);
}

TEST_F(GameTutorialsTest, ThePackWordTutorialDimsTheBannerRoomAndLiftsTheCatcherAboveItsDimWhileItShows) {
    Node& screen = world.CreateNode("Screen");
    screen.AddBehaviour<Canvas>();
    Node& catcher = world.CreateNode("Catcher", &screen);
    PackWordTutorial& tutorial = PackWordTutorial::Build(screen, &catcher);
    const Node* dim = tutorial.GetNode().Find("Dim");
    ASSERT_NE(dim, nullptr);
    const auto drawIndex = [this](const Node& node) {
        const std::vector<Node*> order = CollectDrawOrder(world);
        return std::find(order.begin(), order.end(), &node) - order.begin();
    };
    const Node& hand = tutorial.GetNode().GetBehaviourInChildren<TutorialHand>(true)->GetNode();
    ASSERT_TRUE(tutorial.ShowIfNeed());
    RunSeconds(1.0);
    const Rect screenArea = screen.WorldBounds();
    const Rect dimmed = dim->WorldBounds();
    EXPECT_EQ(dimmed.y, screenArea.y);
    EXPECT_GT(dimmed.y + dimmed.height, screenArea.y + screenArea.height);  // the banner's room below
    EXPECT_GT(drawIndex(catcher), drawIndex(*dim));
    EXPECT_GT(drawIndex(hand), drawIndex(catcher));

    tutorial.Close();
    tutorial.GetNode().SetActive(true);  // the order as it would stand if the dim were still drawn
    EXPECT_LT(drawIndex(catcher), drawIndex(*dim));
}

TEST_F(GameTutorialsTest, TheExtraCoinsTutorialShowsACopyOfTheCoinCounterOnceAndLeavesOnATap) {
    Open("second");
    board->ExtraCoinsReceivedAnimationStartedEvent.Raise();
    EXPECT_TRUE(Showing(Coins()));
    RunSeconds(1.0);
    const Node* copy = Coins()._coinsWidgetClone.Get();
    const Node* counter = world.FindWithTag(FoundAccidentallyAppearedWordTutorial::COINS_TAG);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(copy->WorldBounds().Center(), counter->WorldBounds().Center());
    EXPECT_FALSE(copy->GetBehaviour<Button>()->interactable);

    // A tap on the copy goes to the overlay, never to the shop behind it.
    Tap(copy->WorldBounds().Center());
    RunSeconds(1.0);
    EXPECT_FALSE(Showing(Coins()));
    EXPECT_FALSE(IsUp("ShopPopup"));

    board->ExtraCoinsReceivedAnimationStartedEvent.Raise();
    EXPECT_FALSE(Showing(Coins()));
    EXPECT_EQ(store->GetInt(FoundAccidentallyAppearedWordTutorial::FLAG_KEY), 1);
}

}  // namespace
}  // namespace glyphora
