#pragma once

#include "platform/nn/NeuralModel.h"
#include "platform/nn/Tensor.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glyphora {

/// Inputs of one execution by name.
using NamedTensors = std::map<std::string, Tensor>;

/// A CPU executor of one model: owns the buffers of every intermediate value, so repeated executions
/// allocate nothing. Keeps the model's plan alive on its own. One thread at a time; make a worker per
/// thread to run a model in parallel.
class NeuralWorker {
public:
    explicit NeuralWorker(const NeuralModel& model);

    /// Runs the model on `inputs`, which must hold every input of the model under its name with exactly
    /// its shape, and nothing else. Throws NeuralModelError naming the missing, unknown or misshapen
    /// input; the previous outputs are then gone.
    void Execute(const NamedTensors& inputs);

    /// The output `index` (declaration order) of the last successful Execute. The reference stays valid
    /// until the next Execute or the worker's end. Throws NeuralModelError before any successful Execute
    /// or for an index past the outputs.
    const Tensor& PeekOutput(size_t index = 0) const;

private:
    std::shared_ptr<const NeuralGraph> graph;
    /// Every value of the plan, constants included, indexed by slot.
    std::vector<Tensor> slots;
    bool hasOutputs = false;
};

}  // namespace glyphora
