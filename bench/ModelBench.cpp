// One level-size recommendation as the neural level manager makes it: build the 17 named inputs, run
// the shipped model, read the first output value. Target: median at most 20 µs in a Release build.
#include "platform/nn/NeuralModel.h"
#include "platform/nn/NeuralWorker.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace glyphora {
namespace {

// GLYPHORA_ASSETS when set, else the assets link beside bin/ in the build tree.
std::filesystem::path AssetsDir() {
    if (const char* assets = std::getenv("GLYPHORA_ASSETS")) {
        return assets;
    }
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

void BM_ModelRecommendation(benchmark::State& state) {
    NeuralWorker worker(NeuralModel::LoadResource(AssetsDir(), "Model/model_v1"));
    float level = 17.0f;
    for (auto _ : state) {
        NamedTensors inputs;
        inputs.emplace("global_lvl", Tensor::Scalar(level));
        inputs.emplace("lang", Tensor::Scalar(1));
        inputs.emplace("is_reset", Tensor::Scalar(0));
        inputs.emplace("time_since_start", Tensor::Scalar(1369));
        inputs.emplace("input_time", Tensor::Scalar(62));
        inputs.emplace("accepted_input_time", Tensor::Scalar(106));
        inputs.emplace("level_time", Tensor::Scalar(106));
        inputs.emplace("word_count", Tensor::Scalar(9));
        inputs.emplace("avg_length", Tensor::Scalar(5.4444447f));
        inputs.emplace("mistakes", Tensor::Scalar(0));
        inputs.emplace("max_mistakes", Tensor::Scalar(0));
        inputs.emplace("accepted_words", Tensor::Scalar(11));
        inputs.emplace("filled_accepted_words", Tensor::Scalar(0));
        inputs.emplace("previous_first", Tensor::Scalar(6));
        inputs.emplace("previous_second", Tensor::Scalar(5));
        inputs.emplace("previous_third", Tensor::Scalar(6));
        inputs.emplace("previous_fourth", Tensor::Scalar(7));
        worker.Execute(inputs);
        benchmark::DoNotOptimize(worker.PeekOutput().values[0]);
        level = level < 1000.0f ? level + 1.0f : 17.0f;
    }
}
BENCHMARK(BM_ModelRecommendation)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace glyphora
