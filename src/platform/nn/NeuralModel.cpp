#include "platform/nn/NeuralModel.h"

#include "platform/nn/NeuralModelError.h"
#include "platform/nn/OnnxPlanBuilder.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <utility>

namespace glyphora {
namespace {

// The operators the runtime implements keep their meaning over these versions of the default domain.
constexpr int64_t MIN_OPSET = 11;
constexpr int64_t MAX_OPSET = 17;

void CheckOpset(const onnx::ModelProto& model, const OnnxPlanBuilder& plan) {
    for (const onnx::OperatorSetIdProto& opset : model.opset_import()) {
        if (opset.domain().empty() || opset.domain() == "ai.onnx") {
            if (opset.version() < MIN_OPSET || opset.version() > MAX_OPSET) {
                plan.Fail("opset " + std::to_string(opset.version()) + " is not supported (" +
                          std::to_string(MIN_OPSET) + " to " + std::to_string(MAX_OPSET) + ")");
            }
            return;
        }
    }
    plan.Fail("the model names no opset of the default operator domain");
}

std::shared_ptr<const NeuralGraph> Compile(const onnx::ModelProto& model, OnnxPlanBuilder& plan) {
    if (!model.has_graph()) {
        plan.Fail("the file holds no graph");
    }
    CheckOpset(model, plan);
    const onnx::GraphProto& graph = model.graph();
    for (const onnx::TensorProto& initializer : graph.initializer()) {
        const std::string context = "initializer \"" + initializer.name() + "\"";
        plan.AddSlot(initializer.name(), plan.ReadTensor(initializer, context), context);
    }
    for (const onnx::ValueInfoProto& input : graph.input()) {
        // Older exporters list the initializers among the inputs too; those stay constants.
        if (plan.IsDefined(input.name())) {
            continue;
        }
        std::vector<int64_t> shape = plan.ReadInputShape(input);
        const auto count = static_cast<size_t>(ElementCount(shape));
        plan.graph.inputSlots.push_back(plan.AddSlot(input.name(), Tensor{shape, std::vector<float>(count)},
                                                     "input \"" + input.name() + "\""));
        plan.graph.inputs.push_back(NeuralInput{input.name(), std::move(shape)});
    }
    for (int i = 0; i < graph.node_size(); ++i) {
        plan.AddNode(graph.node(i), i);
    }
    if (graph.output_size() == 0) {
        plan.Fail("the graph has no output");
    }
    for (const onnx::ValueInfoProto& output : graph.output()) {
        plan.graph.outputSlots.push_back(plan.SlotOf(output.name(), "the graph output"));
        plan.graph.outputNames.push_back(output.name());
    }
    return std::make_shared<const NeuralGraph>(std::move(plan.graph));
}

}  // namespace

NeuralModel::NeuralModel(std::shared_ptr<const NeuralGraph> graph) : graph(std::move(graph)) {}

NeuralModel NeuralModel::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : -1;
    if (size < 0) {
        throw NeuralModelError("cannot open the model file " + file.string());
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    stream.seekg(0);
    if (!stream.read(bytes.data(), size)) {
        throw NeuralModelError("cannot read the model file " + file.string());
    }
    return FromBytes(bytes, file.string());
}

NeuralModel NeuralModel::LoadResource(const std::filesystem::path& assetsDir, std::string_view resource) {
    const std::filesystem::path relative(resource);
    const bool inside =
        !resource.empty() && relative.is_relative() &&
        std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    if (!inside) {
        throw NeuralModelError("the model resource \"" + std::string(resource) +
                               "\" is not a path inside the assets");
    }
    return Load(assetsDir / (std::string(resource) + ".onnx"));
}

NeuralModel NeuralModel::FromBytes(std::string_view bytes, std::string_view name) {
    OnnxPlanBuilder plan{std::string(name)};
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        plan.Fail("the file is too large for an ONNX model");
    }
    onnx::ModelProto model;
    if (!model.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        plan.Fail("not an ONNX model (the file is corrupt or truncated)");
    }
    return NeuralModel(Compile(model, plan));
}

const std::string& NeuralModel::Name() const {
    return graph->name;
}

const std::vector<NeuralInput>& NeuralModel::Inputs() const {
    return graph->inputs;
}

const std::vector<std::string>& NeuralModel::OutputNames() const {
    return graph->outputNames;
}

}  // namespace glyphora
