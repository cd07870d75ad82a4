/*
 * Runs a compiled plan on the CPU. The worker copies the plan's initial slots once. Each Execute
 * then overwrites the input slots and runs the steps in order over that one slot list, and
 * PeekOutput reads results straight from it. The flag hasOutputs links the two calls: it is set
 * only after the last step has finished.
 */
#include "platform/nn/NeuralWorker.h"

#include "platform/nn/NeuralGraph.h"
#include "platform/nn/NeuralKernels.h"
#include "platform/nn/NeuralModelError.h"

#include <algorithm>

namespace glyphora {

// The slots are filled through the member graph, so graph must stay declared before slots in the
// class. Copying initialSlots gives this worker its own buffers, with the constants already in
// place.
NeuralWorker::NeuralWorker(const NeuralModel& model) : graph(model.graph), slots(graph->initialSlots) {}

void NeuralWorker::Execute(const NamedTensors& inputs) {
    // Cleared before anything can throw: a failure below may leave some inputs already
    // overwritten.
    hasOutputs = false;
    const std::vector<NeuralInput>& expected = graph->inputs;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto given = inputs.find(expected[i].name);
        if (given == inputs.end()) {
            throw NeuralModelError(graph->name + ": the input \"" + expected[i].name + "\" is missing");
        }
        const Tensor& tensor = given->second;
        // The value count is checked as well as the shape, because the copy below writes into a
        // buffer sized for the expected shape.
        if (tensor.shape != expected[i].shape ||
            tensor.values.size() != static_cast<size_t>(ElementCount(expected[i].shape))) {
            throw NeuralModelError(graph->name + ": the input \"" + expected[i].name + "\" has the shape " +
                                   ShapeText(tensor.shape) + " with " + std::to_string(tensor.values.size()) +
                                   " values, expected " + ShapeText(expected[i].shape));
        }
        std::copy(tensor.values.begin(), tensor.values.end(), slots[graph->inputSlots[i]].values.begin());
    }
    // Every expected input was found above, so a different size means extra names; the loop finds
    // one to report.
    if (inputs.size() != expected.size()) {
        for (const auto& given : inputs) {
            const std::string& name = given.first;
            const bool known = std::any_of(expected.begin(), expected.end(),
                                           [&](const NeuralInput& input) { return input.name == name; });
            if (!known) {
                throw NeuralModelError(graph->name + ": the model has no input \"" + name + "\"");
            }
        }
    }
    for (const NeuralStep& step : graph->steps) {
        RunNeuralStep(step, slots);
    }
    hasOutputs = true;
}

const Tensor& NeuralWorker::PeekOutput(size_t index) const {
    if (!hasOutputs) {
        throw NeuralModelError(graph->name + ": no output yet, the worker has not executed the model");
    }
    if (index >= graph->outputSlots.size()) {
        throw NeuralModelError(graph->name + ": the model has no output " + std::to_string(index));
    }
    return slots[graph->outputSlots[index]];
}

}  // namespace glyphora
