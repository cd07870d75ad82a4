/*
 * Turns word limits and level descriptors into log text and converts them to and from JSON. A
 * descriptor's JSON nests the limits as an object, so both directions go through the limits' own
 * conversions, and a key renamed in a to_json must be renamed in its from_json too.
 */
#include "core/generation/LevelDescriptor.h"

#include "core/model/JsonFields.h"

#include <nlohmann/json.hpp>

namespace glyphora {

std::string WordSizeLimits::ToString() const {
    return "Min " + std::to_string(minWordSize) + " Max " + std::to_string(maxWordSize);
}

void to_json(nlohmann::json& json, const WordSizeLimits& limits) {
    json = {{"maxWordSize", limits.maxWordSize}, {"minWordSize", limits.minWordSize}};
}

void from_json(const nlohmann::json& json, WordSizeLimits& limits) {
    const int32_t maxWordSize = ReadInt32(json, "maxWordSize");
    // The constructor takes the minimum first. Both arguments are int32_t, so swapping them would
    // still compile and would exchange the two limits.
    limits = WordSizeLimits(ReadInt32(json, "minWordSize"), maxWordSize);
}

std::string LevelDescriptor::ToString() const {
    return "BoardDimen " + std::to_string(boardDimen) + " | WordSizeLimints " + wordSizeLimits.ToString() +
           " | DifficultyGradation " + std::to_string(difficultyGradation);
}

void to_json(nlohmann::json& json, const LevelDescriptor& descriptor) {
    json = {{"boardDimen", descriptor.boardDimen},
            {"wordSizeLimits", descriptor.wordSizeLimits},
            {"difficultyGradation", descriptor.difficultyGradation},
            {"wordListSeedSalt", descriptor.wordListSeedSalt}};
}

void from_json(const nlohmann::json& json, LevelDescriptor& descriptor) {
    // Everything is read before anything is assigned, so a refused text leaves `descriptor` as it was.
    const int32_t boardDimen = ReadInt32(json, "boardDimen");
    WordSizeLimits limits;
    from_json(ReadObject(json, "wordSizeLimits"), limits);
    const int32_t difficultyGradation = ReadInt32(json, "difficultyGradation");
    // The salt is read while the constructor's arguments are evaluated, before the assignment
    // runs, so a throw here still leaves the old value in place.
    descriptor =
        LevelDescriptor(boardDimen, limits, difficultyGradation, ReadInt32(json, "wordListSeedSalt"));
}

}  // namespace glyphora
