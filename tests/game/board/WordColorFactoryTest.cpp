/*
 * Checks the word colours: that the default list is readable and varied, and that the factory
 * keeps its index, change event and static instance consistent. The first test measures the list
 * alone, with no scene. The others build factories in a test world through WordColorFactoryTest,
 * which counts the change events, including the one from creation.
 */
#include "game/board/WordColorFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/EngineTestSupport.h"
#include "engine/random/GlobalRandom.h"
#include "engine/style/Style.h"

namespace glyphora {
namespace {

// Turns an 8-bit sRGB channel into linear light from 0 to 1. Values up to 10 take the straight
// branch (10 / 255 = 0.0392, giving about 0.0030), the rest the power curve.
double Channel(uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color color) {
    return 0.2126 * Channel(color.r) + 0.7152 * Channel(color.g) + 0.0722 * Channel(color.b);
}

TEST(WordColorFactoryColors, TwentyOrMoreDistinctColoursAllCarryWhiteText) {
    const std::vector<Color> colors = WordColorFactory::DefaultColors();
    ASSERT_GE(colors.size(), 20u);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Contrast ratio of white, whose luminance is 1, against the colour: (1 + 0.05) / (L +
        // 0.05). The limit of 3.0 therefore allows a luminance of at most 0.30.
        const double contrast = 1.05 / (Luminance(colors[i]) + 0.05);
        EXPECT_GE(contrast, 3.0) << "colour " << i;
        EXPECT_EQ(colors[i].a, 255);
        for (std::size_t j = i + 1; j < colors.size(); ++j) {
            const double distance = std::hypot(colors[i].r - colors[j].r, colors[i].g - colors[j].g,
                                               static_cast<double>(colors[i].b - colors[j].b));
            EXPECT_GE(distance, 24.0) << "colours " << i << " and " << j << " look alike";
        }
    }
    // Consecutive words must not look alike.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Color a = colors[i];
        // The modulo pairs the last colour with the first, since the index wraps the same way.
        const Color b = colors[(i + 1) % colors.size()];
        EXPECT_GE(std::hypot(a.r - b.r, a.g - b.g, static_cast<double>(a.b - b.b)), 80.0) << i;
    }
}

class WordColorFactoryTest : public test::EngineTest {
protected:
    WordColorFactoryTest() {
        GlobalRandom::ResetForTests();
        // Subscribed before a test can call Make, so the reset made at creation is counted too.
        changes = WordColorFactory::ColorChangedEvent().Subscribe([this] { ++raised; });
    }

    WordColorFactory& Make(std::vector<Color> colors) {
        return world.CreateNode("Factory").AddBehaviour<WordColorFactory>(std::move(colors));
    }

    int raised = 0;
    Subscription changes;
};

TEST_F(WordColorFactoryTest, TheIndexWrapsAroundTheColoursAndEveryWriteIsAnnounced) {
    auto& factory = Make({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    EXPECT_EQ(WordColorFactory::Instance(), &factory);
    EXPECT_EQ(raised, 1);  // the reset when created
    factory.SetColorIndex(4);
    factory.SetColorIndex(factory.ColorIndex() + 1);
    EXPECT_EQ(factory.ColorIndex(), 0);
    // 17 mod 5 is 2, the third colour.
    factory.SetColorIndex(17);
    EXPECT_EQ(factory.ColorIndex(), 2);
    EXPECT_EQ(factory.GetColor(), (Color{3, 0, 0}));
    EXPECT_EQ(WordColorFactory::CurrentColor(), (Color{3, 0, 0}));
    factory.SetColorIndex(-1);  // never an index outside the list
    EXPECT_EQ(factory.ColorIndex(), 4);
    // One reset at creation plus four writes.
    EXPECT_EQ(raised, 5);
}

TEST_F(WordColorFactoryTest, ResetsDrawEveryStartingColour) {
    auto& factory = Make(WordColorFactory::DefaultColors());
    std::set<int32_t> starts;
    // With 20 colours drawn evenly, 400 resets miss a given one with a chance of 0.95^400, about
    // one in a billion.
    for (int i = 0; i < 400; ++i) {
        factory.ResetColor();
        starts.insert(factory.ColorIndex());
    }
    EXPECT_EQ(starts.size(), factory.Colors().size());
    EXPECT_EQ(*starts.begin(), 0);
    EXPECT_EQ(*starts.rbegin(), static_cast<int32_t>(factory.Colors().size()) - 1);
}

TEST_F(WordColorFactoryTest, WithoutColoursTheIndexIsKeptAndCellsFallBackToThePalette) {
    auto& factory = Make({});
    factory.SetColorIndex(7);
    EXPECT_EQ(factory.ColorIndex(), 7);
    EXPECT_EQ(factory.GetColor(), Palette{}.primary);
}

TEST_F(WordColorFactoryTest, TheFirstLivingFactoryIsTheInstanceUntilItIsDestroyed) {
    auto& first = Make({{1, 0, 0}});
    Make({{2, 0, 0}});
    EXPECT_EQ(WordColorFactory::Instance(), &first);
    world.Destroy(first.GetNode());
    engine.RunFrame();
    // The second factory is still in the world but does not take over: there is no instance, and
    // the current colour falls back to the palette.
    EXPECT_EQ(WordColorFactory::Instance(), nullptr);
    EXPECT_EQ(WordColorFactory::CurrentColor(), Palette{}.primary);
}

}  // namespace
}  // namespace glyphora
