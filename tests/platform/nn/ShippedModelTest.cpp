/*
 * Compares the shipped neural model with recorded results: its input and output declarations, its
 * raw numbers, and the whole-number recommendations made from them. A NeuralWorker runs the inputs
 * of one recorded row with Execute, and PeekOutput then gives the tensor that is compared with the
 * JSON from ExpectedOutputs.
 */
#include "ModelTestFiles.h"

#include "platform/nn/NeuralModel.h"
#include "platform/nn/NeuralWorker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace glyphora {
namespace {

TEST(ShippedModel, DeclaresTheSeventeenScalarInputsAndOneOutput) {
    const NeuralModel model = NeuralModel::Load(ShippedModelFile());
    const nlohmann::json expected = ExpectedOutputs();
    // A different count ends the test here, before names are matched by position.
    ASSERT_EQ(model.Inputs().size(), 17u);
    for (size_t i = 0; i < model.Inputs().size(); ++i) {
        EXPECT_EQ(model.Inputs()[i].name, expected["inputNames"][i].get<std::string>());
        EXPECT_EQ(model.Inputs()[i].shape, (std::vector<int64_t>{1, 1, 1, 1})) << model.Inputs()[i].name;
    }
    EXPECT_EQ(model.OutputNames(), std::vector<std::string>{"dimension"});
}

TEST(ShippedModel, MatchesPyTorchOnTheSelfCheckAndOnRandomInputs) {
    const NeuralModel model = NeuralModel::LoadResource(AssetsDir(), "Model/model_v1");
    NeuralWorker worker(model);
    const nlohmann::json expected = ExpectedOutputs();
    size_t compared = 0;
    for (const char* group : {"selfCheck", "random"}) {
        for (const nlohmann::json& row : expected[group]) {
            // One worker serves all rows, so anything an earlier run left behind would show up as
            // a wrong output here.
            worker.Execute(ScalarInputs(row["inputs"]));
            const Tensor& output = worker.PeekOutput();
            ASSERT_EQ(output.shape, (std::vector<int64_t>{1, 1}));
            EXPECT_NEAR(output.values[0], row["output"].get<double>(), 1e-5)
                << group << ": " << row["inputs"];
            ++compared;
        }
    }
    // Without this, short or empty groups in the expected data would let the loops pass after
    // comparing little or nothing.
    EXPECT_GE(compared, 300u);
}

TEST(ShippedModel, SelfCheckRecommendationsRoundHalfToEvenToTheShippedSequence) {
    NeuralWorker worker(NeuralModel::Load(ShippedModelFile()));
    const nlohmann::json expected = ExpectedOutputs();
    std::string joined;
    for (const nlohmann::json& row : expected["selfCheck"]) {
        worker.Execute(ScalarInputs(row["inputs"]));
        // nearbyint follows the default rounding mode: to nearest, halves to even.
        const float value = worker.PeekOutput().values[0];
        // For example 7.8 becomes 8 and passes the check below with a distance of 0.2, while 7.6
        // also becomes 8 but fails with 0.4. An exact 6.5 would become 6, and 7.5 would become 8.
        const auto recommendation = static_cast<int>(std::nearbyint(value));
        // Well inside its rounding interval, so a last-bit difference of another runtime cannot flip it.
        EXPECT_NEAR(value, recommendation, 0.3) << row["inputs"];
        if (!joined.empty()) {
            joined += ',';
        }
        joined += std::to_string(recommendation);
    }
    EXPECT_EQ(joined, "8,6,7,9,5,6,8,5,4,8,8");
}

}  // namespace
}  // namespace glyphora
