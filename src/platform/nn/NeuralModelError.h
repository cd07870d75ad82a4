#pragma once

#include <stdexcept>

namespace glyphora {

/// Thrown by the inference runtime for anything it cannot or will not run: an unreadable, corrupt or
/// truncated model file, an operator or attribute value it does not implement, an input missing or of
/// the wrong shape at execution. The message names the model and the operator, attribute or input.
class NeuralModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace glyphora
