/*
 * Builds the slot list of a plan and guards what goes into it. Each value name maps to an index in
 * graph.initialSlots, and nodes find their inputs through that map. Tensors and input shapes pass
 * CheckShape before anything is sized from them. Every refusal goes through Fail, which throws, so
 * code after a check can rely on it.
 */
#include "platform/nn/OnnxPlanBuilder.h"

#include "platform/nn/NeuralModelError.h"

#include <bit>
#include <utility>

namespace glyphora {

OnnxPlanBuilder::OnnxPlanBuilder(std::string modelName) {
    graph.name = std::move(modelName);
}

void OnnxPlanBuilder::Fail(const std::string& what) const {
    throw NeuralModelError(graph.name + ": " + what);
}

// The context is the start of a message and must read well before "has" or "defines". The checks
// run before the list and the map change, so a refused value leaves both as they were.
size_t OnnxPlanBuilder::AddSlot(const std::string& valueName, Tensor initial, const std::string& context) {
    if (valueName.empty()) {
        Fail(context + " has an empty name");
    }
    if (slots.contains(valueName)) {
        Fail(context + " defines the value \"" + valueName + "\" a second time");
    }
    planElements += static_cast<int64_t>(initial.values.size());
    if (planElements > MAX_PLAN_ELEMENTS) {
        Fail(context + " makes the model larger than " + std::to_string(MAX_PLAN_ELEMENTS) + " values");
    }
    // The index is taken before the push, so it is the position of the new element.
    const size_t slot = graph.initialSlots.size();
    graph.initialSlots.push_back(std::move(initial));
    slots.emplace(valueName, slot);
    return slot;
}

// Finds only values added so far, which makes the order of definition matter.
size_t OnnxPlanBuilder::SlotOf(const std::string& valueName, const std::string& context) const {
    const auto found = slots.find(valueName);
    if (found == slots.end()) {
        Fail(context + " reads \"" + valueName + "\", which is not defined before it");
    }
    return found->second;
}

void OnnxPlanBuilder::CheckShape(const std::vector<int64_t>& shape, const std::string& context) const {
    if (shape.size() > MAX_TENSOR_RANK) {
        Fail(context + " has rank " + std::to_string(shape.size()) + " (at most " +
             std::to_string(MAX_TENSOR_RANK) + ")");
    }
    // Rank 0 skips the loop and passes as one element.
    int64_t count = 1;
    for (int64_t dimension : shape) {
        if (dimension < 1) {
            Fail(context + " has the dimension " + std::to_string(dimension) + " in " + ShapeText(shape) +
                 " (empty tensors are not supported)");
        }
        // Dividing the limit avoids an overflowing product. With a limit of 100 and the shape [20,
        // 6], 100 / 20 is 5, and 6 is refused before 120 is computed.
        if (dimension > MAX_TENSOR_ELEMENTS / count) {
            Fail(context + " has more than " + std::to_string(MAX_TENSOR_ELEMENTS) + " elements");
        }
        count *= dimension;
    }
}

Tensor OnnxPlanBuilder::ReadTensor(const onnx::TensorProto& proto, const std::string& context) const {
    if (proto.data_type() != onnx::TensorProto_DataType_FLOAT) {
        Fail(context + " has data type " + std::to_string(proto.data_type()) +
             " (only float32 is supported)");
    }
    if (proto.data_location() == onnx::TensorProto_DataLocation_EXTERNAL || proto.has_segment()) {
        Fail(context + " keeps its data outside the model, which is not supported");
    }
    std::vector<int64_t> shape(proto.dims().begin(), proto.dims().end());
    // Has to precede ElementCount and the allocation, as the dimensions come straight from the
    // model file.
    CheckShape(shape, context);
    const auto count = static_cast<size_t>(ElementCount(shape));
    std::vector<float> values(count);
    const std::string& raw = proto.raw_data();
    // The values must sit in exactly one of the two fields and match the count; anything else ends
    // in the failure below.
    if (!raw.empty() && proto.float_data_size() == 0 && raw.size() == count * sizeof(float)) {
        // raw_data is little-endian whatever the machine.
        for (size_t i = 0; i < count; ++i) {
            uint32_t bits = 0;
            for (size_t byte = 0; byte < sizeof(float); ++byte) {
                // Going through unsigned char keeps bytes from 0x80 up from being sign-extended.
                // The bytes 00 00 80 3F give 0x3F800000, which is 1.0.
                bits |= uint32_t{static_cast<unsigned char>(raw[i * sizeof(float) + byte])} << (8 * byte);
            }
            values[i] = std::bit_cast<float>(bits);
        }
    } else if (raw.empty() && static_cast<size_t>(proto.float_data_size()) == count) {
        std::copy(proto.float_data().begin(), proto.float_data().end(), values.begin());
    } else {
        Fail(context + " holds " + std::to_string(raw.empty() ? proto.float_data_size() : raw.size() / 4) +
             " values for the shape " + ShapeText(shape));
    }
    return Tensor{std::move(shape), std::move(values)};
}

std::vector<int64_t> OnnxPlanBuilder::ReadInputShape(const onnx::ValueInfoProto& input) const {
    const std::string context = "input \"" + input.name() + "\"";
    if (!input.type().has_tensor_type() ||
        input.type().tensor_type().elem_type() != onnx::TensorProto_DataType_FLOAT) {
        Fail(context + " is not a float32 tensor");
    }
    // A missing shape means an unknown rank, whereas a shape without dimensions is a valid scalar.
    if (!input.type().tensor_type().has_shape()) {
        Fail(context + " declares no shape");
    }
    std::vector<int64_t> shape;
    for (const onnx::TensorShapeProto_Dimension& dimension : input.type().tensor_type().shape().dim()) {
        if (!dimension.has_dim_value()) {
            Fail(context + " has a dynamic dimension \"" + dimension.dim_param() + "\" (static shapes only)");
        }
        shape.push_back(dimension.dim_value());
    }
    CheckShape(shape, context);
    return shape;
}

}  // namespace glyphora
