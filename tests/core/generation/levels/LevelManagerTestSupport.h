#pragma once

#include "core/generation/levels/LevelManagersConfig.h"
#include "data/PlayerDataTestSupport.h"

#include <string>

namespace glyphora::test {

/// A player on an empty store with the remote defaults of every value the level managers read, installed
/// as the managers' reader for this test only (each test is a new run). The catalogue holds pack "A" of
/// 10000 levels, so a pack level's global number is A's progress, then "B" of 100.
class LevelManagerTest : public PlayerDataTest {
protected:
    LevelManagerTest() {
        remote.floats.insert({{"static_descriptor_correction_exp", 0.4F},
                              {"words_difficulty_correction_exp", 0.75F},
                              {"lm1_difficult_acceleration", 0.003F},
                              {"lm2_difficulty_per_pack_acceleration", 0.0005F},
                              {"lm2_difficulty_per_pack_level_acceleration", 0.1F},
                              {"lm2_difficulty_per_pack_exp", 0.6F},
                              {"lm2_difficulty_per_pack_inside_correction_exp", 0.6F},
                              {"lm2_difficulty_per_pack_low_restriction", 0.02F}});
        LevelManagersConfig::SetRemoteReader(&remote);
        PacksDataManager::LoadCatalogue("en", R"({"packs": [
            {"id": "A", "words": "cat", "levelsamount": 10000},
            {"id": "B", "words": "dog", "levelsamount": 100}]})");
    }
    ~LevelManagerTest() override { LevelManagersConfig::SetRemoteReader(nullptr); }

    /// The pack id whose next level has this global number.
    static std::string AtGlobalLevel(int32_t globalLevel) {
        PacksDataManager::SetPackProgress("A", globalLevel, true);
        return "A";
    }
};

}  // namespace glyphora::test
