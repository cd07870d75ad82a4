#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/LinearLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestSupport.h"

namespace glyphora {
namespace {

using test::Down;
using test::Move;
using test::Up;
using test::Wheel;

// A 200-unit viewport at y = 300 over ten 100-unit rows stacked by a layout that fits the content to
// them: 1000 units of content, 800 of them to scroll through.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        Image& viewport = rig.AddImage("List", {50, 300, 400, 200});
        viewport.GetNode().AddBehaviour<RectMask>();
        view = &viewport.GetNode().AddBehaviour<ScrollView>();
        Node& content = rig.AddNode("Content", {0, 0, 400, 0}, &viewport.GetNode());
        content.Transform().pivot = {0.5f, 0.0f};
        content.Transform().anchoredPosition = {200, 0};
        VerticalLayout& layout = content.AddBehaviour<VerticalLayout>();
        layout.fitToChildren = true;
        layout.controlChildWidth = true;
        for (int i = 0; i < 10; ++i) {
            rig.AddImage("Row", {0, 0, 0, 100}, &content);
        }
        view->content = content;
        subscription = view->onValueChanged.Subscribe([this](float v) { reported.push_back(v); });
        rig.Frame();
    }

    // Drags from y = 450 up by `distance`, 10 units a frame, and lets go without stopping.
    void DragUp(float distance) {
        rig.Frame({Down({250, 450})});
        rig.Frame({Move({250, 440})});  // the drag begins here
        for (float y = 440 - 10; y >= 440 - distance; y -= 10) {
            rig.Frame({Move({250, y})});
        }
        rig.Frame({Up({250, 440 - distance})});
    }

    test::UiRig rig;
    ScrollView* view = nullptr;
    std::vector<float> reported;
    Subscription subscription;
};

TEST_F(ScrollViewTest, TheContentFollowsADragAndTheWheelFromTheTop) {
    ASSERT_FLOAT_EQ(view->ContentHeight(), 1000.0f);
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.0f);
    EXPECT_TRUE(reported.empty());  // settling in is no change

    view->inertia = false;
    DragUp(100);
    rig.Frames(10);
    EXPECT_NEAR(view->NormalizedPosition(), 1.0f - 100.0f / 800.0f, 1e-5f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), view->NormalizedPosition(), 1e-6f);

    rig.Frame({Wheel({250, 400}, -1)});  // one notch towards the player: 60 units down the list
    EXPECT_NEAR(view->ScrollOffset(), 160.0f, 1e-3f);
    rig.Frame({Wheel({250, 400}, 5)});  // far past the top: stops there
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.0f);
    rig.Frame({Wheel({250, 250}, -1)});  // over nothing of the list
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.0f);

    view->SetNormalizedPosition(0.25f);
    rig.Frame();
    EXPECT_NEAR(view->ScrollOffset(), 600.0f, 1e-3f);
    EXPECT_NEAR(reported.back(), 0.25f, 1e-6f);
}

TEST_F(ScrollViewTest, APullPastTheTopStretchesWhenElasticAndSpringsBack) {
    rig.Frame({Down({250, 350})});
    rig.Frame({Move({250, 360})});
    rig.Frame({Move({250, 460})});  // 100 units down past the top
    // The rubber band gives (1 − 1 / (100 · 0.55 / 200 + 1)) · 200 of the 100 units.
    const float stretch = (1.0f - 1.0f / (100.0f * 0.55f / 200.0f + 1.0f)) * 200.0f;
    EXPECT_NEAR(view->ScrollOffset(), -stretch, 1e-3f);
    EXPECT_GT(view->NormalizedPosition(), 1.0f);

    rig.Frame({Up({250, 460})});
    rig.Frames(30);  // half a second: far longer than the spring's 0.1 s
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(view->Velocity(), 0.0f);
}

TEST_F(ScrollViewTest, APullPastTheTopGoesNowhereWhenClamped) {
    view->edges = ScrollView::Edges::Clamped;
    rig.Frame({Down({250, 350})});
    rig.Frame({Move({250, 360})});
    rig.Frame({Move({250, 460})});
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.0f);
    rig.Frame({Up({250, 460})});
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.0f);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ScrollViewTest, AFlungListGlidesOnSlowingDownUntilItStops) {
    // 300 units in 30 frames of 1/60 s: the measured speed approaches 600 units/s by a sixth of the gap
    // each frame, and after release loses the share 1 − 0.135^(1/60) of itself every frame.
    DragUp(300);
    const double dt = 1.0 / 60.0;
    const double speed = 600.0 * (1.0 - std::pow(5.0 / 6.0, 30));
    const double keep = std::pow(0.135, dt);
    const double glide = speed * dt * keep / (1.0 - keep);               // the sum of the shrinking steps
    EXPECT_NEAR(view->ScrollOffset(), 300.0 + speed * keep * dt, 1e-2);  // the release frame's step

    std::vector<float> steps;
    float previous = view->ScrollOffset();
    for (int frame = 0; frame < 240; ++frame) {
        rig.Frame();
        steps.push_back(view->ScrollOffset() - previous);
        previous = view->ScrollOffset();
    }
    EXPECT_NEAR(view->ScrollOffset(), 300.0 + glide, 1.0);  // the last units under 1 unit/s are dropped
    EXPECT_FLOAT_EQ(view->Velocity(), 0.0f);
    EXPECT_FLOAT_EQ(steps.back(), 0.0f);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(reported.back(), 1.0f - view->ScrollOffset() / 800.0f, 1e-5f);
}

TEST_F(ScrollViewTest, AFlingPastTheBottomComesBackToTheEdge) {
    view->SetNormalizedPosition(0.0f);
    rig.Frame();
    DragUp(100);  // already at the bottom: pulled past it, released moving
    EXPECT_LT(view->NormalizedPosition(), 0.0f);
    rig.Frames(60);
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(view->Velocity(), 0.0f);
}

}  // namespace
}  // namespace glyphora
