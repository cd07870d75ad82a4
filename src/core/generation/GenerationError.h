#pragma once

#include <stdexcept>

namespace glyphora {

/// A board-graph operation was asked for something the graph cannot give: a missing link, a path without
/// a readable end, rows that do not touch. The generator's own steps never cause these; only joining a
/// chain of rows expects them and turns them into "no result".
class GenerationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace glyphora
