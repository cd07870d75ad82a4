/*
 * Checks the draw calls that RecordingRenderer keeps as a list of commands, along with its sprite
 * registry and text measuring. The fixture opens a frame before each test, so the command at index
 * 0 is the clear and the draws under test start at index 1. Clip and alpha are stacks within a
 * frame: a draw takes on the state pushed at that moment, and a draw that would show nothing adds
 * no command.
 */
#include "engine/headless/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace glyphora {
namespace {

// The alpha of 200 divides evenly by the group factors used below, so the expected values need no
// rounding.
constexpr Color RED{255, 0, 0, 200};

class RecordingRendererTest : public ::testing::Test {
protected:
    void SetUp() override { renderer.BeginFrame(LayoutScaler(), Color{0, 0, 0, 255}); }

    RecordingRenderer renderer;
};

TEST_F(RecordingRendererTest, RecordsEachDrawInOrderAfterTheClear) {
    renderer.FillRect({1, 2, 3, 4}, RED);
    renderer.FillRoundedRect({0, 0, 40, 20}, 6, RED);
    renderer.StrokeRoundedRect({0, 0, 40, 20}, 6, 2, RED);
    renderer.DrawText("Ёж", Font{FontWeight::Bold, 10}, {0, 0, 100, 20}, {}, RED);
    renderer.EndFrame();

    const auto& commands = renderer.Commands();
    // The clear and four draws make 5 commands; EndFrame adds none.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, DrawKind::Clear);
    // A default LayoutScaler gives a frame of 540 by 960 units, and the clear covers it whole.
    EXPECT_EQ(commands[0].rect, (Rect{0, 0, 540, 960}));
    EXPECT_EQ(commands[1].kind, DrawKind::FillRect);
    EXPECT_EQ(commands[1].rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(commands[2].radius, 6.0f);
    EXPECT_EQ(commands[3].thickness, 2.0f);
    EXPECT_EQ(commands[4].text, "Ёж");
    // The width counts letters, not UTF-8 bytes: (100 - 10) / 2 = 45, where the four bytes of this
    // text would give 40.
    ASSERT_EQ(commands[4].lines.size(), 1u);
    EXPECT_FLOAT_EQ(commands[4].lines[0].origin.x, 45.0f);  // two letters of 5 units centred in 100
    EXPECT_EQ(renderer.FramesShown(), 1);
}

TEST_F(RecordingRendererTest, GroupAlphaMultipliesIntoEveryColourAndNests) {
    renderer.PushAlpha(0.5f);
    renderer.PushAlpha(0.5f);
    renderer.FillRect({0, 0, 10, 10}, RED);
    renderer.PopAlpha();
    renderer.DrawSprite(renderer.CreateSprite("dot", PixelBuffer(1, 1, RED)), {0, 0, 10, 10}, RED, 0.5f);
    renderer.PopAlpha();
    renderer.FillRect({0, 0, 10, 10}, RED);

    const auto& commands = renderer.Commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[1].color.a, 50);  // 200 × 0.25
    EXPECT_EQ(commands[1].color.r, 255);
    EXPECT_EQ(commands[2].color.a, 50);  // 200 × 0.5 (sprite) × 0.5 (group)
    EXPECT_EQ(commands[3].color.a, 200);
}

TEST_F(RecordingRendererTest, InvisibleAndClippedDrawsNeverReachTheBackend) {
    // Four reasons to drop a draw follow: zero alpha, zero width, a place outside the window and a
    // group alpha of zero. The clear is all that remains.
    renderer.FillRect({0, 0, 10, 10}, Color{255, 0, 0, 0});
    renderer.FillRect({0, 0, 0, 10}, RED);
    renderer.FillRect({-100, -100, 50, 50}, RED);  // off the window
    renderer.PushAlpha(0.0f);
    renderer.FillRect({0, 0, 10, 10}, RED);
    renderer.PopAlpha();
    EXPECT_EQ(renderer.Commands().size(), 1u);

    renderer.PushClip({100, 100, 100, 100});
    renderer.PushClip({150, 0, 200, 300});  // intersects to {150, 100, 50, 100}
    // This one ends at x = 140, left of the clip that starts at 150, so it is dropped; the next
    // lies inside. The text at y = 500 is below the clip's lower edge of 200.
    renderer.FillRect({0, 0, 140, 140}, RED);
    renderer.FillRect({160, 160, 10, 10}, RED);
    renderer.DrawText("far away", Font{}, {0, 500, 100, 20}, {}, RED);
    renderer.PopClip();
    // The pop brings back the outer clip, so x = 120 is visible again.
    renderer.FillRect({120, 120, 10, 10}, RED);
    renderer.PopClip();
    renderer.FillRect({0, 0, 10, 10}, RED);

    const auto fills = renderer.CommandsOf(DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].clip, (Rect{150, 100, 50, 100}));
    EXPECT_EQ(fills[1].clip, (Rect{100, 100, 100, 100}));
    EXPECT_EQ(fills[2].clip, std::nullopt);
    EXPECT_TRUE(renderer.CommandsOf(DrawKind::Text).empty());
}

TEST_F(RecordingRendererTest, RadiusAndThicknessAreClampedToHalfTheShorterSide) {
    // The shorter side is 20, so a radius of 99 becomes 10 and a negative one becomes 0. A
    // thickness of 50 is cut to 10 in the same way, while a thickness of 0 adds no command.
    renderer.FillRoundedRect({0, 0, 40, 20}, 99, RED);
    renderer.FillRoundedRect({0, 0, 40, 20}, -3, RED);
    renderer.StrokeRoundedRect({0, 0, 40, 20}, 99, 50, RED);
    renderer.StrokeRoundedRect({0, 0, 40, 20}, 5, 0, RED);  // no outline at all

    const auto& commands = renderer.Commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[1].radius, 10.0f);
    EXPECT_EQ(commands[2].radius, 0.0f);
    EXPECT_EQ(commands[3].radius, 10.0f);
    EXPECT_EQ(commands[3].thickness, 10.0f);
}

TEST_F(RecordingRendererTest, UnbalancedPushesEndWithTheFrameAndDrawsOutsideAFrameAreDropped) {
    renderer.PushClip({0, 0, 10, 10});
    renderer.PushAlpha(0.5f);
    renderer.PopClip();
    renderer.PopClip();  // one too many: ignored
    // This clip and the alpha group above are still open when the frame ends, which shows whether
    // state carries over into the next frame.
    renderer.PushClip({0, 0, 10, 10});
    renderer.EndFrame();
    renderer.FillRect({0, 0, 10, 10}, RED);
    EXPECT_EQ(renderer.Commands().size(), 1u);

    renderer.BeginFrame(LayoutScaler(), Color{});
    // The rectangle lies outside the {0, 0, 10, 10} clip, so a leftover clip would drop it and a
    // leftover group would halve its alpha to 100. A size of 2 also shows that the new frame began
    // a new command list.
    renderer.FillRect({20, 20, 10, 10}, RED);
    ASSERT_EQ(renderer.Commands().size(), 2u);
    EXPECT_EQ(renderer.Commands()[1].clip, std::nullopt);
    EXPECT_EQ(renderer.Commands()[1].color, RED);
}

TEST_F(RecordingRendererTest, SpritesAreFoundByNameAndRecreatingOneKeepsItsId) {
    const SpriteId first = renderer.CreateSprite("quarter.1", PixelBuffer(2, 3, RED));
    const SpriteId loaded = renderer.LoadSprite("logo", "ui/logo.png");
    ASSERT_TRUE(first);
    ASSERT_TRUE(loaded);
    EXPECT_NE(first, loaded);
    EXPECT_EQ(renderer.FindSprite("quarter.1"), first);
    // A known name wins over the path: the second load answers the same id whatever file it names.
    EXPECT_EQ(renderer.LoadSprite("logo", "elsewhere.png"), loaded);
    EXPECT_EQ(renderer.SpriteSize(first), (Vec2{2, 3}));

    // Recreating replaces the size and pixels behind the id, so an id handed out earlier stays
    // usable and now means the new picture.
    EXPECT_EQ(renderer.CreateSprite("quarter.1", PixelBuffer(4, 4, Color{1, 2, 3, 4})), first);
    EXPECT_EQ(renderer.SpriteSize(first), (Vec2{4, 4}));
    ASSERT_NE(renderer.SpritePixels(first), nullptr);
    EXPECT_EQ(renderer.SpritePixels(first)->At(3, 3), (Color{1, 2, 3, 4}));

    PixelBuffer broken(2, 2);
    // A 2 by 2 buffer needs 4 pixels. With 3 left the renderer refuses it, answers an empty id and
    // does not register the name.
    broken.pixels.pop_back();
    EXPECT_FALSE(renderer.CreateSprite("broken", broken));
    EXPECT_FALSE(renderer.FindSprite("broken"));

    // An empty id and an id that was not handed out draw nothing, so three calls leave one sprite
    // command.
    renderer.DrawSprite(SpriteId{}, {0, 0, 10, 10});
    renderer.DrawSprite(SpriteId{99}, {0, 0, 10, 10});
    renderer.DrawSprite(first, {0, 0, 10, 10});
    const auto sprites = renderer.CommandsOf(DrawKind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].sprite, first);
}

TEST(RecordingRenderer, MeasuresWrappedTextOutsideAFrame) {
    const RecordingRenderer renderer;
    const Font font{FontWeight::Medium, 10};
    EXPECT_EQ(renderer.MeasureText("one two three", font), (Vec2{65, 12.5f}));
    EXPECT_EQ(renderer.MeasureText("one two three", font, 35), (Vec2{35, 25}));
}

}  // namespace
}  // namespace glyphora
