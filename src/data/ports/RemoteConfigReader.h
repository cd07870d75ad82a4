#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphora {

/// The remote-configuration reads the player data needs ("letter_bonus_price", "word_bonus_price",
/// "rate_motivation_coins_number", "start_music_volume"). Each read answers the current value of the key,
/// or its default while nothing was fetched. The remote-configuration manager implements it; the
/// composition root hands it to DataManager::Configure. Main thread only.
class RemoteConfigReader {
public:
    virtual ~RemoteConfigReader() = default;

    virtual int32_t GetInt(std::string_view key) const = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    /// The text value of the key ("" when it has none).
    virtual std::string GetString(std::string_view key) const = 0;
};

}  // namespace glyphora
