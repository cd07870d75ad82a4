#pragma once

#include "data/ports/RemoteConfigReader.h"

namespace glyphora {

/// The player data's remote-configuration reads, answered by RCManager: GetInt with 0 as the caller's
/// default, GetFloat and GetString as they are. Main thread only, like RCManager.
class RCManagerReader final : public RemoteConfigReader {
public:
    int32_t GetInt(std::string_view key) const override;
    float GetFloat(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
};

}  // namespace glyphora
