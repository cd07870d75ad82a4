/*
 * Assembles a model by appending to a single protobuf message, which Bytes then serializes for the
 * loader. Most building calls return the builder for chaining, but Node returns the new node so
 * that SetInt, SetFloat or direct edits can add attributes. Values are tied together only by name,
 * and nothing is checked here: a wrong name or shape shows up when the runtime loads the bytes.
 */
#pragma once

#include <onnx/onnx_pb.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace glyphora {

/// Builds small ONNX models in memory for the runtime's tests: float inputs and initializers of fixed
/// shapes, nodes of the default domain, opset 13.
class OnnxGraphBuilder {
public:
    OnnxGraphBuilder() {
        model.set_ir_version(7);
        // The opset import is required: the runtime refuses a model that names none.
        onnx::OperatorSetIdProto* opset = model.add_opset_import();
        opset->set_domain("");
        opset->set_version(13);
    }

    OnnxGraphBuilder& Input(const std::string& name, const std::vector<int64_t>& shape) {
        onnx::ValueInfoProto* input = model.mutable_graph()->add_input();
        input->set_name(name);
        onnx::TypeProto_Tensor* type = input->mutable_type()->mutable_tensor_type();
        type->set_elem_type(onnx::TensorProto_DataType_FLOAT);
        type->mutable_shape();  // a scalar input still declares its (empty) shape
        for (int64_t dimension : shape) {
            type->mutable_shape()->add_dim()->set_dim_value(dimension);
        }
        return *this;
    }

    OnnxGraphBuilder& Initializer(const std::string& name, const std::vector<int64_t>& shape,
                                  const std::vector<float>& values) {
        FillTensor(*model.mutable_graph()->add_initializer(), name, shape, values);
        return *this;
    }

    /// Adds a node; set its attributes through the returned reference.
    onnx::NodeProto& Node(const std::string& op, std::initializer_list<std::string> inputs,
                          const std::string& output) {
        // The returned reference points into this builder's model, so set attributes through it
        // before copying the builder; a copy has its own nodes.
        onnx::NodeProto* node = model.mutable_graph()->add_node();
        node->set_op_type(op);
        // Gives names such as "Gemm_y", distinct as long as the outputs are.
        node->set_name(op + "_" + output);
        // Order matters, as operators tell their inputs apart by position: in Sub the second is
        // subtracted from the first.
        for (const std::string& input : inputs) {
            node->add_input(input);
        }
        node->add_output(output);
        return *node;
    }

    OnnxGraphBuilder& Output(const std::string& name) {
        // Declares a name only, with no type or shape; a node has to produce that value.
        model.mutable_graph()->add_output()->set_name(name);
        return *this;
    }

    std::string Bytes() const { return model.SerializeAsString(); }

    // Static, so it can also fill the tensor inside a Constant node's attribute. An empty shape
    // means a scalar with one value; otherwise pass the values row by row, as many as the
    // dimensions multiply to.
    static void FillTensor(onnx::TensorProto& tensor, const std::string& name,
                           const std::vector<int64_t>& shape, const std::vector<float>& values) {
        tensor.set_name(name);
        tensor.set_data_type(onnx::TensorProto_DataType_FLOAT);
        for (int64_t dimension : shape) {
            tensor.add_dims(dimension);
        }
        for (float value : values) {
            tensor.add_float_data(value);
        }
    }

    onnx::ModelProto model;
};

// Appends without looking for an existing attribute, so call it once per name. The type must be
// set with the value, because the runtime compares it with the one it expects.
inline void SetInt(onnx::NodeProto& node, const std::string& name, int64_t value) {
    onnx::AttributeProto* attribute = node.add_attribute();
    attribute->set_name(name);
    attribute->set_type(onnx::AttributeProto_AttributeType_INT);
    attribute->set_i(value);
}

inline void SetFloat(onnx::NodeProto& node, const std::string& name, float value) {
    onnx::AttributeProto* attribute = node.add_attribute();
    attribute->set_name(name);
    attribute->set_type(onnx::AttributeProto_AttributeType_FLOAT);
    attribute->set_f(value);
}

}  // namespace glyphora
