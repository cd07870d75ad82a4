/*
 * Checks that the neural runtime turns bad input into a NeuralModelError with a telling message,
 * and never into a crash or a silent wrong run. The load tests start from the shipped model: they
 * edit its parsed protobuf in one place, cut its bytes short, flip random bytes, or replace it
 * with noise. The helpers find the part to damage, and RefusalOf turns the outcome of loading into
 * a string that can be matched. The fixture at the end does the same for Execute, starting from a
 * complete set of inputs and spoiling one thing per check.
 */
#include "ModelTestFiles.h"
#include "OnnxGraphBuilder.h"

#include "platform/nn/NeuralModel.h"
#include "platform/nn/NeuralModelError.h"
#include "platform/nn/NeuralWorker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace glyphora {
namespace {

using ::testing::HasSubstr;

// Parsed anew on each call, so damage done for one case cannot reach the next.
onnx::ModelProto ShippedProto() {
    onnx::ModelProto model;
    EXPECT_TRUE(model.ParseFromString(ReadBytes(ShippedModelFile())));
    return model;
}

// Takes the first match in graph order and returns a reference into the model, so edits land in
// the model itself. Throwing when there is none keeps a case from passing without having damaged
// anything.
onnx::NodeProto& FirstNode(onnx::ModelProto& model, const std::string& op) {
    for (onnx::NodeProto& node : *model.mutable_graph()->mutable_node()) {
        if (node.op_type() == op) {
            return node;
        }
    }
    throw std::logic_error("the shipped model has no " + op);
}

// Gives the existing attribute, or appends an integer one with no value set yet. The appending
// branch is what lets a case put "keepdims" on a Flatten node; the caller then sets the value, or
// changes the type or name.
onnx::AttributeProto& AttributeOf(onnx::NodeProto& node, const std::string& name) {
    for (onnx::AttributeProto& attribute : *node.mutable_attribute()) {
        if (attribute.name() == name) {
            return attribute;
        }
    }
    onnx::AttributeProto& added = *node.add_attribute();
    added.set_name(name);
    added.set_type(onnx::AttributeProto_AttributeType_INT);
    return added;
}

onnx::TensorProto& InitializerOf(onnx::ModelProto& model, const std::string& name) {
    for (onnx::TensorProto& tensor : *model.mutable_graph()->mutable_initializer()) {
        if (tensor.name() == name) {
            return tensor;
        }
    }
    throw std::logic_error("the shipped model has no initializer " + name);
}

// Catches NeuralModelError alone, so an exception of another type escapes and fails the test.
// "(loaded)" contains none of the expected messages, so a model that loads by mistake fails the
// match and shows up in the output.
std::string RefusalOf(const std::string& bytes) {
    try {
        NeuralModel::FromBytes(bytes, "model_v1");
    } catch (const NeuralModelError& error) {
        return error.what();
    }
    return "(loaded)";
}

// One way to spoil the model: `what` labels a failure, `damage` edits the parsed model in place,
// and `message` is a fragment that the refusal must contain.
struct RefusalCase {
    const char* what;
    std::function<void(onnx::ModelProto&)> damage;
    const char* message;
};

TEST(ModelRefusal, AModelWithAnythingTheRuntimeDoesNotKnowIsRefusedByName) {
    // The expected fragments show which check must fire. transA = 1 is a legal flag, used in the
    // operator tests, so that case must fail on the shapes, while transB = 2 must fail on the
    // value itself. Axis 2 is the first one past the end for rank 2. Cutting "center" to 8 bytes
    // leaves 8 / 4 = 2 floats where [1, 17] needs 17.
    const std::vector<RefusalCase> cases = {
        {"an unknown operator", [](auto& m) { m.mutable_graph()->mutable_node(3)->set_op_type("Softmax"); },
         "the operator \"Softmax\" is not supported"},
        {"another operator domain",
         [](auto& m) { m.mutable_graph()->mutable_node(0)->set_domain("com.example"); },
         "domain \"com.example\""},
        {"an unsupported attribute value",
         [](auto& m) { AttributeOf(FirstNode(m, "Gemm"), "transA").set_i(1); }, "do not multiply"},
        {"a transpose flag beyond 0 and 1",
         [](auto& m) { AttributeOf(FirstNode(m, "Gemm"), "transB").set_i(2); },
         "transB = 2 is not supported"},
        {"an attribute the operator does not have",
         [](auto& m) { AttributeOf(FirstNode(m, "Flatten"), "keepdims").set_i(1); },
         "\"keepdims\" is not supported"},
        {"an attribute of another type",
         [](auto& m) {
             // Only the type changes, not the name. In ONNX's enum FLOAT is 1 and INT is 2, the
             // two numbers in the expected message.
             AttributeOf(FirstNode(m, "Concat"), "axis").set_type(onnx::AttributeProto_AttributeType_FLOAT);
         },
         "\"axis\" has type 1, expected 2"},
        {"an axis out of range", [](auto& m) { AttributeOf(FirstNode(m, "Concat"), "axis").set_i(2); },
         "axis 2 is out of range for rank 2"},
        {"shapes that do not broadcast", [](auto& m) { FirstNode(m, "Sub").set_input(1, "hidden1.bias"); },
         "[1, 17] and [32] do not broadcast"},
        {"a value read before it is made", [](auto& m) { FirstNode(m, "Tanh").set_input(0, "nowhere"); },
         "reads \"nowhere\", which is not defined"},
        {"a value made twice", [](auto& m) { FirstNode(m, "Tanh").set_output(0, "center"); },
         "defines the value \"center\" a second time"},
        {"a node with two outputs", [](auto& m) { FirstNode(m, "Relu").add_output("spare"); }, "2 outputs"},
        {"an output nobody makes", [](auto& m) { m.mutable_graph()->mutable_output(0)->set_name("ghost"); },
         "reads \"ghost\""},
        {"no output at all", [](auto& m) { m.mutable_graph()->clear_output(); }, "no output"},
        {"an old opset", [](auto& m) { m.mutable_opset_import(0)->set_version(9); },
         "opset 9 is not supported"},
        {"no opset of the default domain", [](auto& m) { m.clear_opset_import(); }, "names no opset"},
        {"an input of doubles",
         [](auto& m) {
             m.mutable_graph()->mutable_input(1)->mutable_type()->mutable_tensor_type()->set_elem_type(
                 onnx::TensorProto_DataType_DOUBLE);
         },
         "input \"lang\" is not a float32 tensor"},
        {"a dynamic input dimension",
         [](auto& m) {
             // A dimension holds either a number or a symbolic name, so setting the name drops the
             // number that was there.
             m.mutable_graph()
                 ->mutable_input(0)
                 ->mutable_type()
                 ->mutable_tensor_type()
                 ->mutable_shape()
                 ->mutable_dim(0)
                 ->set_dim_param("batch");
         },
         "input \"global_lvl\" has a dynamic dimension \"batch\""},
        {"an input too large to hold",
         [](auto& m) {
             // 2^40 is about 1.1 trillion elements, but an input declares only a shape and no
             // data, so the file stays small and the refusal has to come from the declared size.
             m.mutable_graph()
                 ->mutable_input(0)
                 ->mutable_type()
                 ->mutable_tensor_type()
                 ->mutable_shape()
                 ->mutable_dim(0)
                 ->set_dim_value(int64_t{1} << 40);
         },
         "input \"global_lvl\" has more than"},
        {"an empty input dimension",
         [](auto& m) {
             m.mutable_graph()
                 ->mutable_input(0)
                 ->mutable_type()
                 ->mutable_tensor_type()
                 ->mutable_shape()
                 ->mutable_dim(2)
                 ->set_dim_value(0);
         },
         "empty tensors are not supported"},
        {"weights cut short", [](auto& m) { InitializerOf(m, "center").mutable_raw_data()->resize(8); },
         "initializer \"center\" holds 2 values for the shape [1, 17]"},
        {"weights of another data type",
         [](auto& m) { InitializerOf(m, "scale").set_data_type(onnx::TensorProto_DataType_DOUBLE); },
         "initializer \"scale\" has data type 11"},
        {"weights kept in another file",
         [](auto& m) {
             // The weights stay in the tensor; the location flag alone must cause the refusal.
             InitializerOf(m, "scale").set_data_location(onnx::TensorProto_DataLocation_EXTERNAL);
         },
         "outside the model"},
        {"a Constant of another kind",
         [](auto& m) {
             // The reference stays valid through the renaming, so the type is changed on the same
             // attribute. The tensor it held is left in place.
             onnx::AttributeProto& value = AttributeOf(FirstNode(m, "Constant"), "value");
             value.set_name("value_float");
             value.set_type(onnx::AttributeProto_AttributeType_FLOAT);
         },
         "\"value_float\" is not supported"},
    };
    for (const RefusalCase& test : cases) {
        SCOPED_TRACE(test.what);
        onnx::ModelProto model = ShippedProto();
        test.damage(model);
        // Serialized again so that each case goes through the same byte-level loading as a real
        // file.
        EXPECT_THAT(RefusalOf(model.SerializeAsString()), HasSubstr(test.message));
    }
}

TEST(ModelRefusal, FilesThatAreNoModelAreRefusedWithoutACrash) {
    const std::string bytes = ReadBytes(ShippedModelFile());
    // Stops the test if the file could not be read: with no bytes the loop would check nothing,
    // and size() - 1 further down would wrap around.
    ASSERT_GT(bytes.size(), 1000u);
    // Every cut lands inside the graph or before the opset, so none leaves a model that runs.
    for (size_t length = 0; length < bytes.size(); length += length < 64 ? 1 : 61) {
        EXPECT_THAT(RefusalOf(bytes.substr(0, length)), HasSubstr("model_v1: ")) << "cut at " << length;
    }
    // The stride may step over the cut that loses just the last byte, so it is tried by itself.
    EXPECT_THAT(RefusalOf(bytes.substr(0, bytes.size() - 1)), HasSubstr("model_v1: "));
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (size_t length : {1, 2, 17, 300, 4096, 70000}) {
        std::string noise(length, '\0');
        for (char& byte : noise) {
            byte = static_cast<char>(random());
        }
        EXPECT_THAT(RefusalOf(noise), HasSubstr("model_v1: ")) << length << " random bytes";
    }
    EXPECT_THAT(RefusalOf("just some text, not a protobuf"), HasSubstr("not an ONNX model"));
}

TEST(ModelRefusal, MissingFilesAndStrayResourceNamesAreRefused) {
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW checks only the type, so the inner catch looks at the message and
                // rethrows for the outer check.
                NeuralModel::Load(AssetsDir() / "Model" / "no_such_model.onnx");
            } catch (const NeuralModelError& error) {
                EXPECT_THAT(error.what(), HasSubstr("no_such_model.onnx"));
                throw;
            }
        },
        NeuralModelError);
    // Besides the empty name, these climb out of the folder with "..", at the start or midway, or
    // begin at the file system root.
    for (const char* name : {"", "../Model/model_v1", "/etc/model", "Model/../../model_v1"}) {
        EXPECT_THROW(NeuralModel::LoadResource(AssetsDir(), name), NeuralModelError) << name;
    }
}

TEST(ModelRefusal, DamagedCopiesOfTheModelLoadAndRunOrAreRefusedButNeverCrash) {
    const std::string original = ReadBytes(ShippedModelFile());
    std::mt19937 random(11);
    int refused = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::string bytes = original;
        // Trials 0, 1 and 2 change one, two and three bytes, and then the pattern repeats.
        for (int flips = 1 + trial % 3; flips > 0; --flips) {
            // The mask lies between 1 and 255 and is never 0, so every flip changes the byte it
            // hits.
            bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
        }
        try {
            const NeuralModel model = NeuralModel::FromBytes(bytes, "damaged");
            NeuralWorker worker(model);
            NamedTensors inputs;
            // Inputs are built from what the damaged model declares, since a flip may have changed
            // a name or a shape.
            for (const NeuralInput& input : model.Inputs()) {
                inputs.emplace(input.name,
                               Tensor{input.shape, std::vector<float>(ElementCount(input.shape), 1.0f)});
            }
            worker.Execute(inputs);
            EXPECT_FALSE(worker.PeekOutput().values.empty());
        } catch (const NeuralModelError&) {
            ++refused;
        }
    }
    // Most flips hit weights and still run; many hit structure and must have been refused.
    EXPECT_GT(refused, 0);
}

// GoogleTest makes a new fixture for each test, so spoiled inputs do not carry over. The worker is
// built from the model and must stay declared after it, because members are initialized in that
// order.
class ExecuteRefusal : public ::testing::Test {
protected:
    NeuralModel model = NeuralModel::Load(ShippedModelFile());
    NeuralWorker worker{model};
    NamedTensors inputs = ScalarInputs(ExpectedOutputs()["selfCheck"][0]["inputs"]);

    // Works like RefusalOf, but for running: "(executed)" matches no expected message.
    std::string RefusalOfExecute() {
        try {
            worker.Execute(inputs);
        } catch (const NeuralModelError& error) {
            return error.what();
        }
        return "(executed)";
    }
};

TEST_F(ExecuteRefusal, AMissingInputIsNamed) {
    inputs.erase("previous_fourth");
    EXPECT_THAT(RefusalOfExecute(), HasSubstr("the input \"previous_fourth\" is missing"));
}

TEST_F(ExecuteRefusal, AnInputTheModelDoesNotHaveIsNamed) {
    inputs.emplace("previous_fifth", Tensor::Scalar(3));
    EXPECT_THAT(RefusalOfExecute(), HasSubstr("the model has no input \"previous_fifth\""));
}

TEST_F(ExecuteRefusal, AnInputOfAnotherShapeOrSizeIsNamed) {
    // First the count is right and the shape wrong: one value, but rank 2. Then the shape is right
    // and the count wrong, so both have to be checked.
    inputs["lang"] = Tensor::Scalar(1, 2);
    EXPECT_THAT(RefusalOfExecute(), HasSubstr("the input \"lang\" has the shape [1, 1] with 1 values"));
    inputs["lang"] = Tensor{{1, 1, 1, 1}, {1, 2}};
    EXPECT_THAT(RefusalOfExecute(), HasSubstr("the input \"lang\" has the shape [1, 1, 1, 1] with 2 values"));
}

TEST_F(ExecuteRefusal, OutputsAreOnlyReadableAfterASuccessfulExecute) {
    EXPECT_THROW(worker.PeekOutput(), NeuralModelError);
    worker.Execute(inputs);
    EXPECT_NO_THROW(worker.PeekOutput());
    // Index 1 is past the end, as the model has a single output.
    EXPECT_THROW(worker.PeekOutput(1), NeuralModelError);
    inputs.erase("lang");
    // A failed run must also withdraw the earlier result; otherwise a caller could read the old
    // output as if it belonged to the new inputs.
    EXPECT_THROW(worker.Execute(inputs), NeuralModelError);
    EXPECT_THROW(worker.PeekOutput(), NeuralModelError);
}

}  // namespace
}  // namespace glyphora
