/*
 * Builds a PlayedLevelAnalyst with zeros and empty values for the arguments not taken here, then
 * sets the caller's game id.
 */
#include "data/records/SpecialPlayedLevelAnalyst.h"

namespace glyphora {

SpecialPlayedLevelAnalyst::SpecialPlayedLevelAnalyst(std::string gameId, std::string levelManagerId,
                                                     LevelDescriptor descriptor, std::string packId)
    : PlayedLevelAnalyst(std::move(packId), 0, 0, std::move(levelManagerId), "", descriptor, {}) {
    MutableGameData().gameId = std::move(gameId);
}

}  // namespace glyphora
