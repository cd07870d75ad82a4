/*
 * Checks the manager that starts from lm1's descriptor and lets a neural model adjust the board
 * dimension. From global level 5 on, it gathers the record of the previous level, the session data
 * and the recent dimensions into named inputs, evaluates the model, rounds the output and clamps
 * it to a band around the lm1 dimension. When the record is absent or the model fails, the lm1
 * dimension stays and the crash reporter is told. Most tests script the model output; the last two
 * run the shipped model. The language and session time come from a static environment that the
 * fixture installs and removes.
 */
#include "core/generation/levels/LevelManagerAIv1.h"

#include "core/generation/composition/ComposerTestSupport.h"
#include "core/generation/levels/LevelManager1.h"
#include "platform/nn/NeuralModel.h"
#include "platform/nn/NeuralModelError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

// The manager with the model replaced by a fixed output; it keeps the inputs of the last evaluation.
class ScriptedModelManager : public LevelManagerAIv1 {
public:
    // The history is captured by value, so the callable stays valid after the constructor's
    // argument is gone.
    ScriptedModelManager(CrashReporter& crashReporter, std::vector<int32_t> history)
        : LevelManagerAIv1(crashReporter, [history] { return history; }) {}

    float output = 0.0F;
    bool fails = false;
    int evaluations = 0;
    NamedTensors lastInputs;

protected:
    float EvaluateModel(const NamedTensors& inputs) override {
        // Counted before the failure check, so an evaluation that throws is counted too.
        ++evaluations;
        lastInputs = inputs;
        if (fails) {
            // The message travels in the exception; the test of a failing model expects to find it
            // as a line in the crash log.
            throw NeuralModelError("model_v1.onnx: unreadable");
        }
        return output;
    }
};

class LevelManagerAIv1Test : public ComposerTest {
protected:
    LevelManagerAIv1Test() {
        PacksDataManager::LoadCatalogue("en",
                                        R"({"packs": [{"id": "A", "words": "cat", "levelsamount": 10000}]})");
        // The language encodes as 1 and the session time loses its fraction on the way to the
        // model, 12.9 becoming 12.
        LevelManagerAIv1::SetEnvironment([] { return std::string("ru"); }, [] { return 12.9F; });
    }
    // The environment is static and would otherwise carry over to later tests.
    ~LevelManagerAIv1Test() override { LevelManagerAIv1::SetEnvironment({}, {}); }

    // The pack's next level is `globalLevel`; the level before it was played with these statistics.
    static void PlayedBefore(int32_t globalLevel) {
        // Pack A is the only pack in this catalogue, so its progress equals the global level.
        PacksDataManager::SetPackProgress("A", globalLevel, true);
        PlayedLevelData previous;
        previous.packId = "A";
        // The manager looks for the record of the level just before the next one. For global level
        // 0 this is -1, a number no real level has.
        previous.levelNumber = globalLevel - 1;
        previous.isWasActionTimeReset = true;
        previous.wordCount = 9;
        previous.avgWordLength = 5.5F;
        previous.mistakesAmount = 3;
        previous.maxMistakeStrike = 2;
        previous.acceptedWordsCount = 11;
        previous.alreadyFilledAcceptedWords = 1;
        previous.levelWordsInputTime = 62;
        previous.acceptedWordsInputTime = 106;
        previous.levelTime = 140;
        PlayedLevelsDataManager::SetPlayedLevelData(previous);
    }

    static float Input(const NamedTensors& inputs, const std::string& name) {
        // Both lookups throw when the name is absent or the tensor is empty, so a missing input
        // fails the test instead of reading as 0.
        return inputs.at(name).values.at(0);
    }

    // lm1's dimension for the pack's next level.
    int32_t Lm1Dimension() { return LevelManager1().GetLevelDescriptor("A").BoardDimen(); }
};

// Any code outside the known ones becomes -1, including a known code in other case or with a
// trailing space: "pt-br" is 2 but "pt-BR" is -1.
TEST(LevelManagerAIv1Codes, LanguagesEncodeByExactCaseSensitiveCode) {
    const std::vector<std::pair<const char*, float>> cases{{"ru", 1}, {"pt-br", 2},  {"en", 3},  {"id", 4},
                                                           {"de", 5}, {"pt-BR", -1}, {"RU", -1}, {"en ", -1},
                                                           {"", -1},  {"frk", -1}};
    for (const auto& [code, value] : cases) {
        EXPECT_EQ(LevelManagerAIv1::EncodeLanguage(code), value) << code;
    }
}

// A half goes to the even neighbour, so 6.5 becomes 6 while 7.5 becomes 8. Very large values stop
// at 1000000, because converting a float outside the range of the integer type is undefined in
// C++.
TEST(LevelManagerAIv1Codes, RecommendationsRoundToTheNearestWithHalvesToEven) {
    const std::vector<std::pair<float, int32_t>> cases{{6.5F, 6},  {7.5F, 8}, {6.49F, 6},      {6.51F, 7},
                                                       {-0.5F, 0}, {8.0F, 8}, {1e30F, 1000000}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(LevelManagerAIv1::RoundRecommendation(value), rounded) << value;
    }
    // NaN has no nearest integer and compares false with every bound, so it has to be refused
    // rather than clamped.
    EXPECT_THROW(LevelManagerAIv1::RoundRecommendation(std::nanf("")), std::runtime_error);
}

// The band is narrower for small boards and cut at 3 and 9. Dimension 5 may move by 1 either way,
// 7 by 2, and 8 would reach 10 but stops at 9.
TEST(LevelManagerAIv1Codes, TheBandFollowsTheTableDimensionWithinThreeToNine) {
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases{{3, 3, 4}, {4, 3, 5}, {5, 4, 6}, {6, 5, 8},
                                                                   {7, 5, 9}, {8, 6, 9}, {9, 7, 9}};
    for (const auto& [dimen, lower, upper] : cases) {
        EXPECT_EQ(LevelManagerAIv1::Band(dimen), std::make_pair(lower, upper)) << dimen;
    }
}

// The result is an ordered list, so both the names and their positions are compared. Flags become
// 0 or 1, an unknown language is -1, and the time since start is cut to whole seconds while the
// average word length keeps its fraction.
TEST(LevelManagerAIv1Codes, TheModelInputsComeInTheirOrderWithMissingHistoryAsZero) {
    RecommendationInput input;
    input.globalLevel = 17;
    input.currentLanguageCode = "pt-BR";
    input.timeSinceLevelLoad = 1369.99F;
    input.isWasActionTimeReset = true;
    input.inputTime = 62;
    input.acceptedInputTime = 106;
    input.levelTime = 107;
    input.wordCount = 9;
    input.avgWordLength = 5.4444447F;
    input.mistakesAmount = 4;
    input.maxMistakeStrike = 3;
    input.acceptedWordsCount = 11;
    input.alreadyFilledAcceptedWords = 2;
    // Only two dimensions are known, so the third and fourth history inputs are expected as 0.
    input.previousGeneratedLevelsDimens = {6, 5};

    const std::vector<std::pair<std::string, float>> expected{{"global_lvl", 17},
                                                              {"lang", -1},
                                                              {"is_reset", 1},
                                                              {"time_since_start", 1369},
                                                              {"input_time", 62},
                                                              {"accepted_input_time", 106},
                                                              {"level_time", 107},
                                                              {"word_count", 9},
                                                              {"avg_length", 5.4444447F},
                                                              {"mistakes", 4},
                                                              {"max_mistakes", 3},
                                                              {"accepted_words", 11},
                                                              {"filled_accepted_words", 2},
                                                              {"previous_first", 6},
                                                              {"previous_second", 5},
                                                              {"previous_third", 0},
                                                              {"previous_fourth", 0}};
    EXPECT_EQ(LevelManagerAIv1::ModelInputs(input), expected);

    input.previousGeneratedLevelsDimens = {9, 8, 7, 6, 5};
    const auto inputs = LevelManagerAIv1::ModelInputs(input);
    // Index 16 is the last of the 17 inputs. With five dimensions in the history the fourth one,
    // 6, lands there and the fifth is dropped.
    EXPECT_EQ(inputs[16], std::make_pair(std::string("previous_fourth"), 6.0F));
}

TEST_F(LevelManagerAIv1Test, TheFirstFiveGlobalLevelsNeverConsultTheModel) {
    ScriptedModelManager manager(crashes, {});
    // An output of 9 would show up if it were used: at level 0 the lm1 dimension is 3 and its band
    // ends at 4, so the board would become 4 instead of 3.
    manager.output = 9.0F;
    for (int32_t level = 0; level <= 4; ++level) {
        // The record of the previous level is present, so a missing record cannot be what keeps
        // the model out.
        PlayedBefore(level);
        EXPECT_EQ(manager.GetLevelDescriptor("A"), LevelManager1().GetLevelDescriptor("A")) << level;
    }
    EXPECT_EQ(manager.evaluations, 0);
    // Skipping the model on the first levels is normal and leaves no line in the crash log.
    EXPECT_TRUE(crashes.logLines.empty());
}

TEST_F(LevelManagerAIv1Test, TheRecommendationIsKeptInsideTheBandOfTheLm1Dimension) {
    ScriptedModelManager manager(crashes, {7, 6});
    // Level 5 is the first that asks the model. Its lm1 dimension is 5 with the band 4 to 6, while
    // levels 200 and 1000 have dimension 8 with the band 6 to 9.
    for (const int32_t level : {5, 200, 1000}) {
        PlayedBefore(level);
        const int32_t base = Lm1Dimension();
        const auto [lower, upper] = LevelManagerAIv1::Band(base);
        for (const float output : {-3.0F, 2.5F, 6.5F, 7.5F, 42.0F}) {
            manager.output = output;
            const LevelDescriptor descriptor = manager.GetLevelDescriptor("A");
            const int32_t rounded = LevelManagerAIv1::RoundRecommendation(output);
            // Rounding comes before the clamp. At level 200 an output of 6.5 gives 6, 7.5 gives 8,
            // -3 is raised to 6 and 42 is lowered to 9.
            EXPECT_EQ(descriptor.BoardDimen(), std::clamp(rounded, lower, upper)) << level << " " << output;
            EXPECT_EQ(descriptor.GetWordSizeLimits(),
                      LevelManager1().GetLevelDescriptor("A").GetWordSizeLimits());
            EXPECT_EQ(descriptor.WordListSeedSalt(), 0);
        }
    }
    // Three levels with five outputs each: the model is evaluated on every call, even when the
    // level has not changed.
    EXPECT_EQ(manager.evaluations, 15);
}

TEST_F(LevelManagerAIv1Test, TheModelSeesThePreviousRecordTheSessionAndTheHistory) {
    ScriptedModelManager manager(crashes, {8, 7});
    manager.output = 6.0F;
    PlayedBefore(40);
    manager.GetLevelDescriptor("A");

    const NamedTensors& inputs = manager.lastInputs;
    // The exact count also catches an additional input that the comparison by name below would not
    // notice.
    ASSERT_EQ(inputs.size(), 17U);
    // Each input is a single number, passed as a tensor of four dimensions of size 1.
    EXPECT_EQ(inputs.at("global_lvl").shape, (std::vector<int64_t>{1, 1, 1, 1}));
    const std::vector<std::pair<std::string, float>> expected{{"global_lvl", 40},
                                                              {"lang", 1},
                                                              {"is_reset", 1},
                                                              {"time_since_start", 12},
                                                              {"input_time", 62},
                                                              {"accepted_input_time", 106},
                                                              {"level_time", 140},
                                                              {"word_count", 9},
                                                              {"avg_length", 5.5F},
                                                              {"mistakes", 3},
                                                              {"max_mistakes", 2},
                                                              {"accepted_words", 11},
                                                              {"filled_accepted_words", 1},
                                                              {"previous_first", 8},
                                                              {"previous_second", 7},
                                                              {"previous_third", 0},
                                                              {"previous_fourth", 0}};
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(Input(inputs, name), value) << name;
    }
}

TEST_F(LevelManagerAIv1Test, WithoutARecordOfThePreviousLevelTheLm1DimensionStaysAndTheCrashLogSaysSo) {
    ScriptedModelManager manager(crashes, {});
    // If the model were used, 3 would be raised to the lower end of the band, 6, and differ from
    // the lm1 dimension of 8 at level 600.
    manager.output = 3.0F;
    PacksDataManager::SetPackProgress("A", 600, true);
    EXPECT_EQ(manager.GetLevelDescriptor("A").BoardDimen(), Lm1Dimension());
    EXPECT_EQ(manager.evaluations, 0);
    EXPECT_EQ(
        crashes.logLines,
        (std::vector<std::string>{"prevData == null while getting in recommendation. Global level: 600"}));
    // An absent record only adds a log line; it is not reported as an error.
    EXPECT_TRUE(crashes.messages.empty());
}

TEST_F(LevelManagerAIv1Test, AFailingModelIsReportedAndTheLm1DimensionKept) {
    ScriptedModelManager manager(crashes, {});
    manager.fails = true;
    PlayedBefore(600);
    // The whole descriptor is compared, so a failure may not change the word limits, gradation or
    // salt either.
    EXPECT_EQ(manager.GetLevelDescriptor("A"), LevelManager1().GetLevelDescriptor("A"));
    // The report carries a fixed message, and the exception's own text goes to the crash log as
    // the detail.
    EXPECT_EQ(crashes.messages, (std::vector<std::string>{"Error while processing NN recommendation"}));
    EXPECT_EQ(crashes.logLines, (std::vector<std::string>{"model_v1.onnx: unreadable"}));
}

TEST_F(LevelManagerAIv1Test, AMissingModelFileIsReportedAndTheLm1DimensionKept) {
    // The third argument is a callable that loads the model, so the load fails inside the manager,
    // where it can be handled, and not while the test builds its arguments.
    LevelManagerAIv1 manager(
        crashes, [] { return std::vector<int32_t>{}; },
        [] { return NeuralModel::LoadResource("/nonexistent-assets", "Model/model_v1"); });
    PlayedBefore(600);
    EXPECT_EQ(manager.GetLevelDescriptor("A").BoardDimen(), Lm1Dimension());
    EXPECT_EQ(crashes.messages, (std::vector<std::string>{"Error while processing NN recommendation"}));
}

TEST_F(LevelManagerAIv1Test, TheSelfCheckOfTheShippedModelGivesItsElevenRecommendations) {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    // Without the environment variable the path is relative to the working directory, so the test
    // then has to run from the folder that holds assets. The null check is needed because a path
    // cannot be built from a null pointer.
    const std::filesystem::path assets = root ? root : "assets";
    LevelManagerAIv1 manager(
        crashes, [] { return std::vector<int32_t>{}; },
        [assets] { return NeuralModel::LoadResource(assets, "Model/model_v1"); });

    // The self-check returns its rounded results as one comma-separated text, so a change in the
    // model, the encoding of its inputs or the rounding can show up here.
    EXPECT_EQ(manager.Test(), "8,6,7,9,5,6,8,5,4,8,8");
    // The self-check writes to the log at error level even when it succeeds, so these lines do not
    // mean a failure.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Success recommendations"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Recommendations: 8,6,7,9,5,6,8,5,4,8,8"));
}

TEST_F(LevelManagerAIv1Test, TheShippedModelKeepsARealLevelInsideTheBand) {
    // No loader is passed, so the manager uses its own default one. Four dimensions fill all the
    // history inputs and leave none at 0.
    LevelManagerAIv1 manager(crashes, [] { return std::vector<int32_t>{8, 9, 8, 9}; });
    PlayedBefore(300);
    const auto [lower, upper] = LevelManagerAIv1::Band(Lm1Dimension());
    const int32_t dimension = manager.GetLevelDescriptor("A").BoardDimen();
    EXPECT_GE(dimension, lower);
    EXPECT_LE(dimension, upper);
    // This check is needed beside the band: after a failure the lm1 dimension is kept, which also
    // lies inside the band, so the two checks above would still pass. The message is read only
    // when the check fails, and then the list is not empty.
    EXPECT_TRUE(crashes.messages.empty()) << crashes.messages.front();
}

}  // namespace
}  // namespace glyphora::test
