#pragma once

#include <stdexcept>
#include <string>

namespace glyphora {

/// The one error a composition gives up with: no manager could cut the board into rows, or word filling
/// found no words for it. It has already been reported to the crash reporter when it is thrown; the game
/// screen catches it, shows a message and returns to the main screen. what() is the reported message.
class LevelCompositionError : public std::runtime_error {
public:
    explicit LevelCompositionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace glyphora
