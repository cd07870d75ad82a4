#pragma once

#include "platform/nn/NeuralGraph.h"

#include <vector>

namespace glyphora {

/// Runs one compiled step in float32: reads its input slots, overwrites its output slot. The plan was
/// checked when the model was loaded, so shapes and sizes are trusted here.
void RunNeuralStep(const NeuralStep& step, std::vector<Tensor>& slots);

}  // namespace glyphora
