/*
 * Checks what a group does to the nodes below it: it fades their drawing, and it decides whether
 * presses reach them and whether their controls respond. The first test reads alphas from the draw
 * commands as groups are nested, disabled and faded out. The second taps one spot shared by two
 * overlapping buttons and counts who clicks. Together they keep fading, blocking and
 * interactability separate effects.
 */
#include "engine/ui/GroupAlpha.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/UiTestSupport.h"

namespace glyphora {
namespace {

using test::Down;
using test::Up;

TEST(GroupAlpha, MultipliesTheAlphaOfEverythingBelowIt) {
    test::UiRig rig;
    Node& panel = rig.AddNode("Panel", {0, 0, 540, 960});
    GroupAlpha& outer = panel.AddBehaviour<GroupAlpha>();
    outer.alpha = 0.5f;
    Node& card = rig.AddNode("Card", {20, 20, 200, 200}, &panel);
    card.AddBehaviour<GroupAlpha>().alpha = 0.5f;
    Image& image = rig.AddImage("Face", {0, 0, 100, 100}, &card);
    image.color = {255, 0, 0, 200};
    image.GetNode().Transform().alpha = 0.8f;
    // Lies under the outer group only, so it shows that the card's group does not affect its
    // siblings.
    rig.AddImage("Beside", {300, 0, 100, 100}, &panel);

    rig.Frame();
    auto fills = rig.Drawn(DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color.a, 40);   // 200 · 0.5 · 0.5 · 0.8
    EXPECT_EQ(fills[1].color.a, 128);  // 255 · 0.5

    // Only the outer factor drops out: the face becomes 200 · 0.5 · 0.8 = 80 with the card's group
    // still counted, and its neighbour returns to 255.
    outer.SetEnabled(false);  // a disabled group counts for nothing
    rig.Frame();
    fills = rig.Drawn(DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color.a, 80);
    EXPECT_EQ(fills[1].color.a, 255);

    outer.SetEnabled(true);
    outer.alpha = 0.0f;  // nothing of it is drawn, yet it still takes presses
    rig.Frame();
    EXPECT_TRUE(rig.Drawn(DrawKind::FillRect).empty());
    // The point is inside Face, which covers 20 to 120 both ways; the panel and card have no
    // graphic, so Face is the single hit.
    EXPECT_EQ(RaycastAll(rig.world, {50, 50}).size(), 1u);
}

TEST(GroupAlpha, LetsPressesThroughOrTurnsTheControlsOff) {
    struct Case {
        const char* what;
        bool blocksRaycasts;
        bool interactable;
        int behindClicks;
        int frontClicks;
    };
    const Case cases[] = {
        {"an ordinary group: the front button takes the tap", true, true, 0, 1},
        {"a group that blocks no ray casts: the tap reaches behind", false, true, 1, 0},
        {"a group that forbids interaction: nobody clicks", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::UiRig rig;
        // Both buttons cover the same rectangle, and the overlay is added later, so Front lies on
        // top and the tap can reach Behind only by passing through the group.
        Button& behind = rig.AddImage("Behind", {100, 100, 200, 100}).GetNode().AddBehaviour<Button>();
        Node& overlay = rig.AddNode("Overlay", {0, 0, 540, 960});
        GroupAlpha& group = overlay.AddBehaviour<GroupAlpha>();
        group.blocksRaycasts = c.blocksRaycasts;
        group.interactable = c.interactable;
        Button& front =
            rig.AddImage("Front", {100, 100, 200, 100}, &overlay).GetNode().AddBehaviour<Button>();
        int behindClicks = 0;
        int frontClicks = 0;
        const Subscription a = behind.onClick.Subscribe([&] { ++behindClicks; });
        const Subscription b = front.onClick.Subscribe([&] { ++frontClicks; });
        rig.Frame();
        rig.Frame({Down({200, 150})});
        rig.Frame({Up({200, 150})});
        EXPECT_EQ(behindClicks, c.behindClicks);
        EXPECT_EQ(frontClicks, c.frontClicks);
        // Front's own flag is never touched, so a false here comes from the group. With ray casts
        // unblocked it stays true, although the tap passes it by. When interaction is forbidden,
        // Front still stops the tap, so Behind gets no click either.
        EXPECT_EQ(front.IsInteractable(), c.interactable);
    }
}

}  // namespace
}  // namespace glyphora
