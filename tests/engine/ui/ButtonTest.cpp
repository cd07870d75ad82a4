/*
 * Drives buttons, a scrolling list and a slider with scripted pointer events, then checks clicks,
 * tints, drawn rectangles, list offset and slider values. Controls builds one scene on a UiRig and
 * counts clicks per button through subscriptions. A Gesture row holds the input for successive
 * frames and the totals due after the last one, and the table test plays every row on a fresh
 * Controls. The pressed-look test uses the same scene but checks between frames, while the slider
 * test builds a rig of its own.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestSupport.h"

namespace glyphora {
namespace {

using test::Down;
using test::Move;
using test::Up;

constexpr Vec2 PLAY{200, 130};
// The icon covers (110, 110) to (150, 150), so this point lands on a child image and the click has
// to reach the button on its parent.
constexpr Vec2 PLAY_ICON{130, 130};
constexpr Vec2 OTHER{200, 230};
// Row's centre on the canvas: the list starts at (50, 400) and the row at (20, 20) inside it, 360
// × 60, which gives 50 + 20 + 180 = 250 and 400 + 20 + 30 = 450.
constexpr Vec2 ROW{250, 450};

// Two buttons (the first with a caption and an icon), and a list whose first row is a button.
struct Controls {
    Controls() {
        Image& face = rig.AddImage("Play", {100, 100, 200, 60});
        play = &face.GetNode().AddBehaviour<Button>();
        rig.AddNode("Caption", {60, 0, 140, 60}, &face.GetNode()).AddBehaviour<Label>().text = "Play";
        rig.AddImage("Icon", {10, 10, 40, 40}, &face.GetNode());
        other = &rig.AddImage("Other", {100, 200, 200, 60}).GetNode().AddBehaviour<Button>();

        Image& viewport = rig.AddImage("List", {50, 400, 400, 200});
        viewport.color = {0, 0, 0, 0};
        viewport.GetNode().AddBehaviour<RectMask>();
        list = &viewport.GetNode().AddBehaviour<ScrollView>();
        // Without inertia the offset after the release is just what the drag moved, so it can be
        // compared with a fixed number.
        list->inertia = false;
        Node& content = rig.AddNode("Content", {0, 0, 400, 1000}, &viewport.GetNode());
        list->content = content;
        row = &rig.AddImage("Row", {20, 20, 360, 60}, &content).GetNode().AddBehaviour<Button>();

        // The lambda copies the button pointer because the loop variable is gone by the time a
        // click arrives. It also keeps this, so a Controls must stay where it was built.
        for (Button* button : {play, other, row}) {
            subscriptions.push_back(button->onClick.Subscribe([this, button] { ++clicks[button]; }));
        }
        rig.Frame();
    }

    // A button that was never clicked has no entry yet; operator[] adds one with zero, which is
    // why this method is not const.
    int Clicks(Button* button) { return clicks[button]; }

    // Declared first and so destroyed last: the subscriptions and the click map go before the
    // nodes they refer to.
    test::UiRig rig;
    Button* play = nullptr;
    Button* other = nullptr;
    Button* row = nullptr;
    ScrollView* list = nullptr;
    std::map<Button*, int> clicks;
    std::vector<Subscription> subscriptions;
};

struct Gesture {
    const char* what;
    std::function<void(Controls&)> setUp;
    // One inner list per frame: events in the same list arrive together, which is how a tap within
    // one frame differs from a tap over two.
    std::vector<std::vector<InputEvent>> frames;
    int playClicks;
    int rowClicks;
    float listOffset;
};

TEST(Button, ClicksOnlyForAPressAndReleaseThatStayOnIt) {
    const auto none = [](Controls&) {};
    // The wobble moves (6, 5), about 7.8 units, and still clicks. The list drag first moves 12
    // units, which only begins the drag, then 30 more, and only those 30 count as offset. By then
    // the row has moved up to y = 390 to 450, so the release at 408 is still over it: the drag
    // denies the click, not the position.
    const Gesture gestures[] = {
        {"a tap", none, {{Down(PLAY)}, {Up(PLAY)}}, 1, 0, 0},
        {"a tap within one frame", none, {{Down(PLAY), Up(PLAY)}}, 1, 0, 0},
        {"a tap on the button's icon", none, {{Down(PLAY_ICON)}, {Up(PLAY_ICON)}}, 1, 0, 0},
        {"a wobble under the drag threshold",
         none,
         {{Down(PLAY)}, {Move({206, 135})}, {Up({206, 135})}},
         1,
         0,
         0},
        {"a press let go outside", none, {{Down(PLAY)}, {Move({200, 300})}, {Up({200, 300})}}, 0, 0, 0},
        {"a press that slides off and comes back",
         none,
         {{Down(PLAY)}, {Move({200, 300})}, {Move(PLAY)}, {Up(PLAY)}},
         0,
         0,
         0},
        {"a press let go on another button", none, {{Down(PLAY)}, {Move(OTHER)}, {Up(OTHER)}}, 0, 0, 0},
        {"a tap on a list's button", none, {{Down(ROW)}, {Up(ROW)}}, 0, 1, 0},
        {"a drag of the list begun on its button",
         none,
         {{Down(ROW)}, {Move({250, 438})}, {Move({250, 408})}, {Up({250, 408})}},
         0,
         0,
         30},
        {"a tap on a button turned off",
         [](Controls& c) { c.play->interactable = false; },
         {{Down(PLAY)}, {Up(PLAY)}},
         0,
         0,
         0},
        {"a tap under a group that forbids interaction",
         [](Controls& c) { c.play->GetNode().AddBehaviour<GroupAlpha>().interactable = false; },
         {{Down(PLAY)}, {Up(PLAY)}},
         0,
         0,
         0},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        Controls controls;
        // Runs after the constructor's own frame, so a switched-off button or group first meets
        // the pointer in the gesture's first frame.
        gesture.setUp(controls);
        for (const std::vector<InputEvent>& frame : gesture.frames) {
            controls.rig.Frame(frame);
        }
        EXPECT_EQ(controls.Clicks(controls.play), gesture.playClicks);
        // Holds for every row, including the one that releases over this button: a release without
        // a press there is no click.
        EXPECT_EQ(controls.Clicks(controls.other), 0);
        EXPECT_EQ(controls.Clicks(controls.row), gesture.rowClicks);
        EXPECT_NEAR(controls.list->ScrollOffset(), gesture.listOffset, 1e-3f);
        for (const Button* button : {controls.play, controls.other, controls.row}) {
            EXPECT_FALSE(button->IsPressed());
            // The pressed look scales the node itself, so a scale left behind would also shrink
            // the area that takes later presses.
            EXPECT_EQ(button->GetNode().Transform().scale, (Vec2{1.0f, 1.0f}));
        }
    }
}

TEST(Button, ShowsItsPressedLookWhileHeldOnIt) {
    Controls controls;
    Button& play = *controls.play;
    const Graphic& face = *play.GetNode().GetBehaviour<Image>();

    // The look changes in the very frame of the press. The scale is 0.95: 200 × 60 becomes 190 ×
    // 57, its corner at 200 - 95 = 105 and 130 - 28.5 = 101.5.
    controls.rig.Frame({Down(PLAY)});
    EXPECT_TRUE(play.IsPressed());
    EXPECT_EQ(face.tint, play.pressedTint);
    // The face shrinks about its centre (200, 130).
    test::ExpectRect(controls.rig.Drawn(DrawKind::FillRect).at(0).rect, {105, 101.5f, 190, 57});

    // The pointer is still held here; leaving the button is enough to restore its look, without
    // waiting for the release.
    controls.rig.Frame({Move({200, 300})});
    EXPECT_FALSE(play.IsPressed());
    EXPECT_EQ(face.tint, play.normalTint);
    test::ExpectRect(controls.rig.Drawn(DrawKind::FillRect).at(0).rect, {100, 100, 200, 60});

    controls.rig.Frame({Up({200, 300})});
    play.interactable = false;
    // The flag alone does not repaint anything; the tint is read after a frame has run.
    controls.rig.Frame();
    EXPECT_EQ(face.tint, play.disabledTint);
    EXPECT_EQ(controls.rig.Drawn(DrawKind::FillRect).at(0).color.a, play.disabledTint.a);
}

TEST(Slider, FollowsThePressAndTheDragAtOnceWithinItsEnds) {
    test::UiRig rig;
    // A 300 × 40 slider: the knob's centre travels from x = 120 to x = 380.
    Slider& slider = rig.AddNode("Volume", {100, 700, 300, 40}).AddBehaviour<Slider>();
    std::vector<float> reported;
    const Subscription subscription =
        slider.onValueChanged.Subscribe([&](float v) { reported.push_back(v); });
    rig.Frame();

    // The value is the distance along the knob's travel: (185 - 120) / 260 = 0.25, reported on the
    // press itself, before any move.
    rig.Frame({Down({185, 720})});
    rig.Frame({Move({188, 722})});  // under 4 units: no threshold for a slider
    // Far beyond the end of the travel, so the value is held at 1 rather than (600 - 120) / 260.
    rig.Frame({Move({600, 720})});
    rig.Frame({Move({700, 720})});  // still at the end: no new value
    rig.Frame({Up({700, 720})});
    rig.Frame({Move({120, 720})});  // released: the knob stays
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_FLOAT_EQ(reported[0], 0.25f);
    EXPECT_FLOAT_EQ(reported[1], 68.0f / 260.0f);
    EXPECT_FLOAT_EQ(reported[2], 1.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);

    slider.interactable = false;
    // On a working slider this press would set 0 and the next move 30 / 260; with interactable off
    // the value stays at 1 and nothing is reported.
    rig.Frame({Down({120, 720})});
    rig.Frame({Move({150, 720})});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(reported.size(), 3u);
}

}  // namespace
}  // namespace glyphora
