#pragma once

#include "platform/nn/NeuralWorker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace glyphora {

/// The assets folder the test run points at (GLYPHORA_ASSETS); fails the test when it is not set.
inline std::filesystem::path AssetsDir() {
    const char* assets = std::getenv("GLYPHORA_ASSETS");
    EXPECT_NE(assets, nullptr) << "GLYPHORA_ASSETS is not set";
    return assets == nullptr ? std::filesystem::path() : std::filesystem::path(assets);
}

inline std::filesystem::path ShippedModelFile() {
    return AssetsDir() / "Model" / "model_v1.onnx";
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    std::string bytes(stream ? static_cast<size_t>(stream.tellg()) : 0, '\0');
    stream.seekg(0);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(stream) << "cannot read " << file;
    return bytes;
}

/// The inputs and PyTorch's outputs that the training tool wrote beside these tests.
inline nlohmann::json ExpectedOutputs() {
    std::ifstream stream(GLYPHORA_MODEL_V1_EXPECTED);
    return nlohmann::json::parse(stream);
}

/// One 1 × 1 × 1 × 1 tensor per named value of `inputs` (an object of name -> number).
inline NamedTensors ScalarInputs(const nlohmann::json& inputs) {
    NamedTensors tensors;
    for (const auto& [name, value] : inputs.items()) {
        tensors.emplace(name, Tensor::Scalar(static_cast<float>(value.get<double>())));
    }
    return tensors;
}

}  // namespace glyphora
