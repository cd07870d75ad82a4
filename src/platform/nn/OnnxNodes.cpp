// The operators the runtime knows: each node is checked (inputs, attributes, shapes) and compiled into a
// step whose output shape is fixed here, so execution needs no checks.
#include "platform/nn/OnnxPlanBuilder.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace glyphora {
namespace {

using AttributeType = onnx::AttributeProto_AttributeType;

/// The attributes of one node, each checked against the names and types its operator allows.
class Attributes {
public:
    // The allow-list is read only during construction, while the node is kept by reference and
    // must outlive this object. An operator without attributes passes an empty list, which refuses
    // whatever the node carries.
    Attributes(const onnx::NodeProto& node,
               std::initializer_list<std::pair<std::string_view, AttributeType>> allowed,
               const OnnxPlanBuilder& plan, const std::string& context)
        : node(node) {
        for (const onnx::AttributeProto& attribute : node.attribute()) {
            const auto known = std::find_if(allowed.begin(), allowed.end(), [&](const auto& entry) {
                return entry.first == attribute.name();
            });
            if (known == allowed.end()) {
                plan.Fail(context + ": the attribute \"" + attribute.name() + "\" is not supported");
            }
            // Int and Float read their field without looking at the type, so a mismatch has to
            // stop here; an unset field would simply read as 0.
            if (attribute.type() != known->second) {
                plan.Fail(context + ": the attribute \"" + attribute.name() + "\" has type " +
                          std::to_string(attribute.type()) + ", expected " + std::to_string(known->second));
            }
            // Find returns the first attribute of a name, so a repeated one shows when the loop
            // reaches the second: its address differs from the one found.
            if (Find(attribute.name()) != &attribute) {
                plan.Fail(context + ": the attribute \"" + attribute.name() + "\" is given twice");
            }
        }
    }

    // The pointer refers into the node's own list. Null means the node leaves the attribute out,
    // and the caller picks a default or fails.
    const onnx::AttributeProto* Find(std::string_view name) const {
        for (const onnx::AttributeProto& attribute : node.attribute()) {
            if (attribute.name() == name) {
                return &attribute;
            }
        }
        return nullptr;
    }
    // An empty result keeps "not given" apart from a given 0: Flatten then falls back to axis 1,
    // while Concat fails.
    std::optional<int64_t> Int(std::string_view name) const {
        const onnx::AttributeProto* attribute = Find(name);
        return attribute ? std::optional(attribute->i()) : std::nullopt;
    }
    float Float(std::string_view name, float fallback) const {
        const onnx::AttributeProto* attribute = Find(name);
        return attribute ? attribute->f() : fallback;
    }

private:
    const onnx::NodeProto& node;
};

/// Per dimension of `out`, the stride of an operand of shape `shape` aligned to its right end; 0 where
/// the operand is missing or has size 1, so it repeats along that dimension.
std::vector<int64_t> BroadcastStrides(const std::vector<int64_t>& shape, const std::vector<int64_t>& out) {
    // Dimensions that the shape lacks on the left keep this 0. The output rank must be at least
    // the shape's rank, or the index below wraps around.
    std::vector<int64_t> strides(out.size(), 0);
    int64_t stride = 1;
    for (size_t i = 0; i < shape.size(); ++i) {
        const size_t d = shape.size() - 1 - i;
        // Goes from the last dimension to the first. For [2, 1, 3] in [2, 4, 3] the strides come
        // out as 1, then 0, then 3, which gives {3, 0, 1}.
        strides[out.size() - 1 - i] = shape[d] == 1 ? 0 : stride;
        stride *= shape[d];
    }
    return strides;
}

/// Numpy-style broadcasting of two shapes, or nothing when they do not broadcast.
std::optional<std::vector<int64_t>> BroadcastShape(const std::vector<int64_t>& a,
                                                   const std::vector<int64_t>& b) {
    std::vector<int64_t> out(std::max(a.size(), b.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        // Positions count from the right, and a dimension one shape lacks counts as 1. For [2, 1]
        // and [3] the pairs are 1 with 3 and 2 with 1, so the result is [2, 3].
        const int64_t x = i < a.size() ? a[a.size() - 1 - i] : 1;
        const int64_t y = i < b.size() ? b[b.size() - 1 - i] : 1;
        if (x != y && x != 1 && y != 1) {
            return std::nullopt;
        }
        // The sizes are equal or one of them is 1, so the larger one is the result; this relies on
        // CheckShape refusing dimensions below 1.
        out[out.size() - 1 - i] = std::max(x, y);
    }
    return out;
}

// The bounds come from the caller because operators differ: Flatten accepts the rank itself as
// axis, Concat stops at rank - 1. A negative axis counts from the end, so -1 with rank 3 becomes
// 2. For Concat on rank 0 the range is 0 to -1, and no axis passes.
int64_t ResolveAxis(int64_t axis, int64_t low, int64_t high, int64_t rank, const OnnxPlanBuilder& plan,
                    const std::string& context) {
    if (axis < low || axis > high) {
        plan.Fail(context + ": axis " + std::to_string(axis) + " is out of range for rank " +
                  std::to_string(rank));
    }
    return axis < 0 ? axis + rank : axis;
}

/// What an operator's compiler sees: the node, its step with the input slots resolved, the plan.
struct NodeContext {
    const onnx::NodeProto& node;
    const OnnxPlanBuilder& plan;
    const std::string& label;
    NeuralStep& step;

    // The reference points into the plan's slot list and holds only until a slot is added.
    // Compilers get the plan as const, so they cannot add one while using it.
    const std::vector<int64_t>& InputShape(size_t i) const { return plan.ShapeOf(step.inputs[i]); }
};

// Each compiler checks its node's attributes and shapes, fills the step and returns the output shape.

std::vector<int64_t> CompileFlatten(const NodeContext& c) {
    const Attributes attributes(c.node, {{"axis", onnx::AttributeProto_AttributeType_INT}}, c.plan, c.label);
    const std::vector<int64_t>& in = c.InputShape(0);
    const auto rank = static_cast<int64_t>(in.size());
    const int64_t axis = ResolveAxis(attributes.Int("axis").value_or(1), -rank, rank, rank, c.plan, c.label);
    // Sizes before the axis multiply into the first dimension, the rest into the second, and an
    // empty side stays 1. [2, 3, 4] becomes [2, 12] for axis 1, [1, 24] for axis 0 and [24, 1] for
    // axis 3.
    std::vector<int64_t> shape = {1, 1};
    for (int64_t d = 0; d < rank; ++d) {
        shape[d < axis ? 0 : 1] *= in[d];
    }
    return shape;
}

std::vector<int64_t> CompileConcat(const NodeContext& c) {
    const Attributes attributes(c.node, {{"axis", onnx::AttributeProto_AttributeType_INT}}, c.plan, c.label);
    const std::optional<int64_t> axis = attributes.Int("axis");
    if (!axis) {
        c.plan.Fail(c.label + " has no \"axis\"");
    }
    std::vector<int64_t> shape = c.InputShape(0);
    const auto rank = static_cast<int64_t>(shape.size());
    // Stored already resolved to 0 or above, since the checks below compare dimension indexes with
    // it.
    c.step.axis = ResolveAxis(*axis, -rank, rank - 1, rank, c.plan, c.label);
    // The inputs must agree in rank and in every dimension but the axis: [1, 4] and [1, 3] on axis
    // 1 give [1, 7]. The growing size in shape does not disturb later comparisons, because they
    // skip the axis.
    for (size_t i = 1; i < c.step.inputs.size(); ++i) {
        const std::vector<int64_t>& other = c.InputShape(i);
        bool fits = other.size() == shape.size();
        // Testing fits first keeps the loop from indexing a shape of another rank.
        for (int64_t d = 0; fits && d < rank; ++d) {
            fits = d == c.step.axis || other[d] == shape[d];
        }
        if (!fits) {
            c.plan.Fail(c.label + ": the shape " + ShapeText(other) + " does not join " +
                        ShapeText(c.InputShape(0)));
        }
        // Each input is within the element limit, so the sum cannot overflow before the output's check.
        shape[c.step.axis] += other[c.step.axis];
    }
    return shape;
}

std::vector<int64_t> CompileUnary(const NodeContext& c) {
    // Built only for the checks in its constructor: these operators take no attributes.
    const Attributes attributes(c.node, {}, c.plan, c.label);
    return c.InputShape(0);
}

std::vector<int64_t> CompileBroadcast(const NodeContext& c) {
    const Attributes attributes(c.node, {}, c.plan, c.label);
    const auto shape = BroadcastShape(c.InputShape(0), c.InputShape(1));
    if (!shape) {
        c.plan.Fail(c.label + ": the shapes " + ShapeText(c.InputShape(0)) + " and " +
                    ShapeText(c.InputShape(1)) + " do not broadcast");
    }
    // Both operands get one stride per output dimension. For [2, 3] and [3] they are {3, 1} and
    // {0, 1}, so the second operand repeats for each row.
    c.step.strideA = BroadcastStrides(c.InputShape(0), *shape);
    c.step.strideB = BroadcastStrides(c.InputShape(1), *shape);
    return *shape;
}

std::vector<int64_t> CompileGemm(const NodeContext& c) {
    const Attributes attributes(c.node,
                                {{"alpha", onnx::AttributeProto_AttributeType_FLOAT},
                                 {"beta", onnx::AttributeProto_AttributeType_FLOAT},
                                 {"transA", onnx::AttributeProto_AttributeType_INT},
                                 {"transB", onnx::AttributeProto_AttributeType_INT}},
                                c.plan, c.label);
    // Checked before the values shrink to booleans below, where a 2 would pass for "not
    // transposed".
    for (const char* flag : {"transA", "transB"}) {
        const int64_t value = attributes.Int(flag).value_or(0);
        if (value != 0 && value != 1) {
            c.plan.Fail(c.label + ": " + flag + " = " + std::to_string(value) + " is not supported (0 or 1)");
        }
    }
    NeuralStep& step = c.step;
    step.transA = attributes.Int("transA").value_or(0) == 1;
    step.transB = attributes.Int("transB").value_or(0) == 1;
    step.alpha = attributes.Float("alpha", 1.0f);
    step.beta = attributes.Float("beta", 1.0f);
    const std::vector<int64_t>& a = c.InputShape(0);
    const std::vector<int64_t>& b = c.InputShape(1);
    // The rank check comes first because the lines below index two dimensions of each matrix.
    if (a.size() != 2 || b.size() != 2) {
        c.plan.Fail(c.label + ": A " + ShapeText(a) + " and B " + ShapeText(b) + " must be matrices");
    }
    // The size that A and B share once transposed. With transA, A [3, 2] and B [3, 4] share 3 and
    // give [2, 4].
    const int64_t k = step.transA ? a[0] : a[1];
    if (k != (step.transB ? b[1] : b[0])) {
        c.plan.Fail(c.label + ": A " + ShapeText(a) + " and B " + ShapeText(b) + " do not multiply");
    }
    const std::vector<int64_t> shape = {step.transA ? a[1] : a[0], step.transB ? b[0] : b[1]};
    // Counts the step's inputs, not the node's: AddNode drops a C with an empty name, so a node
    // with three inputs may have two here.
    if (step.inputs.size() == 3) {
        const std::vector<int64_t>& bias = c.InputShape(2);
        // C may only stretch to the output, never enlarge it. [3] fits [2, 3], but [2, 3] against
        // [1, 3] broadcasts to [2, 3] and is refused. Shapes that do not broadcast give an empty
        // optional, which also compares unequal.
        if (bias.size() > 2 || BroadcastShape(bias, shape) != shape) {
            c.plan.Fail(c.label + ": C " + ShapeText(bias) + " does not broadcast to " + ShapeText(shape));
        }
        // In a Gemm step strideB belongs to C, not to the matrix B.
        step.strideB = BroadcastStrides(bias, shape);
    }
    return shape;
}

// One row of the operator table. AddNode checks the input count against the bounds before it calls
// the compiler, so compilers index the inputs up to minInputs unchecked.
struct Operator {
    std::string_view name;
    size_t minInputs;
    size_t maxInputs;
    NeuralOp op;
    /// Empty for Constant, which becomes a constant slot instead of a step.
    std::vector<int64_t> (*compile)(const NodeContext&);
};

// Flatten maps to Copy because changing only the shape leaves row-major values in the same order.
// The op of Constant is not read, since AddNode returns before using it.
const Operator OPERATORS[] = {
    {"Constant", 0, 0, NeuralOp::Copy, nullptr},
    {"Flatten", 1, 1, NeuralOp::Copy, CompileFlatten},
    {"Concat", 1, SIZE_MAX, NeuralOp::Concat, CompileConcat},
    {"Relu", 1, 1, NeuralOp::Relu, CompileUnary},
    {"Tanh", 1, 1, NeuralOp::Tanh, CompileUnary},
    {"Log", 1, 1, NeuralOp::Log, CompileUnary},
    {"Add", 2, 2, NeuralOp::Add, CompileBroadcast},
    {"Sub", 2, 2, NeuralOp::Sub, CompileBroadcast},
    {"Div", 2, 2, NeuralOp::Div, CompileBroadcast},
    {"Gemm", 2, 3, NeuralOp::Gemm, CompileGemm},
};

// The index serves only nodes without a name, which could not be told apart in messages otherwise.
std::string NodeLabel(const onnx::NodeProto& node, int index) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + temporary string.
    std::string label = "node ";
    if (node.name().empty()) {
        label += '#';
        label += std::to_string(index);
    } else {
        label += '"';
        label += node.name();
        label += '"';
    }
    return label + " (" + node.op_type() + ")";
}

}  // namespace

void OnnxPlanBuilder::AddNode(const onnx::NodeProto& node, int index) {
    const std::string label = NodeLabel(node, index);
    // An empty domain and "ai.onnx" both mean the default operator set.
    if (!node.domain().empty() && node.domain() != "ai.onnx") {
        Fail(label + ": the operator domain \"" + node.domain() + "\" is not supported");
    }
    const auto entry =
        std::find_if(std::begin(OPERATORS), std::end(OPERATORS),
                     [&](const Operator& candidate) { return candidate.name == node.op_type(); });
    if (entry == std::end(OPERATORS)) {
        Fail(label + ": the operator \"" + node.op_type() + "\" is not supported");
    }
    if (node.output_size() != 1) {
        Fail(label + " has " + std::to_string(node.output_size()) + " outputs, expected 1");
    }
    const auto inputCount = static_cast<size_t>(node.input_size());
    if (inputCount < entry->minInputs || inputCount > entry->maxInputs) {
        Fail(label + " has " + std::to_string(inputCount) + " inputs");
    }
    // A constant needs no step: its tensor becomes the initial content of its slot. Only the
    // "value" attribute is accepted, so the other ways ONNX has to write a constant are refused.
    if (entry->compile == nullptr) {
        const Attributes attributes(node, {{"value", onnx::AttributeProto_AttributeType_TENSOR}}, *this,
                                    label);
        const onnx::AttributeProto* value = attributes.Find("value");
        if (value == nullptr) {
            Fail(label + " has no \"value\" tensor");
        }
        AddSlot(node.output(0), ReadTensor(value->t(), label), label);
        return;
    }
    NeuralStep step;
    step.op = entry->op;
    for (int i = 0; i < node.input_size(); ++i) {
        // Only Gemm's C is optional; an empty name leaves it out.
        if (node.input(i).empty() && entry->op == NeuralOp::Gemm && i == 2) {
            continue;
        }
        // Inputs are resolved before the output gets its slot, so a node can read neither its own
        // output nor a later one. Any other empty name fails here, because AddSlot never registers
        // one.
        step.inputs.push_back(SlotOf(node.input(i), label));
    }
    // The compiler fills the step through the context's reference and returns the shape by value,
    // so the shape survives the slot list growing in AddSlot.
    const std::vector<int64_t> shape = entry->compile(NodeContext{node, *this, label, step});
    // Must come before the next statement, which allocates a buffer of this size.
    CheckShape(shape, label);
    step.output = AddSlot(node.output(0),
                          Tensor{shape, std::vector<float>(static_cast<size_t>(ElementCount(shape)))}, label);
    // Steps stay in the order of the AddNode calls. As inputs must already be defined, running
    // them front to back computes each value before it is read.
    graph.steps.push_back(std::move(step));
}

}  // namespace glyphora
