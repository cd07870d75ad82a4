#pragma once

#include "core/generation/levels/AbstractLevelManager.h"
#include "platform/nn/NeuralWorker.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora {

class CrashReporter;
class NeuralModel;

/// What one recommendation is computed from: the level to compose, the session, the record of the level
/// played just before and the dimension history (newest first).
struct RecommendationInput {
    int32_t globalLevel = 0;
    std::string currentLanguageCode;
    float timeSinceLevelLoad = 0.0F;
    bool isWasActionTimeReset = false;
    int32_t wordCount = 0;
    float avgWordLength = 0.0F;
    int32_t mistakesAmount = 0;
    int32_t maxMistakeStrike = 0;
    int32_t acceptedWordsCount = 0;
    int32_t alreadyFilledAcceptedWords = 0;
    int32_t inputTime = 0;
    int32_t acceptedInputTime = 0;
    int32_t levelTime = 0;
    std::vector<int32_t> previousGeneratedLevelsDimens;
};

/// The "lm1" difficulty whose board dimension, from the sixth global level on, is recommended by the
/// shipped neural model from the previous level's record and the last four composed dimensions, kept in a
/// band around the "lm1" dimension. Reads "lm1_difficult_acceleration" once per run. The model is loaded
/// at the first recommendation and kept for the manager's life. Main thread only.
class LevelManagerAIv1 : public AbstractLevelManager {
public:
    static constexpr std::string_view ID = "lm_ai_v1";
    static constexpr std::string_view MODEL_RESOURCE = "Model/model_v1";
    static constexpr std::string_view EXPECTED_TEST_RECOMMENDATIONS = "8,6,7,9,5,6,8,5,4,8,8";
    static constexpr int32_t FIRST_RECOMMENDED_LEVEL = 5;
    static constexpr int32_t INPUTS_COUNT = 17;

    using ModelLoader = std::function<NeuralModel()>;
    using LanguageCodeProvider = std::function<std::string()>;
    using SceneTimeProvider = std::function<float()>;

    /// `crashReporter` must outlive the manager. `previousDimens` answers the dimension history (newest
    /// first) when a recommendation is made. `loadModel` defaults to the shipped model under the assets
    /// root (FindAssetsRoot); it may throw, which counts as a failed recommendation.
    LevelManagerAIv1(CrashReporter& crashReporter, std::function<std::vector<int32_t>()> previousDimens,
                     ModelLoader loadModel = LoadShippedModel);
    ~LevelManagerAIv1() override;

    /// Where the current language code and the seconds since the current scene was loaded come from;
    /// until they are set: the localization service's code (empty without one) and 0. Shared by every
    /// instance.
    static void SetEnvironment(LanguageCodeProvider languageCode, SceneTimeProvider timeSinceSceneLoad);

    LevelDescriptor GetLevelDescriptor(std::string_view packId) override;
    std::string_view LevelManagerId() const override { return ID; }

    /// The recommended dimension clamped to Band(newDimen); newDimen itself when the previous global level
    /// has no record (written to the crash reporter's log). Throws what the model throws.
    int32_t ChooseDimen(int32_t newDimen, int32_t globalLevel);
    /// The model's first output for these inputs, rounded half to even.
    int32_t GetRecommendation(const RecommendationInput& input);

    /// The 17 model inputs in the model's order, by name; history entries that do not exist are 0.
    static std::vector<std::pair<std::string, float>> ModelInputs(const RecommendationInput& input);
    /// "ru" 1, "pt-br" 2, "en" 3, "id" 4, "de" 5, anything else −1 (exact, case-sensitive).
    static float EncodeLanguage(std::string_view langCode);
    /// The nearest integer, halves to even.
    static int32_t RoundRecommendation(float value);
    /// The [lower, upper] the recommendation is kept in for a table dimension, within 3 to 9.
    static std::pair<int32_t, int32_t> Band(int32_t newDimen);

    /// The executor of the model, loading it first when needed.
    NeuralWorker& Worker();

    /// Runs eleven fixed input sets on a fresh manager and logs, at error level, "Success
    /// recommendations" when the results match the shipped model's, else "Wrong recommendations", then
    /// "Recommendations: " + the results joined by ",". Returns the joined results. Developer tool only.
    std::string Test();
    /// The eleven input sets of Test, in order.
    static std::vector<RecommendationInput> TestInputs();

    /// NeuralModel::LoadResource(FindAssetsRoot(), MODEL_RESOURCE); throws when there is no assets root.
    static NeuralModel LoadShippedModel();

protected:
    /// Executes the model on the named inputs and answers its first output value. Tests replace it.
    virtual float EvaluateModel(const NamedTensors& inputs);

private:
    CrashReporter& crashReporter;
    std::function<std::vector<int32_t>()> previousDimens;
    ModelLoader loadModel;
    std::unique_ptr<NeuralWorker> worker;
};

}  // namespace glyphora
