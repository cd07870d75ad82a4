#pragma once

#include <stdexcept>
#include <string>

namespace glyphora {

/// Why word filling gave up; the level is then not composed.
enum class WordFillingFailure {
    /// A pack-word row whose length is not the pack word's, or a pack-word row without a pack word.
    PackWordRowMismatch,
    /// A row length with no game words in the dictionary.
    NoWordsForLength,
    /// A row for which every allowed draw kept giving a word the level cannot take.
    NoNewWordFound,
};

/// The error word filling throws for the composer to catch. what() is the message the game logs (empty
/// for a pack-word mismatch).
class WordFillingError : public std::runtime_error {
public:
    WordFillingError(WordFillingFailure reason, const std::string& message)
        : std::runtime_error(message), reason(reason) {}

    WordFillingFailure Reason() const { return reason; }

private:
    WordFillingFailure reason;
};

}  // namespace glyphora
