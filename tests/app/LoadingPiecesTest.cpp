#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loading/SplashSequenceAnimation.h"
#include "app/loading/WordCircle.h"
#include "engine/EngineTestSupport.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/ui/Label.h"

namespace glyphora {
namespace {

class WordCircleTest : public test::EngineTest {
protected:
    // Built inactive, as a template builds it, so the circle first shows once its letters are there.
    WordCircle& MakeCircle(int letterCount) {
        Node& ring = world.CreateNode("Ring");
        ring.SetActive(false);
        WordCircle& circle = ring.AddBehaviour<WordCircle>();
        for (int i = 0; i < letterCount; ++i) {
            Node& letter = world.CreateNode("Letter", &ring);
            Node& text = world.CreateNode("Text", &letter);
            circle.letters.push_back({letter, text.AddBehaviour<Label>()});
        }
        return circle;
    }
};

struct CircleCase {
    const char* text;
    int letterObjects;
    std::vector<std::string> shown;  // the letters of the visible objects
    float step;                      // degrees between neighbours
};

class WordCircleLayoutTest : public WordCircleTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(WordCircleLayoutTest, LettersStandClockwiseEvenlyRoundTheCircle) {
    const CircleCase& c = GetParam();
    WordCircle& circle = MakeCircle(c.letterObjects);
    circle.Show(c.text);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < circle.letters.size(); ++i) {
        Node& node = *circle.letters[i].node.Get();
        if (!node.IsActiveSelf()) {
            continue;
        }
        shown.push_back(circle.letters[i].text.Get()->text);
        EXPECT_FLOAT_EQ(node.Transform().rotationZ, -static_cast<float>(i) * c.step) << i;
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, WordCircleLayoutTest,
                         ::testing::Values(
                             // Longer than the objects: only as many letters as objects, spread over 360°.
                             CircleCase{"LOADING", 4, {"L", "O", "A", "D"}, 90.0f},
                             // Shorter: the objects past the text are hidden; the letters share the circle.
                             CircleCase{"ЗАГ", 5, {"З", "А", "Г"}, 120.0f}, CircleCase{"", 3, {}, 0.0f}));

TEST_F(WordCircleTest, ItShowsTheTranslatedTermWhenShown) {
    WordCircle& circle = MakeCircle(10);
    circle.GetNode().SetActive(true);
    // No localization installed: the term reads as itself.
    EXPECT_EQ(circle.letters[0].text.Get()->text, "L");
    EXPECT_EQ(circle.letters[8].text.Get()->text, "c");
}

class SplashSequenceTest : public test::EngineTest {
protected:
    static std::shared_ptr<const AnimatorController> Hop() {
        AnimatorControllerBuilder builder;
        builder.State("Idle");
        builder.State("Hop").Length(0.1).AddEvent(0.0, "Hopped");
        builder.Transition("Idle", "Hop").OnTrigger(std::string(SplashSequenceAnimation::TRIGGER));
        builder.Transition("Hop", "Idle").AtEnd();
        return builder.Build();
    }

    AnimationSystem animation{engine};
};

TEST_F(SplashSequenceTest, ChildrenHopInTurnThenTheRoundStartsOver) {
    Node& row = world.CreateNode("Row");
    row.SetActive(false);
    std::vector<std::pair<int, uint64_t>> hops;  // child, frame
    std::vector<Subscription> handlers;
    const auto controller = Hop();
    for (int i = 0; i < 3; ++i) {
        Animator& animator = world.CreateNode("Tile", &row).AddBehaviour<Animator>(controller);
        handlers.push_back(animator.AddEventHandler(
            "Hopped", [&hops, i, this] { hops.emplace_back(i, clock.FrameCount()); }));
    }
    world.CreateNode("Plain", &row);  // not animated: left out
    SplashSequenceAnimation& splash = row.AddBehaviour<SplashSequenceAnimation>();
    splash.WaitInBetween = 0.25f;
    splash.WaitInEnd = 0.5f;
    row.SetActive(true);

    engine.RunFrames(60 * 2);
    ASSERT_GE(hops.size(), 5U);
    EXPECT_EQ(splash.animators.size(), 3U);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(hops[i].first, static_cast<int>(i % 3));
    }
    // 0.25 s apart within a round (15 frames); the last waits 0.25 + 0.5 s for the next round. (The
    // first trigger was set before any frame ran, so the first gap is measured from the second hop.)
    EXPECT_EQ(hops[2].second - hops[1].second, 15U);
    EXPECT_EQ(hops[3].second - hops[2].second, 45U);
    EXPECT_EQ(hops[4].second - hops[3].second, 15U);
}

}  // namespace
}  // namespace glyphora
