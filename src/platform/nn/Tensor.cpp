/*
 * Small helpers that build, measure and print tensor shapes.
 */
#include "platform/nn/Tensor.h"

namespace glyphora {

Tensor Tensor::Scalar(float value, size_t rank) {
    return Tensor{std::vector<int64_t>(rank, 1), {value}};
}

// Multiplies without an overflow check, so shapes read from a model go through CheckShape first.
int64_t ElementCount(const std::vector<int64_t>& shape) {
    int64_t count = 1;
    for (int64_t dimension : shape) {
        count *= dimension;
    }
    return count;
}

std::string ShapeText(const std::vector<int64_t>& shape) {
    std::string text = "[";
    for (size_t i = 0; i < shape.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(shape[i]);
    }
    return text + "]";
}

}  // namespace glyphora
