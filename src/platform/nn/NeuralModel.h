#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

struct NeuralGraph;

/// One input the model asks for at execution: its name and exact shape.
struct NeuralInput {
    std::string name;
    std::vector<int64_t> shape;
};

/// A loaded inference model: an ONNX file checked and compiled into a plan of float32 operators. The
/// runtime knows Flatten, Concat, Relu, Tanh, Log, Constant, Add, Sub, Div and Gemm of the default
/// domain (opsets 11 to 17) with static shapes; a model using anything else is refused when it is loaded,
/// never when it runs. Immutable once loaded; copies share the plan and may be used from any thread.
class NeuralModel {
public:
    /// Reads and compiles an ONNX file. Throws NeuralModelError for a missing or unreadable file, bytes
    /// that are no ONNX model (corrupt, truncated) and models with unknown operators, attribute values,
    /// data types or dynamic shapes. The message names the file and the offending part.
    static NeuralModel Load(const std::filesystem::path& file);
    /// A model resource by name, as the game names them ("Model/model_v1"): the file <name>.onnx under
    /// `assetsDir`. Refuses a name that is empty, absolute or climbs out with "..".
    static NeuralModel LoadResource(const std::filesystem::path& assetsDir, std::string_view resource);
    /// The same as Load for bytes already in memory; `name` only labels messages.
    static NeuralModel FromBytes(std::string_view bytes, std::string_view name);

    /// The label of messages: the file's name or the one given.
    const std::string& Name() const;
    /// Inputs in the order the model declares them.
    const std::vector<NeuralInput>& Inputs() const;
    /// Output names in declaration order.
    const std::vector<std::string>& OutputNames() const;

private:
    friend class NeuralWorker;
    explicit NeuralModel(std::shared_ptr<const NeuralGraph> graph);

    std::shared_ptr<const NeuralGraph> graph;
};

}  // namespace glyphora
