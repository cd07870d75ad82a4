/*
 * Runs each supported operator in a tiny graph and compares the result with numbers worked out by
 * hand. A table of cases holds a graph builder, the inputs and the expected tensor; one test
 * serializes, loads and executes each graph, then compares shape and values. GemmGraph and OneNode
 * build most of the graphs. Two further tests cover state: a worker used twice, and two workers
 * sharing a model.
 */
#include "OnnxGraphBuilder.h"

#include "platform/nn/NeuralModel.h"
#include "platform/nn/NeuralWorker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace glyphora {
namespace {

// NaN is unequal even to itself, so SameValue has to test for it separately.
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

struct SemanticsCase {
    const char* what;
    std::function<OnnxGraphBuilder()> build;
    NamedTensors inputs;
    Tensor expected;
};

// A = [[1, 2, 3], [4, 5, 6]], B = [[1, 0], [0, 1], [1, 1]]: A·B = [[4, 5], [10, 11]].
OnnxGraphBuilder GemmGraph(bool transA, bool transB, const std::vector<int64_t>& cShape,
                           const std::vector<float>& c) {
    OnnxGraphBuilder graph;
    // A transposed operand is stored already turned, 3 × 2 in place of 2 × 3, so the product stays
    // the same whatever the flags. B turned is [[1, 0, 1], [0, 1, 1]].
    graph.Input("a", transA ? std::vector<int64_t>{3, 2} : std::vector<int64_t>{2, 3});
    graph.Initializer("b", transB ? std::vector<int64_t>{2, 3} : std::vector<int64_t>{3, 2},
                      transB ? std::vector<float>{1, 0, 1, 0, 1, 1} : std::vector<float>{1, 0, 0, 1, 1, 1});
    graph.Initializer("c", cShape, c);
    onnx::NodeProto& gemm = graph.Node("Gemm", {"a", "b", "c"}, "y");
    // The result is 2 · (A·B) + 0.5 · C; factors other than 1 expose a runtime that ignores either
    // one.
    SetFloat(gemm, "alpha", 2.0f);
    SetFloat(gemm, "beta", 0.5f);
    SetInt(gemm, "transA", transA ? 1 : 0);
    SetInt(gemm, "transB", transB ? 1 : 0);
    graph.Output("y");
    return graph;
}

OnnxGraphBuilder OneNode(const char* op, const std::vector<int64_t>& aShape,
                         const std::vector<int64_t>& bShape,
                         const std::function<void(onnx::NodeProto&)>& attributes = {}) {
    OnnxGraphBuilder graph;
    graph.Input("a", aShape);
    // An empty shape means that there is no second operand, so this helper cannot declare a scalar
    // "b".
    if (!bShape.empty()) {
        graph.Input("b", bShape);
    }
    onnx::NodeProto& node = bShape.empty() ? graph.Node(op, {"a"}, "y") : graph.Node(op, {"a", "b"}, "y");
    if (attributes) {
        attributes(node);
    }
    graph.Output("y");
    return graph;
}

// Returns a function that adds the attribute later, when the graph is built; the axis is captured
// by value because the parameter is gone by then.
const auto AXIS = [](int64_t axis) { return [axis](onnx::NodeProto& node) { SetInt(node, "axis", axis); }; };

std::vector<SemanticsCase> Cases() {
    const Tensor a23{{2, 3}, {1, 2, 3, 4, 5, 6}};
    return {
        {"Gemm scales A·B by alpha and adds beta·C broadcast along rows",
         [] {
             // C = [10, 20] is used for both rows: 2 · 4 + 0.5 · 10 = 13 and 2 · 5 + 0.5 · 20 =
             // 20, then 25 and 32.
             return GemmGraph(false, false, {2}, {10, 20});
         },
         {{"a", a23}},
         {{2, 2}, {13, 20, 25, 32}}},
        {"Gemm reads transposed A and B, with C broadcast along columns",
         [] {
             // C is a column here, one value per row: 8 + 0.5 and 10 + 0.5, then 20 + 1 and 22 +
             // 1.
             return GemmGraph(true, true, {2, 1}, {1, 2});
         },
         {{"a", {{3, 2}, {1, 4, 2, 5, 3, 6}}}},
         {{2, 2}, {8.5f, 10.5f, 21, 23}}},
        {"Gemm adds a scalar C everywhere",
         [] { return GemmGraph(false, false, {}, {4}); },
         {{"a", a23}},
         {{2, 2}, {10, 12, 22, 24}}},
        {"Sub broadcasts a column against a row",
         [] {
             // Both operands stretch: the first row is 1 - 10, 1 - 20, 1 - 30, the second starts
             // with 2 - 10.
             return OneNode("Sub", {2, 1}, {3});
         },
         {{"a", {{2, 1}, {1, 2}}}, {"b", {{3}, {10, 20, 30}}}},
         {{2, 3}, {-9, -19, -29, -8, -18, -28}}},
        {"Div broadcasts a row against a column",
         [] {
             return OneNode("Div", {1, 3}, {2, 1});
         },
         {{"a", {{1, 3}, {2, 4, 8}}}, {"b", {{2, 1}, {1, 2}}}},
         {{2, 3}, {2, 4, 8, 1, 2, 4}}},
        {"Add repeats a lower-rank operand over the leading and inner dimensions",
         [] {
             // Shapes are aligned from the right, so {2, 1} acts as {1, 2, 1}: 100 goes to the
             // first row of each block and 200 to the second.
             return OneNode("Add", {3, 2, 2}, {2, 1});
         },
         {{"a", {{3, 2, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}, {"b", {{2, 1}, {100, 200}}}},
         {{3, 2, 2}, {100, 101, 202, 203, 104, 105, 206, 207, 108, 109, 210, 211}}},
        {"Add takes equal shapes element by element",
         [] {
             return OneNode("Add", {2, 3}, {2, 3});
         },
         {{"a", a23}, {"b", {{2, 3}, {6, 5, 4, 3, 2, 1}}}},
         {{2, 3}, {7, 7, 7, 7, 7, 7}}},
        {"Flatten at axis 0 makes one row",
         [] {
             // No dimension comes before axis 0, and their empty product is 1, hence one row.
             return OneNode("Flatten", {2, 3}, {}, AXIS(0));
         },
         {{"a", a23}},
         {{1, 6}, {1, 2, 3, 4, 5, 6}}},
        {"Flatten at a negative axis counts from the end",
         [] {
             // With rank 3, axis -1 is axis 2: 2 · 3 = 6 rows of 2.
             return OneNode("Flatten", {2, 3, 2}, {}, AXIS(-1));
         },
         {{"a", {{2, 3, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}},
         {{6, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}},
        {"Flatten without an axis keeps the first dimension",
         [] {
             return OneNode("Flatten", {1, 2, 3}, {});
         },
         {{"a", {{1, 2, 3}, {1, 2, 3, 4, 5, 6}}}},
         {{1, 6}, {1, 2, 3, 4, 5, 6}}},
        {"Concat on the last axis interleaves the rows",
         [] {
             // Each output row joins the matching rows: 1 with 3, 4 and 2 with 5, 6.
             return OneNode("Concat", {2, 1}, {2, 2}, AXIS(-1));
         },
         {{"a", {{2, 1}, {1, 2}}}, {"b", {{2, 2}, {3, 4, 5, 6}}}},
         {{2, 3}, {1, 3, 4, 2, 5, 6}}},
        {"Concat on the first axis stacks",
         [] {
             return OneNode("Concat", {1, 2}, {2, 2}, AXIS(0));
         },
         {{"a", {{1, 2}, {1, 2}}}, {"b", {{2, 2}, {3, 4, 5, 6}}}},
         {{3, 2}, {1, 2, 3, 4, 5, 6}}},
        {"Relu zeroes negatives and passes NaN",
         [] { return OneNode("Relu", {4}, {}); },
         {{"a", {{4}, {-1.5f, 0, 2, NOT_A_NUMBER}}}},
         {{4}, {0, 0, 2, NOT_A_NUMBER}}},
        {"Tanh",
         [] { return OneNode("Tanh", {3}, {}); },
         {{"a", {{3}, {0, 1, -20}}}},
         {{3}, {0, std::tanh(1.0f), -1}}},
        {"Log is the natural logarithm",
         [] { return OneNode("Log", {3}, {}); },
         {{"a", {{3}, {1, std::exp(2.0f), 0}}}},
         {{3}, {0, 2, -std::numeric_limits<float>::infinity()}}},
        {"a Constant node feeds later nodes",
         [] {
             OnnxGraphBuilder graph;
             graph.Input("a", {2});
             onnx::NodeProto& constant = graph.Node("Constant", {}, "half");
             onnx::AttributeProto* value = constant.add_attribute();
             value->set_name("value");
             value->set_type(onnx::AttributeProto_AttributeType_TENSOR);
             // The empty shape makes 0.5 a scalar, which Add then spreads over both elements.
             OnnxGraphBuilder::FillTensor(*value->mutable_t(), "", {}, {0.5f});
             graph.Node("Add", {"a", "half"}, "y");
             graph.Output("y");
             return graph;
         },
         {{"a", {{2}, {1, 2}}}},
         {{2}, {1.5f, 2.5f}}},
    };
}

bool SameValue(float actual, float expected) {
    if (std::isnan(expected)) {
        return std::isnan(actual);
    }
    // The equality test is needed for infinities, whose difference is NaN and would fail the
    // tolerance. The tolerance is relative: 2 may be off by 0.000002, while an expected 0 must
    // match exactly.
    return actual == expected || std::fabs(actual - expected) <= 1e-6f * std::fabs(expected);
}

TEST(OperatorSemantics, EachOperatorComputesWhatTheOnnxDefinitionSays) {
    for (const SemanticsCase& test : Cases()) {
        SCOPED_TRACE(test.what);
        NeuralWorker worker(NeuralModel::FromBytes(test.build().Bytes(), test.what));
        worker.Execute(test.inputs);
        const Tensor& output = worker.PeekOutput();
        // Fatal checks, because the loop below indexes both value lists by the output's size.
        ASSERT_EQ(output.shape, test.expected.shape);
        ASSERT_EQ(output.values.size(), test.expected.values.size());
        for (size_t i = 0; i < output.values.size(); ++i) {
            EXPECT_TRUE(SameValue(output.values[i], test.expected.values[i]))
                << "value " << i << ": " << output.values[i] << ", expected " << test.expected.values[i];
        }
    }
}

TEST(OperatorSemantics, AWorkerReusedForNewInputsForgetsTheOldOnes) {
    NeuralWorker worker(NeuralModel::FromBytes(OneNode("Add", {2}, {2}).Bytes(), "add"));
    worker.Execute({{"a", {{2}, {1, 2}}}, {"b", {{2}, {10, 20}}}});
    EXPECT_EQ(worker.PeekOutput().values, (std::vector<float>{11, 22}));
    // Leftovers would show: with the old "a" the sums would be 0 and 7.
    worker.Execute({{"a", {{2}, {0, 0}}}, {"b", {{2}, {-1, 5}}}});
    EXPECT_EQ(worker.PeekOutput().values, (std::vector<float>{-1, 5}));
}

TEST(OperatorSemantics, WorkersOfOneModelKeepTheirOwnResults) {
    const NeuralModel model = NeuralModel::FromBytes(OneNode("Sub", {1}, {1}).Bytes(), "sub");
    NeuralWorker first(model);
    NeuralWorker second(model);
    first.Execute({{"a", Tensor{{1}, {5}}}, {"b", Tensor{{1}, {1}}}});
    // Both workers run before either is read, so a result buffer shared through the model would
    // make the first one show -4 as well.
    second.Execute({{"a", Tensor{{1}, {1}}}, {"b", Tensor{{1}, {5}}}});
    EXPECT_EQ(first.PeekOutput().values[0], 4.0f);
    EXPECT_EQ(second.PeekOutput().values[0], -4.0f);
}

}  // namespace
}  // namespace glyphora
