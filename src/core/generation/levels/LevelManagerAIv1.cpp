/*
 * Starts from the linear difficulty's board entry and, from FIRST_RECOMMENDED_LEVEL on, lets a
 * neural model move the dimension within a narrow band around it. ChooseDimen joins the previous
 * level's play record with the language, the scene time and recent board sizes; GetRecommendation
 * turns these into named scalar tensors, runs the model and rounds its output. Word limits and
 * gradation come from the difficulty alone. The language and time providers are shared by the
 * instances, while each instance creates its own worker.
 */
#include "core/generation/levels/LevelManagerAIv1.h"

#include "core/generation/levels/LevelManager1.h"
#include "core/generation/levels/LevelManagersConfig.h"
#include "data/packs/PacksDataManager.h"
#include "data/ports/CrashReporter.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/files/AssetsRoot.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "platform/nn/NeuralModel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace glyphora {
namespace {

ReadOncePerRun<float> acceleration{&LevelManager1::ReadDifficultAcceleration};

// A function-local static is created on the first call, so it is ready whichever code asks first.
// The default provider looks up Localization at each call and thus follows a change of language.
LevelManagerAIv1::LanguageCodeProvider& LanguageCode() {
    static LevelManagerAIv1::LanguageCodeProvider provider = [] {
        const Localization* localization = Localization::Instance();
        return localization ? localization->CurrentLanguageCode() : std::string();
    };
    return provider;
}

LevelManagerAIv1::SceneTimeProvider& SceneTime() {
    static LevelManagerAIv1::SceneTimeProvider provider = [] { return 0.0F; };
    return provider;
}

float Flag(bool value) {
    return value ? 1.0F : 0.0F;
}

float Number(int32_t value) {
    return static_cast<float>(value);
}

}  // namespace

// The model is not loaded here: loadModel first runs when Worker is needed, so levels below
// FIRST_RECOMMENDED_LEVEL do not pay for it.
LevelManagerAIv1::LevelManagerAIv1(CrashReporter& crashReporter,
                                   std::function<std::vector<int32_t>()> previousDimens,
                                   ModelLoader loadModel)
    : crashReporter(crashReporter),
      previousDimens(std::move(previousDimens)),
      loadModel(std::move(loadModel)) {}

LevelManagerAIv1::~LevelManagerAIv1() = default;

void LevelManagerAIv1::SetEnvironment(LanguageCodeProvider languageCode,
                                      SceneTimeProvider timeSinceSceneLoad) {
    // This replaces the providers for instances that already exist as well. An empty function is
    // accepted, because ChooseDimen tests for it before calling.
    LanguageCode() = std::move(languageCode);
    SceneTime() = std::move(timeSinceSceneLoad);
}

LevelDescriptor LevelManagerAIv1::GetLevelDescriptor(std::string_view packId) {
    const int32_t globalLevel = PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(packId);
    const float localDifficulty = LevelManager1::LocalDifficulty(globalLevel, acceleration.Get());
    const StaticLevelDescriptor entry = GetStaticLevelDescriptor(localDifficulty);
    int32_t dimension = entry.BoardDimen();
    if (globalLevel >= FIRST_RECOMMENDED_LEVEL) {
        // The recommendation is optional: a std::exception from loading, running or rounding ends
        // here, and the player still gets a level of the table's size.
        try {
            dimension = ChooseDimen(dimension, globalLevel);
        } catch (const std::exception& error) {
            // The cause goes to the report's log first, so it travels with the report.
            crashReporter.Log(error.what());
            crashReporter.LogException("Error while processing NN recommendation");
            dimension = entry.BoardDimen();
        }
    }
    return LevelDescriptor(dimension, entry.GetWordSizeLimits(), GetDifficultyGradation(localDifficulty), 0);
}

int32_t LevelManagerAIv1::ChooseDimen(int32_t newDimen, int32_t globalLevel) {
    const auto [lower, upper] = Band(newDimen);
    const std::vector<PlayedLevelData> previous =
        PlayedLevelsDataManager::GetPreviousPlayedLevelDatas(globalLevel, 1);
    // Having no earlier record is not treated as an error: the table's size is kept and only a log
    // line is left.
    if (previous.empty()) {
        crashReporter.Log("prevData == null while getting in recommendation. Global level: " +
                          std::to_string(globalLevel));
        return newDimen;
    }
    const PlayedLevelData& prev = previous.front();
    RecommendationInput input;
    // The level number belongs to the level being made, while the play figures taken from prev
    // describe an earlier one.
    input.globalLevel = globalLevel;
    input.currentLanguageCode = LanguageCode() ? LanguageCode()() : std::string();
    input.timeSinceLevelLoad = SceneTime() ? SceneTime()() : 0.0F;
    input.isWasActionTimeReset = prev.isWasActionTimeReset;
    input.wordCount = prev.wordCount;
    input.avgWordLength = prev.avgWordLength;
    input.mistakesAmount = prev.mistakesAmount;
    input.maxMistakeStrike = prev.maxMistakeStrike;
    input.acceptedWordsCount = prev.acceptedWordsCount;
    input.alreadyFilledAcceptedWords = prev.alreadyFilledAcceptedWords;
    input.inputTime = prev.levelWordsInputTime;
    input.acceptedInputTime = prev.acceptedWordsInputTime;
    input.levelTime = prev.levelTime;
    input.previousGeneratedLevelsDimens = previousDimens();
    // The band has the last word: for a table size of 4 it is 3 to 5, so a recommendation of 9
    // becomes 5.
    return std::clamp(GetRecommendation(input), lower, upper);
}

// Returns the rounded output without the band, which ChooseDimen applies, so a direct caller such
// as Test can get values outside it.
int32_t LevelManagerAIv1::GetRecommendation(const RecommendationInput& input) {
    NamedTensors tensors;
    for (const auto& [name, value] : ModelInputs(input)) {
        tensors.emplace(name, Tensor::Scalar(value));
    }
    const int32_t recommendation = RoundRecommendation(EvaluateModel(tensors));
    if (DebugLog::IsEnabled()) {
        DebugLog::Write("GetRecommendation for lvl " + std::to_string(input.globalLevel) + ": " +
                        std::to_string(recommendation));
    }
    return recommendation;
}

std::vector<std::pair<std::string, float>> LevelManagerAIv1::ModelInputs(const RecommendationInput& input) {
    // The zeros pad a short history: {6, 5} goes in as 6, 5, 0, 0. Entries after the fourth are
    // ignored.
    std::array<float, 4> previous{};
    const size_t known = std::min(previous.size(), input.previousGeneratedLevelsDimens.size());
    for (size_t i = 0; i < known; ++i) {
        previous[i] = Number(input.previousGeneratedLevelsDimens[i]);
    }
    // These names become the tensor keys in GetRecommendation, so they have to agree with the
    // input names of the model.
    return {{"global_lvl", Number(input.globalLevel)},
            {"lang", EncodeLanguage(input.currentLanguageCode)},
            {"is_reset", Flag(input.isWasActionTimeReset)},
            {"time_since_start", std::trunc(input.timeSinceLevelLoad)},
            {"input_time", Number(input.inputTime)},
            {"accepted_input_time", Number(input.acceptedInputTime)},
            {"level_time", Number(input.levelTime)},
            {"word_count", Number(input.wordCount)},
            {"avg_length", input.avgWordLength},
            {"mistakes", Number(input.mistakesAmount)},
            {"max_mistakes", Number(input.maxMistakeStrike)},
            {"accepted_words", Number(input.acceptedWordsCount)},
            {"filled_accepted_words", Number(input.alreadyFilledAcceptedWords)},
            {"previous_first", previous[0]},
            {"previous_second", previous[1]},
            {"previous_third", previous[2]},
            {"previous_fourth", previous[3]}};
}

// The comparison is exact and case-sensitive: "pt-br" gives 2, while "pt-BR" and "pt" fall through
// to −1 like an unlisted language.
float LevelManagerAIv1::EncodeLanguage(std::string_view langCode) {
    static constexpr std::array<std::pair<std::string_view, float>, 5> CODES{
        {{"ru", 1.0F}, {"pt-br", 2.0F}, {"en", 3.0F}, {"id", 4.0F}, {"de", 5.0F}}};
    for (const auto& [code, value] : CODES) {
        if (code == langCode) {
            return value;
        }
    }
    return -1.0F;
}

// In the default rounding mode a tie goes to the even number: 6.5 becomes 6 and 7.5 becomes 8.
int32_t LevelManagerAIv1::RoundRecommendation(float value) {
    // This check comes first because clamping leaves a NaN unchanged, and converting a NaN to an
    // integer is undefined.
    if (!std::isfinite(value)) {
        throw std::runtime_error("The model recommended a value that is not a number");
    }
    // Clamped before the conversion so an absurd output cannot overflow; the band narrows it anyway.
    const double rounded = std::nearbyint(std::clamp(static_cast<double>(value), -1.0e6, 1.0e6));
    return static_cast<int32_t>(rounded);
}

// The spans equal those of LevelManager1Randomized::DimensionOffset: one either way up to 5, −1 to
// 2 at 6, and two either way above.
std::pair<int32_t, int32_t> LevelManagerAIv1::Band(int32_t newDimen) {
    int32_t lower = newDimen - 2;
    int32_t upper = newDimen + 2;
    if (newDimen <= 5) {
        lower = newDimen - 1;
        upper = newDimen + 1;
    } else if (newDimen == 6) {
        lower = 5;
        upper = 8;
    }
    // Size 3 gives 2 to 4, cut to 3 to 4; size 8 gives 6 to 10, cut to 6 to 9. The lower end never
    // passes the upper one, as std::clamp in ChooseDimen requires.
    return {std::clamp(lower, 3, 9), std::clamp(upper, 3, 9)};
}

NeuralWorker& LevelManagerAIv1::Worker() {
    if (!worker) {
        // If loadModel throws, worker stays empty and the next call tries to load again.
        worker = std::make_unique<NeuralWorker>(loadModel());
    }
    return *worker;
}

float LevelManagerAIv1::EvaluateModel(const NamedTensors& inputs) {
    NeuralWorker& executor = Worker();
    executor.Execute(inputs);
    const Tensor& output = executor.PeekOutput(0);
    // Calling front() on an empty vector is undefined, so this case becomes an exception, which
    // GetLevelDescriptor answers with the table's size.
    if (output.values.empty()) {
        throw std::runtime_error("The model gave an empty output");
    }
    return output.values.front();
}

std::string LevelManagerAIv1::Test() {
    // A separate instance makes the check load the model anew and leaves this one's worker
    // untouched. Exceptions are not caught here, so a failed load reaches the caller.
    LevelManagerAIv1 fresh(crashReporter, previousDimens, loadModel);
    std::string text;
    for (const RecommendationInput& input : TestInputs()) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(fresh.GetRecommendation(input));
    }
    // The list is compared as one text, so the order of TestInputs and the bare commas matter.
    Log::Error(text == EXPECTED_TEST_RECOMMENDATIONS ? "Success recommendations" : "Wrong recommendations");
    Log::Error("Recommendations: " + text);
    return text;
}

std::vector<RecommendationInput> LevelManagerAIv1::TestInputs() {
    // language, reset, words, mistakes, max mistakes, accepted, filled accepted, level, time since start,
    // average length, input time, accepted input time, level time, history.
    const auto set = [](std::string language, bool reset, int32_t words, int32_t mistakes,
                        int32_t maxMistakes, int32_t accepted, int32_t filled, int32_t level,
                        float sinceStart, float avgLength, int32_t inputTime, int32_t acceptedTime,
                        int32_t levelTime, std::vector<int32_t> history) {
        RecommendationInput input;
        input.currentLanguageCode = std::move(language);
        input.isWasActionTimeReset = reset;
        input.wordCount = words;
        input.mistakesAmount = mistakes;
        input.maxMistakeStrike = maxMistakes;
        input.acceptedWordsCount = accepted;
        input.alreadyFilledAcceptedWords = filled;
        input.globalLevel = level;
        input.timeSinceLevelLoad = sinceStart;
        input.avgWordLength = avgLength;
        input.inputTime = inputTime;
        input.acceptedInputTime = acceptedTime;
        input.levelTime = levelTime;
        input.previousGeneratedLevelsDimens = std::move(history);
        return input;
    };
    // The first row is level 17 with 9 words, 11 accepted words and boards 6, 5, 6, 7. The last
    // row covers what the others do not: a set reset flag and a language that EncodeLanguage maps
    // to −1.
    return {set("ru", false, 9, 0, 0, 11, 0, 17, 1369, 5.4444447F, 62, 106, 106, {6, 5, 6, 7}),
            set("ru", false, 4, 2, 2, 5, 1, 8, 542, 4, 18, 19, 41, {6, 4, 6, 3}),
            set("ru", false, 8, 4, 3, 18, 6, 66, 1304, 6.125F, 125, 290, 567, {8, 6, 8, 9}),
            set("ru", false, 14, 0, 0, 18, 1, 93, 990, 5.785714F, 94, 125, 131, {9, 8, 6, 6}),
            set("ru", false, 6, 5, 2, 10, 0, 16, 9, 6, 51, 74, 118, {5, 8, 7, 8}),
            set("ru", false, 6, 0, 0, 7, 0, 15, 1461, 6, 64, 76, 76, {5, 7, 6, 4}),
            set("ru", false, 15, 8, 2, 19, 0, 137, 3811, 5.4F, 181, 204, 395, {9, 6, 9, 7}),
            set("ru", false, 6, 4, 1, 16, 4, 15, 3879, 6, 41, 215, 370, {6, 8, 5, 6}),
            set("ru", false, 6, 0, 0, 6, 0, 5, 381, 4.1666665F, 49, 49, 49, {4, 3, 4, 5}),
            set("ru", false, 8, 2, 1, 9, 1, 109, 10706, 4.5F, 79, 85, 103, {8, 9, 8, 9}),
            set("frk", true, 25, 100, 100, 30, 15, 5000, 10000, 15, 50, 200, 1500, {10, 7, 6, 2})};
}

NeuralModel LevelManagerAIv1::LoadShippedModel() {
    const auto root = FindAssetsRoot();
    // When this function serves as a manager's loadModel, the exception makes GetLevelDescriptor
    // fall back to the table's size.
    if (!root) {
        throw std::runtime_error("No assets folder to load the level model from");
    }
    return NeuralModel::LoadResource(*root, MODEL_RESOURCE);
}

}  // namespace glyphora
