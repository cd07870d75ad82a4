#pragma once

#include "data/records/PlayedLevelAnalyst.h"

#include <string>

namespace glyphora {

/// The collector of a level outside the packs (the daily game, the tutorial's demonstration board): a
/// collector of level 0 and global level 0 of the pack `packId` (callers pass the empty text), with no
/// pack word and no words, whose game id is the kind of level ("daily_game", "tutorial_game") instead of
/// a random one. All special levels share the local id "_0", so only the first one's record is stored
/// and later ones count their tries on from it.
class SpecialPlayedLevelAnalyst : public PlayedLevelAnalyst {
public:
    SpecialPlayedLevelAnalyst(std::string gameId, std::string levelManagerId, LevelDescriptor descriptor,
                              std::string packId);
};

}  // namespace glyphora
