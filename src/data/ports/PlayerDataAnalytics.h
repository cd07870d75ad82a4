#pragma once

#include "data/player/ResourceItem.h"

#include <cstdint>
#include <string_view>

namespace glyphora {

/// The analytics reports of the player data and the packs. The analytics layer implements it (each call
/// is the event of the same name there); the composition root hands it to DataManager::Configure and
/// PacksDataManager::Configure. Calls never throw back into the caller. Main thread only.
class PlayerDataAnalytics {
public:
    virtual ~PlayerDataAnalytics() = default;

    /// A user property ("app_version" after a version change).
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    /// Coins spent on letter or word hints.
    virtual void LogSpentCoinsOnLetterBonus(int32_t coins) = 0;
    virtual void LogSpentCoinsOnWordBonus(int32_t coins) = 0;
    /// A change of a resource: `newQuantity` is the amount after the change (0 for an unhandled item).
    virtual void LogResourceChange(ResourceItem resource, int32_t change, int32_t newQuantity,
                                   std::string_view purpose) = 0;
    /// A pack other than the first was unlocked.
    virtual void LogPackUnlocked(std::string_view packId) = 0;
};

}  // namespace glyphora
