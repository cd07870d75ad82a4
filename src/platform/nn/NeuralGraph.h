#pragma once

#include "platform/nn/NeuralModel.h"
#include "platform/nn/Tensor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Internal to the runtime: the compiled plan that a NeuralModel shares with its workers. Every shape is
// known when the model is loaded, so a step only reads and writes buffers of the sizes given here.

namespace glyphora {

/// Deepest tensor the runtime accepts.
inline constexpr size_t MAX_TENSOR_RANK = 8;
/// Largest single value and largest sum over all values of a plan, in elements: a corrupt file that
/// declares huge shapes is refused instead of exhausting memory.
inline constexpr int64_t MAX_TENSOR_ELEMENTS = int64_t{1} << 22;
inline constexpr int64_t MAX_PLAN_ELEMENTS = int64_t{1} << 24;

enum class NeuralOp { Copy, Concat, Relu, Tanh, Log, Add, Sub, Div, Gemm };

struct NeuralStep {
    NeuralOp op = NeuralOp::Copy;
    /// Slots read, in the operator's order; Gemm has two or three.
    std::vector<size_t> inputs;
    size_t output = 0;
    /// Concat: the axis, non-negative.
    int64_t axis = 0;
    /// Gemm: Y = alpha · op(A) · op(B) + beta · C.
    float alpha = 1.0f;
    float beta = 1.0f;
    bool transA = false;
    bool transB = false;
    /// Add, Sub, Div: per output dimension the stride of each operand, 0 where it is broadcast.
    /// Gemm: strideB is C's stride over the two output dimensions.
    std::vector<int64_t> strideA;
    std::vector<int64_t> strideB;
};

struct NeuralGraph {
    std::string name;
    std::vector<NeuralInput> inputs;
    std::vector<size_t> inputSlots;
    std::vector<std::string> outputNames;
    std::vector<size_t> outputSlots;
    /// One tensor per slot: constants with their values, every other value zero-filled in its shape.
    std::vector<Tensor> initialSlots;
    std::vector<NeuralStep> steps;
};

}  // namespace glyphora
