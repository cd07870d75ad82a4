#include "platform/nn/NeuralKernels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glyphora {
namespace {

template <class Function>
void Unary(const Tensor& in, Tensor& out, Function function) {
    std::transform(in.values.begin(), in.values.end(), out.values.begin(), function);
}

// Walks the output in row-major order like an odometer, moving each operand by its stride; a stride of
// 0 repeats the operand along a broadcast dimension.
template <class Function>
void Broadcast(const NeuralStep& step, const Tensor& a, const Tensor& b, Tensor& out, Function function) {
    const std::vector<int64_t>& shape = out.shape;
    const size_t rank = shape.size();
    std::array<int64_t, MAX_TENSOR_RANK> index{};
    int64_t offsetA = 0;
    int64_t offsetB = 0;
    for (float& result : out.values) {
        result = function(a.values[offsetA], b.values[offsetB]);
        for (size_t d = rank; d-- > 0;) {
            offsetA += step.strideA[d];
            offsetB += step.strideB[d];
            if (++index[d] < shape[d]) {
                break;
            }
            offsetA -= step.strideA[d] * shape[d];
            offsetB -= step.strideB[d] * shape[d];
            index[d] = 0;
        }
    }
}

void Concat(const NeuralStep& step, const std::vector<Tensor>& slots, Tensor& out) {
    int64_t outer = 1;
    for (int64_t d = 0; d < step.axis; ++d) {
        outer *= out.shape[d];
    }
    float* target = out.values.data();
    for (int64_t o = 0; o < outer; ++o) {
        for (size_t input : step.inputs) {
            const std::vector<float>& values = slots[input].values;
            const int64_t chunk = static_cast<int64_t>(values.size()) / outer;
            target = std::copy_n(values.begin() + o * chunk, chunk, target);
        }
    }
}

void Gemm(const NeuralStep& step, const std::vector<Tensor>& slots, Tensor& out) {
    const Tensor& a = slots[step.inputs[0]];
    const Tensor& b = slots[step.inputs[1]];
    const Tensor* c = step.inputs.size() > 2 ? &slots[step.inputs[2]] : nullptr;
    const int64_t m = out.shape[0];
    const int64_t n = out.shape[1];
    const int64_t k = step.transA ? a.shape[0] : a.shape[1];
    // Element strides of op(A)[i, p] and op(B)[p, j].
    const int64_t aRow = step.transA ? 1 : k;
    const int64_t aInner = step.transA ? m : 1;
    const int64_t bInner = step.transB ? 1 : n;
    const int64_t bColumn = step.transB ? k : 1;
    for (int64_t i = 0; i < m; ++i) {
        for (int64_t j = 0; j < n; ++j) {
            const float* rowA = a.values.data() + i * aRow;
            const float* columnB = b.values.data() + j * bColumn;
            float sum = 0.0f;
            for (int64_t p = 0; p < k; ++p) {
                sum += rowA[p * aInner] * columnB[p * bInner];
            }
            float result = step.alpha * sum;
            if (c != nullptr) {
                result += step.beta * c->values[i * step.strideB[0] + j * step.strideB[1]];
            }
            out.values[i * n + j] = result;
        }
    }
}

}  // namespace

void RunNeuralStep(const NeuralStep& step, std::vector<Tensor>& slots) {
    Tensor& out = slots[step.output];
    const Tensor& first = slots[step.inputs.front()];
    switch (step.op) {
        case NeuralOp::Copy:
            std::copy(first.values.begin(), first.values.end(), out.values.begin());
            break;
        case NeuralOp::Concat:
            Concat(step, slots, out);
            break;
        case NeuralOp::Relu:
            // Written so that NaN passes through, as it does in the frameworks that train the models.
            Unary(first, out, [](float x) { return x < 0.0f ? 0.0f : x; });
            break;
        case NeuralOp::Tanh:
            Unary(first, out, [](float x) { return std::tanh(x); });
            break;
        case NeuralOp::Log:
            Unary(first, out, [](float x) { return std::log(x); });
            break;
        case NeuralOp::Add:
            Broadcast(step, first, slots[step.inputs[1]], out, [](float x, float y) { return x + y; });
            break;
        case NeuralOp::Sub:
            Broadcast(step, first, slots[step.inputs[1]], out, [](float x, float y) { return x - y; });
            break;
        case NeuralOp::Div:
            Broadcast(step, first, slots[step.inputs[1]], out, [](float x, float y) { return x / y; });
            break;
        case NeuralOp::Gemm:
            Gemm(step, slots, out);
            break;
    }
}

}  // namespace glyphora
