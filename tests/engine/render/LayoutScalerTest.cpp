#include "engine/render/LayoutScaler.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphora {
namespace {

struct ScalerCase {
    std::string name;
    Vec2 window;
    SafeAreaInsets insets;
    float banner;
    float scale;
    Vec2 canvas;
    float contentX;
    // A window pixel and the layout point it must land on.
    Vec2 pixel;
    Vec2 layoutPoint;
};

TEST(LayoutScaler, MapsEveryWindowShapeOntoTheReferenceLayout) {
    const ScalerCase cases[] = {
        {"reference portrait", {540, 960}, {}, 0.0f, 1.0f, {540, 960}, 0.0f, {270, 480}, {270, 480}},
        {"double density", {1080, 1920}, {}, 0.0f, 2.0f, {540, 960}, 0.0f, {1080, 1920}, {540, 960}},
        // Height limits the scale; the canvas widens so the window is filled, the content column centres.
        {"landscape", {800, 600}, {}, 0.0f, 0.625f, {1280, 960}, 370.0f, {400, 300}, {640, 480}},
        // The notch and home bar are kept clear and the banner's room is taken before scaling.
        {"safe area and banner",
         {1080, 1920},
         {0, 80, 0, 40},
         50.0f,
         1800.0f / 1010.0f,
         {1080.0f * 1010.0f / 1800.0f, 960},
         (1080.0f * 1010.0f / 1800.0f - 540.0f) / 2.0f,
         {0, 80},
         {0, 0}},
        // A tall phone: width limits the scale and the canvas grows downwards.
        {"tall phone",
         {1170, 2532},
         {0, 141, 0, 102},
         0.0f,
         1170.0f / 540.0f,
         {540, 2289.0f * 540.0f / 1170.0f},
         0.0f,
         {585, 141},
         {270, 0}},
        {"side insets", {1200, 960}, {100, 0, 100, 0}, 0.0f, 1.0f, {1000, 960}, 230.0f, {100, 0}, {0, 0}},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutScaler scaler;
        scaler.Update(c.window, c.insets, c.banner);
        EXPECT_NEAR(scaler.Scale(), c.scale, 1e-4f);
        EXPECT_NEAR(scaler.CanvasSize().x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(scaler.CanvasSize().y, c.canvas.y, 1e-2f);
        EXPECT_NEAR(scaler.ContentRect().x, c.contentX, 1e-2f);
        EXPECT_EQ(scaler.ContentRect().width, 540.0f);
        EXPECT_NEAR(scaler.BannerRect().y, c.canvas.y, 1e-2f);
        EXPECT_EQ(scaler.BannerRect().height, c.banner);

        const Vec2 mapped = scaler.ToLayout(c.pixel);
        EXPECT_NEAR(mapped.x, c.layoutPoint.x, 1e-2f);
        EXPECT_NEAR(mapped.y, c.layoutPoint.y, 1e-2f);
        const Vec2 back = scaler.ToWindow(mapped);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-2f);

        // The canvas and the banner's room together fill the safe area exactly.
        const Rect safe =
            scaler.ToWindow(Rect{0, 0, scaler.CanvasSize().x, scaler.CanvasSize().y + c.banner});
        EXPECT_NEAR(safe.x, c.insets.left, 1e-2f);
        EXPECT_NEAR(safe.y, c.insets.top, 1e-2f);
        EXPECT_NEAR(safe.x + safe.width, c.window.x - c.insets.right, 1e-2f);
        EXPECT_NEAR(safe.y + safe.height, c.window.y - c.insets.bottom, 1e-2f);
    }
}

TEST(LayoutScaler, WindowRectCoversTheInsetsWithNegativeCoordinates) {
    LayoutScaler scaler;
    scaler.Update({1080, 1920}, {0, 80, 0, 40});
    const Rect window = scaler.WindowRect();
    EXPECT_LT(window.y, 0.0f);
    EXPECT_NEAR(scaler.ToWindow(Vec2{window.x, window.y}).y, 0.0f, 1e-3f);
    EXPECT_NEAR(scaler.ToWindow(Rect{window}).height, 1920.0f, 1e-2f);
}

TEST(LayoutScaler, AMinimisedWindowStillGivesAnInvertibleMapping) {
    LayoutScaler scaler;
    for (const Vec2 window : {Vec2{0, 0}, Vec2{-5, 300}, Vec2{10, 10}}) {
        scaler.Update(window, {20, 20, 20, 20}, 50.0f);
        EXPECT_GT(scaler.Scale(), 0.0f);
        const Vec2 point = scaler.ToWindow(scaler.ToLayout(Vec2{3, 4}));
        EXPECT_NEAR(point.x, 3.0f, 1e-3f);
        EXPECT_NEAR(point.y, 4.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace glyphora
