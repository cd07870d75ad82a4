#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyphora {

/// A dense float32 tensor in row-major order: `values` holds the product of `shape` elements (one for a
/// shape of rank 0). A plain value; the runtime copies what it is given.
struct Tensor {
    std::vector<int64_t> shape;
    std::vector<float> values;

    /// A single value in a tensor of `rank` dimensions of size 1 (1 × 1 × 1 × 1 by default).
    static Tensor Scalar(float value, size_t rank = 4);
};

/// Elements of a shape: the product of its dimensions, 1 for rank 0.
int64_t ElementCount(const std::vector<int64_t>& shape);

/// "[1, 1, 17]" for messages.
std::string ShapeText(const std::vector<int64_t>& shape);

}  // namespace glyphora
