#include "engine/ui/LookCopy.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTestSupport.h"

namespace glyphora {
namespace {

using test::Down;
using test::Up;

// A round button with a caption, a hidden overlay and a behaviour of its own; its copy is made above a
// dim that covers the whole canvas, as a tutorial shows a control over its overlay.
struct Copied {
    Copied() {
        Image& face = rig.AddImage("Hint", {100, 700, 90, 90});
        face.color = Color::FromRgb(0x25B3A3);
        face.cornerRadius = 45.0f;
        face.edgeDepth = 5.0f;
        Button& button = face.GetNode().AddBehaviour<Button>();
        clicks = button.onClick.Subscribe([this] { ++clicked; });
        Label& caption = rig.AddNode("Glyph", {0, 0, 90, 90}, &face.GetNode()).AddBehaviour<Label>();
        caption.text = "A";
        caption.color = Color::FromRgb(0xFFFFFF);
        rig.AddImage("Cooldown", {0, 0, 90, 90}, &face.GetNode()).GetNode().SetActive(false);
        rig.AddNode("Scroller", {0, 0, 10, 10}, &face.GetNode()).AddBehaviour<ScrollView>();
        original = &face.GetNode();

        Image& dim = rig.AddImage("Dim", {0, 0, 540, 960});
        dim.color = Color{0, 0, 0, 160};
        copy = &CopyLook(*original, dim.GetNode(), "HintCopy");
        rig.Frames(2);
    }

    test::UiRig rig;
    Node* original = nullptr;
    Node* copy = nullptr;
    int clicked = 0;
    Subscription clicks;
};

TEST(LookCopyTest, TheCopyLooksLikeTheOriginalButTakesNoPress) {
    Copied controls;
    const Node& copy = *controls.copy;
    EXPECT_EQ(copy.WorldBounds().Center(), controls.original->WorldBounds().Center());
    ASSERT_EQ(copy.ChildCount(), 3u);
    const Image* face = copy.GetBehaviour<Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->color, Color::FromRgb(0x25B3A3));
    EXPECT_EQ(face->cornerRadius, 45.0f);
    EXPECT_EQ(face->edgeDepth, 5.0f);
    // Shown as the control stands, not greyed out as a disabled one.
    EXPECT_EQ(face->tint, (Color{255, 255, 255, 255}));
    EXPECT_EQ(copy.Child(0).GetBehaviour<Label>()->text, "A");
    EXPECT_FALSE(copy.Child(1).IsActiveSelf());
    // Only the look comes along.
    EXPECT_EQ(copy.Child(2).BehaviourCount(), 0u);
    EXPECT_FALSE(copy.GetBehaviour<Button>()->interactable);

    // A press on the copy lands on the dim below it: neither the copy nor the covered control clicks.
    const Vec2 middle = copy.WorldBounds().Center();
    EXPECT_EQ(RaycastAll(controls.rig.world, middle).front().node->Name(), "Dim");
    controls.rig.Frame({Down(middle)});
    controls.rig.Frame({Up(middle)});
    EXPECT_EQ(controls.clicked, 0);
}

}  // namespace
}  // namespace glyphora
