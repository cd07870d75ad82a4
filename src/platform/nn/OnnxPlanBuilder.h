#pragma once

#include "platform/nn/NeuralGraph.h"

#include <onnx/onnx_pb.h>

#include <string>
#include <unordered_map>
#include <vector>

// Internal to the runtime: turns a parsed ONNX model into a NeuralGraph, checking every part on the way.

namespace glyphora {

/// Collects the slots and steps of a plan under construction and names the model in every error.
class OnnxPlanBuilder {
public:
    explicit OnnxPlanBuilder(std::string modelName);

    /// Throws NeuralModelError "<model>: <what>".
    [[noreturn]] void Fail(const std::string& what) const;

    /// A new slot for the value `valueName`, holding `initial` (a constant, or zeros of the value's
    /// shape). Refuses an empty or repeated name and a plan growing past MAX_PLAN_ELEMENTS.
    size_t AddSlot(const std::string& valueName, Tensor initial, const std::string& context);
    /// The slot of a value defined earlier; refuses an unknown name.
    size_t SlotOf(const std::string& valueName, const std::string& context) const;
    bool IsDefined(const std::string& valueName) const { return slots.contains(valueName); }
    const std::vector<int64_t>& ShapeOf(size_t slot) const { return graph.initialSlots[slot].shape; }

    /// A float32 tensor from an initializer or a Constant's value; refuses other data types, external
    /// data, sizes that disagree with the dimensions and shapes out of bounds.
    Tensor ReadTensor(const onnx::TensorProto& proto, const std::string& context) const;
    /// The exact shape of a graph input; refuses other element types and dynamic dimensions.
    std::vector<int64_t> ReadInputShape(const onnx::ValueInfoProto& input) const;
    /// Refuses ranks past MAX_TENSOR_RANK, dimensions below 1 and more than MAX_TENSOR_ELEMENTS elements.
    void CheckShape(const std::vector<int64_t>& shape, const std::string& context) const;

    /// Compiles one node into a step, or into a constant slot for Constant.
    void AddNode(const onnx::NodeProto& node, int index);

    NeuralGraph graph;

private:
    std::unordered_map<std::string, size_t> slots;
    int64_t planElements = 0;
};

}  // namespace glyphora
